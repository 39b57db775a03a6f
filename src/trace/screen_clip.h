/*
 * Where the trace may put the cursor, press and release: only on pixels of
 * the screen, that is pixels a monitor shows (app/screen.h); the gaps that
 * monitors of different sizes leave in the rectangle bounding them count
 * as off the screen, and the edges of every monitor as the screen's edges.
 * A destination near the screen's right or bottom edge lets a
 * copy run past it, and a system pins a cursor set beyond the edge to the
 * edge, so an unclipped run would be pressed and released on the last
 * column or row, painting wrong pixels there or clicking whatever lies
 * under it. Everything the trace knows of the screen's shape is in this
 * file (screen_clip.cpp).
 *
 * What the trace does with a run, a click and its counts:
 *   - A run none of whose painted pixels lies on the screen is skipped: no
 *     move, no press, and it does not count towards the sync after every
 *     kSyncInterval clicks and strokes, which counts what was sent.
 *   - A run partly off the screen is cut at the edge and painted as one
 *     stroke (counted as one). Its on-screen pixels come out as before.
 *   - A colour none of whose runs reaches the screen has no slider clicked:
 *     the trace goes from the colour before it to the next colour that has
 *     a run on the screen, clicking the bars where they differ.
 *   - The colour-switch sync falls on a colour's last run that is painted,
 *     so it still comes before the next colour's clicks.
 *   - A list of which no run reaches the screen clicks nothing and ends at
 *     once with the completion box.
 *   - A slider click whose point lies off the screen is made at the
 *     nearest point of its bar's row on its bar's monitor
 *     (NearestPointAlongRow in app/screen.h): the full value is clicked
 *     one column past a bar's last column, so past the screen's edge a
 *     click is wanted only where the bar reaches that edge, and its nearest
 *     point then lies on the bar's end, the value nearest the wanted one
 *     that the screen lets a click reach.
 *
 * Whether a pixel lies on the screen, and which part of a row does, are
 * app/screen.h's IsShownByMonitor and ShownSpanOfRow.
 */
#pragma once

#include "app/desktop.h"

// One stroke as it is sent: press, release and the pixel the screen sync
// watches, all on row y and all on the screen.
struct ScreenStroke {
    int pressX;
    int releaseX;
    int watchedX;
};

// A run as it is sent, in the copy's columns: pressed, released and
// watched (the screen sync's pixel), all on one screen row.
struct ClippedRun {
    int pressColumn;
    int releaseColumn;
    int watchedColumn;
};

// Where a copy column is pressed on the screen (its input point, see
// canvas_grid.h); rises with the column.
using ColumnToScreenX = int (*)(int column);

// The stroke that paints the on-screen pixels of the run whose first
// column is `column`, on screen row y, pressed there and released length
// columns to the right, each column at inputX(column); its painted columns
// end releasePastPaint columns left of its release (ReleasePastPaint: 1
// where the painter leaves the release pixel out). Returns false when no
// painted column lies on the screen. A run that lies on the screen whole
// keeps its press, release and watched column (its last painted one), but
// a watched column off the screen becomes the press column.
//
// A run whose release would fall past the right edge is cut there and
// released on the last column on the screen. Where the painter leaves the
// release pixel out, that pixel would then be left unpainted, so such a run is dragged the other way
// instead: pressed on its last on-screen column, released one column left
// of its first and watched at its first, which paints the same pixels.
// Only when that column is off the screen too (a run across the whole
// screen) is it dragged rightwards, and its column on the screen's edge
// then stays unpainted.
bool ClipRunToScreen(int column, int y, int length, int releasePastPaint, ColumnToScreenX inputX,
                     ClippedRun& run);
