/*
 * The copy's footprints on the screen and the stabiliser's settling moves
 * (see canvas_grid.h).
 */
#include "trace/canvas_grid.h"

#include <algorithm>
#include <cmath>

#include "app/screen.h"
#include "copy/selection.h"
#include "plan/colour_groups.h"

CanvasGridRecord CanvasGrid = {};

namespace {

// The span of index `at` of an axis whose first screen pixels are `starts`
// (one entry past the last): beyond either end, footprints as wide as the
// end one.
Span SpanOf(const std::vector<int>& starts, int at)
{
    const int count = static_cast<int>(starts.size()) - 1;
    if (at < 0) {
        const int width = starts[1] - starts[0];
        const int first = starts[0] + at * width;
        return Span{first, first + width - 1};
    }
    if (at >= count) {
        const int width = starts[static_cast<std::size_t>(count)] - starts[static_cast<std::size_t>(count - 1)];
        const int first = starts[static_cast<std::size_t>(count)] + (at - count) * width;
        return Span{first, first + width - 1};
    }
    return Span{starts[static_cast<std::size_t>(at)], starts[static_cast<std::size_t>(at) + 1] - 1};
}

int Middle(const Span& span)
{
    return span.first + (span.last - span.first) / 2;
}

}  // namespace

void RecordCanvasGrid(const std::vector<int>& lefts, const std::vector<int>& tops)
{
    CanvasGrid.learnt = lefts.size() >= 2 && tops.size() >= 2;
    CanvasGrid.dest = DestPoint;
    CanvasGrid.columnLefts = lefts;
    CanvasGrid.rowTops = tops;
}

void RecordOneToOneGrid()
{
    std::vector<int> lefts, tops;
    for (int column = 0; column <= SourceWidth; ++column)
        lefts.push_back(DestPoint.x + column);
    for (int row = 0; row <= SourceHeight; ++row)
        tops.push_back(DestPoint.y + row);
    RecordCanvasGrid(lefts, tops);
    CanvasGrid.stabiliser = 0;
}

void RecordStabiliser(double weight, std::uint32_t moveShowsMs)
{
    CanvasGrid.stabiliser = weight;
    CanvasGrid.moveShowsMs = moveShowsMs;
}

void ForgetCanvasGrid()
{
    CanvasGrid = CanvasGridRecord{};
}

bool CanvasGridInUse()
{
    return CanvasGrid.learnt && CanvasGrid.dest == DestPoint &&
           CanvasGrid.columnLefts.size() == static_cast<std::size_t>(SourceWidth) + 1 &&
           CanvasGrid.rowTops.size() == static_cast<std::size_t>(SourceHeight) + 1;
}

Span ColumnSpan(int column)
{
    if (!CanvasGridInUse())
        return Span{DestPoint.x + column, DestPoint.x + column};
    return SpanOf(CanvasGrid.columnLefts, column);
}

Span RowSpan(int row)
{
    if (!CanvasGridInUse())
        return Span{DestPoint.y + row, DestPoint.y + row};
    return SpanOf(CanvasGrid.rowTops, row);
}

int ColumnInputX(int column)
{
    return Middle(ColumnSpan(column));
}

int RowInputY(int row)
{
    return Middle(RowSpan(row));
}

ScreenPoint WatchedPixelOf(int column, int row)
{
    const ScreenPoint corner = {ColumnSpan(column).last, RowSpan(row).last};
    if (IsShownByMonitor(corner.x, corner.y))
        return corner;
    return ScreenPoint{ColumnInputX(column), RowInputY(row)};
}

bool PlaceRunOnScreen(int column, int row, int length, int releasePastPaint, PlacedRun& run)
{
    const int y = RowInputY(row);
    ClippedRun clipped;
    if (!ClipRunToScreen(column, y, length, releasePastPaint, ColumnInputX, clipped))
        return false;
    const int press = clipped.pressColumn, release = clipped.releaseColumn, watched = clipped.watchedColumn;
    const int back = release > press ? -1 : 1;
    const ScreenPoint watchedAt = WatchedPixelOf(watched, row);
    run.stroke = ScreenStroke{ColumnInputX(press), ColumnInputX(release), watchedAt.x};
    run.y = y;
    run.watchedY = watchedAt.y;
    run.row = row;
    run.pressColumn = press;
    run.releaseColumn = release;
    run.watchedColumn = watched;
    run.settleX = release == press ? run.stroke.releaseX : ColumnInputX(release + back);
    return true;
}

int StabiliserSettleMoves(int columns)
{
    const double k = CanvasGrid.stabiliser;
    const int end = std::abs(columns);
    if (k <= 0 || end < 1)
        return 0;
    auto reaches = [end](double s) { return std::floor(s + 0.5) >= end; };
    double s = (1 - k) * end;
    int moves = 0;
    while (!reaches(s)) {
        if (moves >= kMaxSettleMoves)
            return kMaxSettleMoves + 1;
        s = (1 - k) * (end - 1) + k * s;
        s = (1 - k) * end + k * s;
        moves += 2;
    }
    return moves;
}
