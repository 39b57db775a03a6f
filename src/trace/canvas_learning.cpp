/*
 * The canvas learning (see canvas_learning.h): clicks along the copy's
 * first row and column, each footprint read back as the screen pixels it
 * changed, and the stabiliser's drag.
 */
#include "trace/canvas_learning.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "app/desktop.h"
#include "app/screen.h"
#include "copy/selection.h"
#include "palette/palette.h"
#include "plan/colour_groups.h"
#include "trace/canvas_grid.h"
#include "trace/cursor_hold.h"
#include "trace/finish_check.h"
#include "trace/progress.h"
#include "trace/trace_driver.h"
#include "trace/trace_stroke.h"
#include "trace/user_stop.h"

namespace {

// Where the learning is: the first click, the first row's footprints, the
// first column's, the stabiliser's drag.
enum class Phase { Done, FirstClick, Columns, Rows, Stabiliser };

// Before the first click, the screen is read this far apart until two
// reads agree.
const std::uint32_t kFirstSettleMs = 50;

// Footprints of one screen pixel this many times over, across and down,
// are a canvas shown at one screen pixel per canvas pixel: a display
// scaled above 106 % shows a wider one among them.
const int kUnitFootprintsEnough = 16;

struct CanvasLearningRecord {
    Phase phase;
    bool colourClicked;
    std::vector<int> lefts;  // first screen column of each copy column found, and the one past
    std::vector<int> tops;
    int retry;               // screen pixels the next click goes past the middle
    std::uint32_t waitLimitMs;
    std::uint32_t slowestMs;
};

CanvasLearningRecord canvas = {};

// A rectangle of the screen as read, row after row.
struct Block {
    ScreenRect at;
    std::vector<Colour> pixels;
    bool Read()
    {
        const int width = at.right - at.left + 1, height = at.bottom - at.top + 1;
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kNoPixel);
        return ReadScreenBlock(at.left, at.top, width, height, pixels.data());
    }
    // Reads again, ms apart, until two reads agree (at most four more).
    void Settle(std::uint32_t ms)
    {
        for (int read = 0; read < 4; ++read) {
            SleepMilliseconds(ms);
            Block again = *this;
            if (!again.Read() || again.pixels == pixels)
                return;
            pixels.swap(again.pixels);
        }
    }
    bool Changed(const Block& before, int x, int y) const
    {
        const std::size_t i = static_cast<std::size_t>(y - at.top) * (at.right - at.left + 1) + (x - at.left);
        return pixels[i] != before.pixels[i];
    }
};

// The copy's first row and column, painted by the copy and pressable.
bool FirstRowAndColumnPainted()
{
    const std::vector<int> planned = PlannedGroupOfPixels();
    if (planned.size() != static_cast<std::size_t>(SourceWidth) * static_cast<std::size_t>(SourceHeight))
        return false;
    for (int column = 0; column < SourceWidth; ++column)
        if (planned[static_cast<std::size_t>(column)] < 0)
            return false;
    for (int row = 0; row < SourceHeight; ++row)
        if (planned[static_cast<std::size_t>(row) * SourceWidth] < 0)
            return false;
    return IsShownByMonitor(DestPoint.x, DestPoint.y) && MayPressAt(DestPoint.x, DestPoint.y);
}

// One click on the canvas, the pointer then put off it; false when it may
// not press there.
bool ClickCanvas(int x, int y)
{
    if (!IsShownByMonitor(x, y) || !MayPressAt(x, y))
        return false;
    ++PainterState.strokesSinceSync;
    MoveCursorSynced(x, y);
    CountActionMade();
    PressLeftButton();
    ReleaseLeftButton();
    PutCursorOffCanvas();
    return true;
}

// Reads `after` until it differs from `before` (at most waitLimitMs), then
// until two reads agree: a painter may show the pointer's mark leaving a
// frame after the paint. False when nothing changed, or on a stop.
bool WaitForChange(const Block& before, Block& after, int cursorRow)
{
    const std::uint32_t start = ReadTickCount();
    for (;;) {
        if (after.Read() && after.pixels != before.pixels)
            break;
        const std::uint32_t elapsed = ReadTickCount() - start;
        if (elapsed >= canvas.waitLimitMs || StopWanted(cursorRow))
            return false;
        SleepMilliseconds(std::max(SyncWaitMilliseconds(), 1u));
    }
    canvas.slowestMs = std::max(canvas.slowestMs, ReadTickCount() - start);
    after.Settle(std::min<std::uint32_t>(std::max<std::uint32_t>(2 * canvas.slowestMs, 2), 40));
    return true;
}

int Middle(int first, int pastLast)
{
    return first + (pastLast - 1 - first) / 2;
}

