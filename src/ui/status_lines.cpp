/*
 * The panel's result lines, formatted into the shared text buffer.
 */
#include "ui/status_lines.h"

#include <algorithm>

#include "app/desktop.h"
#include "app/text_buffer.h"
#include "app/texts.h"
#include "palette/palette.h"
#include "trace/trace_driver.h"
#include "copy/trace_mode.h"
#include "copy/selection.h"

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

int FormatTraceLine()
{
    if (TraceMode != Mode::Tracing)
        return FormatText("%s", "");
    return FormatText("%s", TraceProgress.escapeStops ? kTextTraceStopsOnEscape
                                                      : kTextTraceStopsOnRightClick);
}

int FormatProgressLine()
{
    const TraceProgressRecord& p = TraceProgress;
    if (TraceMode != Mode::Tracing || p.actionsPlanned <= 0)
        return FormatText("%s", "");
    const long long share = std::min(100LL, p.actionsDone * 100 / p.actionsPlanned);
    return FormatText(kTextProgressFormat, static_cast<int>(share));
}

int FormatTimeLeftLine()
{
    const TraceProgressRecord& p = TraceProgress;
    const long long elapsedMs =
        static_cast<long long>(p.earlierPartsMs) + (ReadTickCount() - p.startTick);
    if (TraceMode != Mode::Tracing || p.actionsDone <= 0 || elapsedMs < 1000)
        return FormatText("%s", "");
    const long long left = std::max(0LL, p.actionsPlanned - p.actionsDone);
    const long long seconds = elapsedMs * left / p.actionsDone / 1000;
    return FormatText(kTextTimeLeftFormat, static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}
