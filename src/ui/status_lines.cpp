/*
 * The panel's result lines, formatted into the shared text buffer.
 */
#include "ui/status_lines.h"

#include "app/text_buffer.h"
#include "app/texts.h"
#include "copy/selection.h"
#include "copy/trace_mode.h"
#include "palette/palette.h"
#include "trace/progress.h"
#include "trace/trace_driver.h"
#include "trace/user_stop.h"

namespace {

// right - left + 1 of two screen coordinates; done in a wider type so that
// no pair of stored values can overflow.
int InclusiveSpan(int low, int high)
{
    return static_cast<int>(static_cast<long long>(high) - low + 1);
}

}  // namespace

int FormatSourceLine()
{
    const ScreenRect& r = SourceRect;
    return FormatText(kTextSourceLineFormat, r.left, r.top, r.right, r.bottom,
                      InclusiveSpan(r.left, r.right), InclusiveSpan(r.top, r.bottom));
}

int FormatDestLine()
{
    return FormatText(kTextDestLineFormat, DestPoint.x, DestPoint.y);
}

const char* PaletteMark()
{
    return PaletteFound() ? kTextPaletteFound : kTextPaletteNotFound;
}

int FormatPaletteHint()
{
    return FormatText("%s", LastPaletteSearch == PaletteSearch::BarsTooShort ? kTextPaletteBarsTooShort : "");
}

// Why the last trace stopped, where the panel says it.
const char* StopCauseText()
{
    switch (TraceStopCause) {
    case StopCause::PainterMoved: return kTextStoppedPainterMoved;
    case StopCause::StabiliserTooStrong: return kTextStoppedStabiliser;
    default: return "";
    }
}

int FormatTraceLine(bool learning)
{
    if (TraceMode != Mode::Tracing)
        return FormatText("%s", StopCauseText());
    if (learning)
        return FormatText("%s", EscapeStopsTrace ? kTextLearningStopsOnEscape : kTextLearningStopsOnRightClick);
    return FormatText("%s", EscapeStopsTrace ? kTextTraceStopsOnEscape : kTextTraceStopsOnRightClick);
}

int FormatProgressLine()
{
    const int percent = ProgressPercent();
    if (TraceMode != Mode::Tracing || percent < 0)
        return FormatText("%s", "");
    return FormatText(kTextProgressFormat, percent);
}

int FormatTimeLeftLine()
{
    const long long seconds = TraceMode == Mode::Tracing ? SecondsLeft() : -1;
    if (seconds < 0)
        return FormatText("%s", "");
    return FormatText(kTextTimeLeftFormat, static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}