// The first click: the footprint of the canvas pixel it paints, both ways.
// The pointer may have stood on the canvas until now (the destination was
// clicked there), and its mark must not count as paint: it is put off the
// canvas first, and the screen read until two reads agree.
CanvasStep FindFirstFootprint()
{
    Block before{ScreenRect{DestPoint.x - kMaxFootprint, DestPoint.y - kMaxFootprint, DestPoint.x + kMaxFootprint,
                            DestPoint.y + kMaxFootprint},
                 {}};
    PutCursorOffCanvas();
    before.Read();
    before.Settle(kFirstSettleMs);
    if (!ClickCanvas(DestPoint.x, DestPoint.y))
        return CanvasStep::Failed;
    Block after = before;
    const int cursorRow = Palette.red.top;
    if (!WaitForChange(before, after, cursorRow))
        return StopWanted(cursorRow) ? CanvasStep::Stopped : CanvasStep::Failed;
    ScreenRect box = {DestPoint.x, DestPoint.y, DestPoint.x - 1, DestPoint.y - 1};
    bool any = false;
    for (int y = before.at.top; y <= before.at.bottom; ++y)
        for (int x = before.at.left; x <= before.at.right; ++x)
            if (after.Changed(before, x, y)) {
                box = any ? ScreenRect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                                       std::max(box.bottom, y)}
                          : ScreenRect{x, y, x, y};
                any = true;
            }
    if (!any)
        return CanvasStep::Failed;
    canvas.lefts = {box.left, box.right + 1};
    canvas.tops = {box.top, box.bottom + 1};
    canvas.phase = Phase::Columns;
    return CanvasStep::Going;
}

// Whether the footprints found so far along one axis are all one pixel,
// kUnitFootprintsEnough of them.
bool AllUnit(const std::vector<int>& starts)
{
    if (starts.size() < kUnitFootprintsEnough + 1)
        return false;
    for (std::size_t i = 1; i < starts.size(); ++i)
        if (starts[i] - starts[i - 1] != 1)
            return false;
    return true;
}

// The first run of screen lines across the band (columns, or rows) that
// changed between the two reads, counted from the block's start; first is
// -1 when none did.
void FirstChangedLines(const Block& before, const Block& after, bool columns, const Span& band, int& first,
                       int& last)
{
    const int edge = columns ? before.at.left : before.at.top;
    const int reach = columns ? before.at.right - edge + 1 : before.at.bottom - edge + 1;
    first = last = -1;
    for (int at = 0; at < reach; ++at) {
        bool lineChanged = false;
        for (int side = band.first; side <= band.last; ++side)
            lineChanged = lineChanged || (columns ? after.Changed(before, edge + at, side)
                                                  : after.Changed(before, side, edge + at));
        if (lineChanged && first < 0)
            first = at;
        if (lineChanged)
            last = at;
        else if (first >= 0)
            return;
    }
}

// One step along an axis: the next footprint after the last one found.
// `starts` holds the axis's footprints; `across` is the screen line the
// clicks lie on (a row for the columns, a column for the rows).
CanvasStep FindNextFootprint(std::vector<int>& starts, int count, bool columns, int across)
{
    const int edge = starts.back();
    const int width = edge - starts[starts.size() - 2];
    const int aim = edge + (width - 1) / 2 + canvas.retry;
    const Span band = columns ? Span{canvas.tops[0], canvas.tops[1] - 1}
                              : Span{canvas.lefts[0], canvas.lefts[1] - 1};
    const int reach = std::min(3 * width + 2, 3 * kMaxFootprint);
    if (columns ? !IsShownByMonitor(aim, across) : !IsShownByMonitor(across, aim)) {
        // Past the screen's edge nothing is painted: footprints as wide as
        // the last, for the count.
        while (static_cast<int>(starts.size()) <= count)
            starts.push_back(starts.back() + width);
        return CanvasStep::Going;
    }
    Block before{columns ? ScreenRect{edge, band.first, edge + reach - 1, band.last}
                         : ScreenRect{band.first, edge, band.last, edge + reach - 1},
                 {}};
    before.Read();
    if (columns ? !ClickCanvas(aim, across) : !ClickCanvas(across, aim))
        return CanvasStep::Failed;
    Block after = before;
    const int cursorRow = Palette.red.top;
    const bool changed = WaitForChange(before, after, cursorRow);
    if (StopWanted(cursorRow))
        return CanvasStep::Stopped;
    int first = -1, last = -1;
    if (changed)
        FirstChangedLines(before, after, columns, band, first, last);
    if (first < 0) {
        // Pressed on a pixel already painted: once more a pixel further.
        if (++canvas.retry > width + 1)
            return CanvasStep::Failed;
        return CanvasStep::Going;
    }
    canvas.retry = 0;
    if (first > 0)
        starts.push_back(edge + first);  // a pixel narrower than the last, passed over
    if (static_cast<int>(starts.size()) <= count)
        starts.push_back(edge + last + 1);
    return CanvasStep::Going;
}

