/*
 * The cursor hold's rectangle (see cursor_hold.h), from the trace's
 * geometry as the driver reads it: the copy's footprints, the
 * drag's extra column (ReleasePastPaint) and the slider lines; and the
 * hold applied through
 * the desktop seam.
 */
#include "trace/cursor_hold.h"

#include <algorithm>

#include "app/desktop.h"
#include "app/screen.h"
#include "copy/selection.h"
#include "copy/trace_mode.h"
#include "copy/trace_options.h"
#include "palette/palette.h"
#include "palette/slider_values.h"
#include "plan/colour_groups.h"
#include "trace/canvas_grid.h"
#include "trace/colour_learning.h"

namespace {

// A slider's clicks lie from x0 to x0 + scale, which may pass x1; those
// of the learning and of a learnt table a few columns beyond.
void Include(ScreenRect& box, const ScreenRect& line, ChannelScale scale)
{
    int smallest = 0, largest = scale;
    if (!LearningOffsets(smallest, largest) && SliderTableInUse()) {
        smallest = SmallestSliderOffset(scale);
        largest = LargestSliderOffset(scale);
    }
    smallest = std::min(smallest, 0);
    largest = std::max(largest, scale);
    box.left = std::min({box.left, line.left, line.right, line.left + smallest});
    box.right = std::max({box.right, line.left, line.right, line.left + largest});
    box.top = std::min(box.top, line.top);
    box.bottom = std::max(box.bottom, line.top);
}

}  // namespace

bool TraceCursorHold(ScreenRect& hold)
{
    if (TraceMode != Mode::Tracing || ScreenWidth < 2 || ScreenHeight < 2)
        return false;
    ScreenRect box = {ColumnSpan(-ReleasePastPaint()).first, RowSpan(0).first,
                      ColumnSpan(SourceWidth - 1 + ReleasePastPaint()).last, RowSpan(SourceHeight - 1).last};
    Include(box, Palette.red, Palette.redScale);
    Include(box, Palette.green, Palette.greenScale);
    Include(box, Palette.blue, Palette.blueScale);
    const ScreenRect screen = {ScreenLeft, ScreenTop, ScreenLeft + ScreenWidth - 1,
                               ScreenTop + ScreenHeight - 1};
    hold = screen;
    if (box.right < screen.right)
        hold.right = screen.right - 1;
    else if (box.left > screen.left)
        hold.left = screen.left + 1;
    else if (box.bottom < screen.bottom)
        hold.bottom = screen.bottom - 1;
    else if (box.top > screen.top)
        hold.top = screen.top + 1;
    else
        return false;
    return true;
}

void ApplyCursorHold()
{
    ScreenRect hold;
    if (TraceCursorHold(hold))
        HoldCursorWithin(hold.left, hold.top, hold.right, hold.bottom);
    else
        LetCursorGo();
}
