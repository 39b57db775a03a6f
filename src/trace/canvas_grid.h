/*
 * Where each pixel of the copy lies on the screen, and how the painter's
 * pen follows a drag. A painter may magnify its canvas (each canvas pixel a
 * crisp Z x Z block) and a browser may scale the page (each page pixel 1.25
 * or 1.5 screen pixels, upscaled nearest-neighbour, so that canvas pixels
 * are one or two screen pixels wide in a pattern). The copy paints one
 * canvas pixel per source pixel: source pixel (column, row) is canvas pixel
 * (column, row) counted from the one under DestPoint, and its footprint is
 * the block of screen pixels that show it.
 *
 * Until the learning (trace/canvas_learning.h) has measured the footprints,
 * every footprint is the one screen pixel DestPoint + (column, row), as on
 * a canvas shown at one screen pixel per canvas pixel. Every press, move
 * and release of the copy lands on a footprint's input point, its middle
 * pixel (rounded left and up); the sync watches its bottom-right pixel,
 * which the pointer's 2 x 2 mark up and left of the input point covers only
 * in a footprint of one pixel.
 *
 * A pointer stabiliser moves the pen to s = (1 - k) p + k s' for each move
 * to p while the button is down, so a drag stops short of its end. Its
 * weight k, when the learning found one, is kept here too: each stroke then
 * ends with moves between its last two pixels, which bring the pen to its
 * last pixel without passing it (StabiliserSettleMoves).
 *
 * Written only by the learning; the stroke, the check and the hold read it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop.h"
#include "trace/screen_clip.h"

// A stroke's settling moves never exceed this many (StabiliserSettleMoves).
const int kMaxSettleMoves = 64;

struct CanvasGridRecord {
    bool learnt;
    ScreenPoint dest;  // DestPoint when it was learnt
    // First screen column of canvas columns -1 .. width (index column + 1),
    // and the column past the last; rows likewise.
    std::vector<int> columnLefts;
    std::vector<int> rowTops;
    // The stabiliser's weight as an upper bound (0: the pen goes where the
    // pointer goes), and how long a settling move may take to show.
    double stabiliser;
    std::uint32_t moveShowsMs;
};

extern CanvasGridRecord CanvasGrid;

// The measured footprints, for the copy at DestPoint: the learning's result.
// lefts[c] is the first screen column of copy column c, for c = 0 .. width
// (the last entry one past the last column's right edge); tops likewise.
void RecordCanvasGrid(const std::vector<int>& lefts, const std::vector<int>& tops);
void RecordStabiliser(double weight, std::uint32_t moveShowsMs);
// Footprints of one screen pixel from DestPoint on, as without learning:
// kept when the learning could not measure them, so that it is not tried
// again for the same copy.
void RecordOneToOneGrid();
void ForgetCanvasGrid();

// True when footprints were learnt for the copy at DestPoint.
bool CanvasGridInUse();

// A footprint's screen span along one axis.
struct Span {
    int first;
    int last;
};
Span ColumnSpan(int column);
Span RowSpan(int row);

// The input point of a copy column or row.
int ColumnInputX(int column);
int RowInputY(int row);

// One run of the copy as it is sent: the screen stroke (press, release and
// watched columns, see screen_clip.h), the screen row pressed on, the
// watched pixel's row, and the copy's row and the columns pressed,
// released and watched. settleX is the input point of the column before
// the release, for a stabiliser's settling moves (releaseX for a run of
// one).
struct PlacedRun {
    ScreenStroke stroke;
    int y;
    int watchedY;
    int row;
    int pressColumn;
    int releaseColumn;
    int watchedColumn;
    int settleX;
};

// The pixel the sync watches to see copy column `column` of `row`: its
// footprint's bottom-right pixel where a monitor shows it, else its input
// point.
ScreenPoint WatchedPixelOf(int column, int row);

// Places the run of `length` pixels from (column, row) of the copy on the
// screen, cut at the screen's edges (ClipRunToScreen, over the columns'
// input points); false when no painted pixel of it lies on the screen.
bool PlaceRunOnScreen(int column, int row, int length, int releasePastPaint, PlacedRun& run);

// The moves a stroke whose release lies `columns` canvas pixels from its
// press makes between its last two pixels, ending on the last, so that a
// stabilised pen reaches the last pixel; 0 without a stabiliser, and
// kMaxSettleMoves + 1 when no count up to kMaxSettleMoves is enough.
int StabiliserSettleMoves(int columns);