// The drag that tells a stabiliser: along the first row in another colour,
// one move from column 0 to column `end`, and how far it painted.
double MeasureStabiliser()
{
    const int end = std::min(SourceWidth - 1, kStabiliserDragColumns);
    if (end < 2)
        return 0;
    const int y = RowInputY(0);
    const Colour painted = ReadScreenPixel(ColumnInputX(0), y);
    const int offsets[2] = {Palette.greenScale / 4, Palette.greenScale * 3 / 4};
    for (int offset : offsets) {
        if (!ClickAllBars(offset))
            return 0;
        ++PainterState.strokesSinceSync;
        MoveCursorSynced(ColumnInputX(0), y);
        CountActionMade();
        PressLeftButton();
        MoveCursorSynced(ColumnInputX(end), y);
        ReleaseLeftButton();
        PutCursorOffCanvas();
        Block before{ScreenRect{ColumnInputX(0), y, ColumnInputX(0), y}, {painted}};
        Block after = before;
        if (!WaitForChange(before, after, Palette.red.top))
            continue;  // this colour shows as the first one did
        int reached = 0;
        while (reached < end && ReadScreenPixel(ColumnInputX(reached + 1), y) != painted)
            ++reached;
        // A painter that leaves the release pixel out stops one short.
        if (reached >= end - 1)
            return 0;
        return std::min(1.0 - (reached - 0.5) / end, 0.99);
    }
    return 0;
}

}  // namespace

bool BeginCanvasLearning()
{
    canvas = CanvasLearningRecord{};
    if (CanvasGridInUse() || SourceWidth <= 0 || SourceHeight <= 0 || !FirstRowAndColumnPainted())
        return false;
    canvas.phase = Phase::FirstClick;
    return true;
}

long long CanvasLearningActions()
{
    if (canvas.phase == Phase::Done)
        return 0;
    return 3 + static_cast<long long>(SourceWidth) + SourceHeight + 4;
}

bool CanvasLearningGoing()
{
    return canvas.phase != Phase::Done;
}

void ResumeCanvasLearning()
{
    canvas.colourClicked = false;
}

CanvasStep RunCanvasLearningStep(std::uint32_t waitLimitMs)
{
    canvas.waitLimitMs = waitLimitMs;
    if (!canvas.colourClicked) {
        canvas.colourClicked = true;
        if (!ClickAllBars(Palette.greenScale / 2))
            return CanvasStep::Failed;
    }
    CanvasStep step = CanvasStep::Going;
    switch (canvas.phase) {
    case Phase::FirstClick:
        step = FindFirstFootprint();
        break;
    case Phase::Columns:
        if (static_cast<int>(canvas.lefts.size()) > SourceWidth || AllUnit(canvas.lefts)) {
            canvas.phase = Phase::Rows;
            break;
        }
        step = FindNextFootprint(canvas.lefts, SourceWidth, true, Middle(canvas.tops[0], canvas.tops[1]));
        break;
    case Phase::Rows:
        if (static_cast<int>(canvas.tops.size()) > SourceHeight || AllUnit(canvas.tops)) {
            // Past the footprints of one pixel found, one pixel each.
            while (static_cast<int>(canvas.lefts.size()) <= SourceWidth)
                canvas.lefts.push_back(canvas.lefts.back() + 1);
            while (static_cast<int>(canvas.tops.size()) <= SourceHeight)
                canvas.tops.push_back(canvas.tops.back() + 1);
            RecordCanvasGrid(canvas.lefts, canvas.tops);
            ApplyCursorHold();
            canvas.phase = Phase::Stabiliser;
            break;
        }
        step = FindNextFootprint(canvas.tops, SourceHeight, false, Middle(canvas.lefts[0], canvas.lefts[1]));
        break;
    case Phase::Stabiliser:
        // A move shows about as soon as a click does.
        RecordStabiliser(MeasureStabiliser(), std::min<std::uint32_t>(std::max<std::uint32_t>(2 * canvas.slowestMs, 5), 100));
        canvas.phase = Phase::Done;
        return StopWanted(Palette.red.top) ? CanvasStep::Stopped : CanvasStep::Finished;
    case Phase::Done:
        return CanvasStep::Finished;
    }
    if (step == CanvasStep::Failed)
        canvas.phase = Phase::Done;
    return step;
}
