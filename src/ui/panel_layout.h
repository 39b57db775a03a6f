/*
 * The panel's layout as a function of the display's DPI: where the twelve
 * controls and the eight status lines stand, the area the paint fills, and
 * the window's client and outer sizes. At 96 DPI (a display at 100 %) the
 * panel is the fixed 430 x 270 window; at any other DPI every position and
 * size is the 96-DPI one scaled by dpi / 96, rounded as the system's MulDiv
 * rounds, and the window is as large as it must be for its client area to
 * be the 96-DPI client area scaled likewise, at that DPI's frame and
 * caption. The front end measures the frames; everything else is decided
 * here.
 *
 * The texts are drawn in the system's stock font, which the system sizes
 * for its own DPI, the one it had when the user signed in. In a window at
 * another DPI (a monitor of another scale, or the scale changed since)
 * they are drawn in that font with its height scaled to the window's DPI.
 */
#pragma once

#include "app/desktop.h"
#include "ui/control_ids.h"

const int kBaseDpi = 96;

// The panel window's outer size at 96 DPI, frame and caption included. The
// lowest check box ends 224 pixels down the client area, which this height
// leaves room for under a frame of up to 46 pixels (a system scaled to
// 200 % may give its large caption to a window at 96 DPI too).
const int kPanelOuterWidthAtBase = 430;
const int kPanelOuterHeightAtBase = 270;

// number * numerator / denominator, rounded to the nearest integer with
// halves away from zero, computed in 64 bits; -1 when denominator is 0 or
// the result does not fit in 32 bits. The same as the system's MulDiv.
int MulDivRounded(int number, int numerator, int denominator);

// A length in pixels at 96 DPI, in pixels at dpi.
int ScaleToDpi(int value, int dpi);

struct PanelPoint {
    int x;
    int y;
};

struct PanelLayout {
    int dpi;
    // The controls in id order, ID_SOURCE_REGION first.
    PixelBlock controls[kControlCount];
    // Top-left corners of the status lines' text.
    PanelPoint sourceLine;
    PanelPoint destLine;
    PanelPoint paletteMark;
    // What to do when the bars were found too short, right of the mark; its
    // row is clear of the check boxes up to the client area's right edge.
    PanelPoint paletteHint;
    PanelPoint waitLabel;
    // The trace line: what a running trace says (how to stop it), in the
    // area between the wait box and "はじめ", left of the check boxes.
    PanelPoint traceLine;
    PixelBlock traceLineArea;
    // The trace's progress: its share of the clicks and strokes right of
    // "はじめ", the time left below it, each in an area of its own.
    PanelPoint progressLine;
    PixelBlock progressArea;
    PanelPoint timeLeftLine;
    PixelBlock timeLeftArea;
    // The button-face area the paint fills; it covers the client area.
    PixelBlock fill;
    int clientWidth;
    int clientHeight;
    int outerWidth;
    int outerHeight;
};

// The layout at dpi, for a window whose frame is frameAtBase at 96 DPI and
// frameAtDpi at dpi. A frame is given as the outer rectangle of an empty
// client area at (0, 0), as AdjustWindowRectEx gives it: left and top are
// how far it reaches left of and above the client area (<= 0), right and
// bottom how far right and below (>= 0). dpi MUST be positive.
PanelLayout LayOutPanel(int dpi, const PixelBlock& frameAtBase, const PixelBlock& frameAtDpi);

// The LOGFONT height to make the panel's font with in a window at
// windowDpi, from the stock font's LOGFONT height at systemDpi (negative
// for a character height, positive for a cell height, as GDI takes both),
// rounded as MulDiv rounds. 0 means the stock font itself: at the system
// DPI, where the panel keeps the look it always had, and when the stock
// height is 0 (GDI's default size, which has no number to scale).
int PanelFontHeight(int stockHeight, int windowDpi, int systemDpi);
