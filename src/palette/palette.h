/*
 * The Palette: where the target painter's red, green and blue sliders are
 * clicked, found by DetectPalette inside the rectangle the user dragged
 * round them, and how a colour channel of 0 to 255 becomes an offset along
 * a slider. Written only by DetectPalette and ClearSliderLines.
 */
#pragma once

#include "app/desktop.h"

// Slider positions per channel: a channel byte c becomes the offset
// (c * scale) / 255, so 255 is clicked at x0 + scale.
typedef int ChannelScale;

// Each slider line is stored as a rectangle: left = x0, the column of
// offset 0; top = bottom = y, the row that is clicked; right = x1, the far
// end as measured. A cleared line has x0 = x1 = 0.
struct PaletteRecord {
    ScreenRect red;
    ScreenRect green;
    ScreenRect blue;
    ChannelScale redScale;
    ChannelScale greenScale;
    ChannelScale blueScale;
};

bool operator==(const PaletteRecord& a, const PaletteRecord& b);

extern PaletteRecord Palette;

// The rectangle the user dragged round the bars, as the last DetectPalette
// was given it: the slider values are learnt only inside it.
extern ScreenRect PalettePickRect;

// Clears the Palette and searches the frozen snapshot inside the inclusive
// rectangle (left <= right, top <= bottom) for the three bars, reading no
// pixel outside it. First the probe (PaletteProbePoint) follows the exact
// colours; when it does not find all three bars, the whole rectangle is
// searched for bars within kBarColourTolerance (app/painter_contract.h)
// that the exact colours do not describe: a browser's painter, its bars
// showing the current colour with a darker last column and a label over
// them. Of several such sliders, the first whose green bar's top row the
// search meets reading down the rectangle's rows is taken. When neither
// search finds the bars, the Palette keeps the lines the probe filled in.
// painterAdjustChecked is the state of the "しぃペインター" box now: with it
// the line ends become the first and last green columns.
void DetectPalette(int left, int top, int right, int bottom, bool painterAdjustChecked);

// The search of the whole rectangle reads at most this many snapshot
// pixels, however large the rectangle; the probe's walks and the pixels
// recorded for BarsStillInPlace add no more than a few of its columns and
// rows.
// Under Windows each read is a GetPixel on a memory DC, a call into the
// system: the bound keeps a drag round the whole desktop from taking seconds.
const int kMaxPaletteSearchReads = 1 << 18;

// Where DetectPalette starts its search in that rectangle: three quarters
// of the way across, on the middle row rounded toward the top (also for
// negative coordinates).
ScreenPoint PaletteProbePoint(int left, int top, int right, int bottom);

// What the last DetectPalette found: the three bars, nothing, or bars in
// the painter's colours that are too short to select colours with, their
// green bar showing fewer than 8 columns of its colour (a painter whose
// bars show the current colour, still black: the user has not chosen white
// yet). NotFound at start-up and after ClearSliderLines.
enum class PaletteSearch { NotFound, Found, BarsTooShort };
extern PaletteSearch LastPaletteSearch;

// True while the live screen still shows the three bars where
// DetectPalette found them: for each bar, the first column of its fill on
// its top row (in the bar's colour or its darker one, whatever the painter's
// colour now), the pixel above and the pixel left of it, where they lie in
// the detection's rectangle, all read in one small block. False when the
// painter's window or page has moved since, by a single pixel too, and when
// the Palette is not found. Lines that no detection gave (set by other
// means) have nothing to compare with and count as in place. Cheap enough
// to be asked before every colour's clicks.
bool BarsStillInPlace();

// True when the last DetectPalette found the bars on the screen and noted
// what BarsStillInPlace looks at; false for a Palette given by hand.
bool BarsCanBeWatched();

// Clears the twelve line fields; the scales keep their values. Forgets the
// learnt slider values too (slider_values.h).
void ClearSliderLines();

// The Palette counts as found when every line has x0 != x1.
bool PaletteFound();
