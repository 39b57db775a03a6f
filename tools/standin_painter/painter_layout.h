/*
 * Where everything lies in the stand-in painter's client area, and the
 * geometry report that tests read to find it on the screen.
 *
 *   +-------------------------------------------------------------+
 *   |   [ red bar      ]                             [swatch]     |
 *   |   [ green bar    ]                             [      ]     |
 *   |   [ blue bar     ]                             [      ]     |
 *   |                                                             |
 *   |   [sample]  +---------canvas---------+                      |
 *   |             |                        |                      |
 *   +-------------------------------------------------------------+
 *
 * With --canvas-below the canvas lies under the sample instead, at the
 * sample's left column (the bars' too), 20 rows below it, so that one left
 * column holds the bars, the sample and the canvas:
 *
 *   |   [ red bar ... ]  [swatch]   |
 *   |   [sample ......]             |
 *   |   +-------canvas---------+    |
 *
 * The bars are 10 rows tall with 6-row gaps, over the same columns. The
 * suggested palette drag leaves 6 rows above the red bar and below the blue
 * bar and 4 columns beside the bars, so that its middle row falls in the
 * green bar and its probe column (three quarters across) lies inside it for
 * every bar width from 8 columns up. The swatch shows the current colour and
 * lies outside that drag. The web kind lays itself out differently (see
 * web_painter.h).
 */
#pragma once

#include <string>

#include "painter_options.h"

namespace standin {

// An inclusive rectangle.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

inline bool Contains(const Rect& r, int x, int y)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

inline int WidthOf(const Rect& r) { return r.right - r.left + 1; }
inline int HeightOf(const Rect& r) { return r.bottom - r.top + 1; }

// Contains nothing: the parts one kind of painter lacks.
const Rect kNoRect = {0, 0, -1, -1};

enum Channel { kRed = 0, kGreen = 1, kBlue = 2 };

// Presses this many columns left of a bar's first column, or right of its
// last, still count as presses on the bar (and select 0 or full), so that
// both ways of measuring a bar's ends land on it.
const int kBarPressReach = 2;

struct PainterLayout {
    int clientWidth;
    int clientHeight;
    Rect bars[3];        // drawn bars, indexed by Channel
    Rect barPress[3];    // where a press sets the channel
    Rect paletteDrag;    // a rectangle round the bars that detection accepts
    Rect swatch;         // the current colour
    Rect sample;         // the sample picture
    Rect canvas;         // the canvas (its frame lies one pixel outside)
    // Only the web kind's (see web_painter.h); kNoRect in the others.
    Rect alphaBar;
    Rect alphaPress;
    Rect chips[2];          // black, then white
    Rect paletteDragDark;   // its three-quarter column on the bars' dark column
    Rect paletteDragLabel;  // its three-quarter column on the green label
};

// All in client coordinates of the page as laid out at 100 %.
PainterLayout MakeLayout(const PainterOptions& options);

// The page drawn at `percent` (the web kind's display scale): screen pixel
// s shows page pixel floor(s * 100 / percent), and a page side of n pixels
// takes round(n * percent / 100) screen pixels.
int PageOfScreen(int screen, int percent);
int ScreenSideOf(int pageSide, int percent);
// The first and last screen pixels that show a page rectangle.
Rect ScreenRectOf(const Rect& page, int percent);

// The geometry report: one key=value line per item (see UsageText), in
// screen coordinates at the display scale given the client area's top-left corner on the screen
// and the window's outer rectangle; the last line is "ready=1".
std::string FormatGeometry(const PainterLayout& layout, const PainterOptions& options,
                           int clientScreenX, int clientScreenY, const Rect& windowRect);

}  // namespace standin
