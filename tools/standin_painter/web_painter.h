/*
 * The stand-in painter's web kind (--web): a browser's painter as a browser
 * shows it, with the pixels that make Vellipa's slider search hard, so that
 * the search and the trace can be tried against it.
 *
 *   | page margin          [R box] [chips]  +------canvas------+ |
 *   |                      [G box]          |                  | |
 *   |                      [B box]          +------------------+ |
 *   |                      [A box]                               |
 *   |                      [#][ ][swatch]                        |
 *   | [sample]                                                   |
 *
 * Slider boxes (R, G, B, then alpha) of 48 x 13 pixels stand 16 rows apart,
 * each inside a 1-pixel black ring, on a plain light page. A box of value v
 * shows WebFillColumns(v) columns of its bar colour from its left column,
 * the last of them darker (DarkenedColour), over a pale blue background,
 * and the label "R" + v (then "G", "B", "A") in anti-aliased letters from
 * box column 2, box rows 2..10. A white overlay at opacity 0.01 covers each
 * slider's hit area, box columns -6..53 and rows 0..12 with the ring, and
 * is composited last (OverlaidColour): the full bars show (250,151,151),
 * (131,242,58) and (129,129,255), never the exact bar colours.
 *
 * A left press at box column k of a hit area sets that channel to
 * WebSliderValueAt(k); moves with the button still down set it again at
 * their column while it lies in the hit area's columns, whatever the row.
 * The alpha slider takes no input. The black and white chips set all three
 * channels. The colour is black at start.
 *
 * The pen: a left press on the canvas paints its pixel at once; each move
 * with the button down paints the straight line from the new point back to
 * the last one, both ends included; the release paints nothing.
 *
 * The cursor mark: every pointer move over the canvas, button up or down,
 * moves a 2x2 block (pixels x-1..x, y-1..y, clipped to the canvas) XORed
 * with (127,255,255) on the screen only: the canvas picture never holds it.
 * A move off the canvas and a left release take it away.
 *
 * Zoom (options.zoom, Z): the canvas box keeps its size and shows the canvas
 * magnified, each canvas pixel a Z x Z block, the view centred on canvas
 * pixel (W / 2, H / 2): page point x shows canvas pixel
 * floor((x - left) / Z + W / 2 - W / (2 Z)), y the same way with top and H.
 * At Z = 1 a page pixel is its canvas pixel (the formula would move an odd
 * canvas half a pixel). The pen works in canvas pixels.
 *
 * Display scale (options.displayScale, P %): the page as laid out is drawn
 * nearest-neighbour at P % (see ScreenRectOf); client points are screen
 * pixels. A press takes page point floor(s * 100 / P), so do slider drags;
 * the pen's moves keep the fraction s * 100 / P, so that a move where the
 * press was may land on the next canvas pixel when zoomed.
 *
 * Stabiliser (options.stabilise, K): while the button is down each canvas
 * pixel p a move takes becomes s = (1 - k) p + k s', s' the last one (the
 * press pixel first), k = K / 100, times 0.8 when Z > 1; the pen paints to
 * s with each coordinate rounded half up (floor(s + 0.5)). Moves at one
 * point so keep closing in on it.
 *
 * Frames (options.frameMs): the model takes input as above at once; the
 * window shows the picture only at its frames (see painter_win32.cpp).
 *
 * The page margin left of the tools leaves room for the label drag, whose
 * three-quarter column must fall on the green label's letter.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "painter_model.h"

namespace standin {

const Colour kWebPage = 0x00F0F0F0u;  // far from every bar colour

const int kWebBoxWidth = 48;
const int kWebBoxHeight = 13;
const int kWebBoxPitch = 16;
// The hit area's columns, counted from the box's first column.
const int kWebHitFirstColumn = -6;
const int kWebHitLastColumn = 53;

// The channel value a press at box column k selects: clamp(5 (k + 1), 0, 255).
int WebSliderValueAt(int column);

// Columns of a box filled at value v: round(clamp(v * 49 / 255, 1, 48)).
int WebFillColumns(int value);

// The fill's last column: each channel c becomes floor(c * 179 / 256).
Colour DarkenedColour(Colour c);

// A pixel under the white overlay at opacity 0.01: each channel c becomes
// round(c + (255 - c) * 3 / 255).
Colour OverlaidColour(Colour c);

// A label pixel covering `quarters` quarters of a pixel whose colour was
// `under`, rounded.
Colour BlendLabel(Colour under, Colour label, int quarters);

PainterLayout MakeWebLayout(const PainterOptions& options);

// A page point x / per, y / per: whole for a press, a fraction for a move.
struct PagePoint {
    int x;
    int y;
    int per;
};

// The canvas pixel a page point shows, at the zoom (it may lie outside).
CanvasPoint WebCanvasPoint(const PainterState& state, const PagePoint& at);

// What PressAt, MoveAt and ReleaseAt do in the web kind; WebPressAt only
// for a press the lossy mode kept that is not on the canvas, at its page
// point; the others take client (screen) points.
bool WebPressAt(PainterState& state, int x, int y);
bool WebMoveAt(PainterState& state, int x, int y, Stroke& piece);
bool WebReleaseAt(PainterState& state, int x, int y, Stroke& stroke);

// The sliders, chips and swatch, into the client picture.
void DrawWebTools(const PainterState& state, std::vector<std::uint32_t>& pixels);

// The canvas box magnified at the zoom, into the page picture.
void DrawZoomedCanvas(const PainterState& state, std::vector<std::uint32_t>& pixels);

// The page picture into the screen's at the display scale.
void ScaleToScreen(const PainterState& state, std::vector<std::uint32_t>& pixels);

// The cursor mark, XORed into the screen picture where the state shows it.
void XorCursorMark(const PainterState& state, std::vector<std::uint32_t>& pixels);

}  // namespace standin
