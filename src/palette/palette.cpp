/*
 * The Palette, its reset and the slider detection: finding the painter's
 * red, green and blue bars inside the rectangle the user dragged round them,
 * reading the frozen snapshot and nothing outside the rectangle. The probe
 * follows the exact colours along one column and one row from the
 * three-quarter column and the middle row: a painter that shows the exact
 * colours is found by it alone, as it always was. When the probe finds
 * nothing, a bounded search of the whole rectangle looks for bars within
 * the colour tolerance, as a browser's painter shows them. A detection that
 * finds the bars records a few pixels round their left ends, which
 * BarsStillInPlace compares with the live screen. The snapshot is what the
 * user dragged on; the live screen still shows the overlay's last frame,
 * whose rubber band and label would hide the bars.
 */
#include "palette/palette.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/desktop.h"
#include "app/painter_contract.h"
#include "palette/slider_values.h"

PaletteRecord Palette = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0};
PaletteSearch LastPaletteSearch = PaletteSearch::NotFound;
ScreenRect PalettePickRect = {0, 0, 0, 0};

namespace {

// The tolerant search reads every second row: it meets a bar two rows tall
// or more on its top row or the one below, which the web painter's label
// leaves clear.
const int kSeedRowStep = 2;
// The scan for green pixels gets half the reads; measuring what it meets,
// the rest.
const int kMaxSeedReads = kMaxPaletteSearchReads / 2;
// Rows looked through above the green bar for the red one and below it for
// the blue one.
const int kMaxGapBetweenBars = 32;
// Fewer columns of green than this select too few colours to copy with.
const int kMinBarColumns = 8;

ScreenRect LineAt(int x0, int y, int x1)
{
    return ScreenRect{x0, y, x1, y};
}

void SetScales(ChannelScale scale)
{
    Palette.redScale = scale;
    Palette.greenScale = scale;
    Palette.blueScale = scale;
}

bool IsGreen(int x, int y)
{
    return ReadSnapshotPixel(x, y) == kGreenBarColour;
}

// Walks up column x from row y while the pixels are green, never reading
// row top. Returns the row where the walk stopped.
int FirstNonGreenAbove(int x, int y, int top)
{
    while (y > top && IsGreen(x, y))
        --y;
    return y;
}

// Walks from (x, y) in steps of dx along the row while the pixels are green,
// reading the columns from x up to and including limit. Returns the first
// column that is not green, or the one just past limit.
int GreenRunEnd(int x, int y, int dx, int limit)
{
    while ((dx < 0 ? x >= limit : x <= limit) && IsGreen(x, y))
        x += dx;
    return x;
}

// The search from the probe point, by exact colours. Fills in the lines it
// finds, in order green, red, blue, and the scales when it finds all three.
void SearchFromProbe(int left, int top, int right, int bottom, bool painterAdjustChecked)
{
    const ScreenPoint probe = PaletteProbePoint(left, top, right, bottom);
    const int px = probe.x;
    const int mid = probe.y;

    // The green bar's top row, seen from the middle row upward. The walk
    // must stop on a non-green row strictly inside the rectangle.
    const int edge = FirstNonGreenAbove(px, mid, top);
    if (edge == mid || edge == top)
        return;
    const int greenTop = edge + 1;

    int x0 = GreenRunEnd(px, greenTop, -1, left);
    int x1 = GreenRunEnd(px, greenTop, +1, right);
    // The painter of the "しぃペインター" box takes its first and last green
    // columns as the slider's ends; other painters one column outside them.
    if (painterAdjustChecked) {
        x0 += 1;
        x1 -= 1;
    }
    Palette.green = LineAt(x0, edge + 5, x1);

    int y = mid;
    while (y > top && ReadSnapshotPixel(px, y) != kRedBarColour)
        --y;
    if (y == top)
        return;
    Palette.red = LineAt(x0, y - 4, x1);

    y = mid;
    while (y < bottom && ReadSnapshotPixel(px, y) != kBlueBarColour)
        ++y;
    if (y == bottom)
        return;
    Palette.blue = LineAt(x0, y + 4, x1);

    // Kept whole: a scale above 255 gives offsets above 255, which the plan
    // stores and the trace clicks as they are.
    SetScales(x1 - x0 + 1);
}

bool Near(Colour c, Colour target)
{
    return c != kNoPixel && std::abs(RedOf(c) - RedOf(target)) <= kBarColourTolerance &&
           std::abs(GreenOf(c) - GreenOf(target)) <= kBarColourTolerance &&
           std::abs(BlueOf(c) - BlueOf(target)) <= kBarColourTolerance;
}

// The web painter lays a white layer of opacity 3/255 over its sliders:
// each channel moves that share of the way to 255, rounded.
int ThroughOverlay(int channel)
{
    return (channel * 255 + (255 - channel) * 3 + 127) / 255;
}

// The web painter's last filled column of a bar: each channel darkened to
// 179/256, seen through the overlay.
Colour DarkerColumnColour(Colour bar)
{
    const auto darker = [](int channel) { return ThroughOverlay(channel * 179 / 256); };
    return MakeColour(darker(RedOf(bar)), darker(GreenOf(bar)), darker(BlueOf(bar)));
}

// A pixel of a bar's fill: in its colour or its last column's darker one.
bool IsFill(Colour c, Colour bar)
{
    return Near(c, bar) || Near(c, DarkerColumnColour(bar));
}

// The snapshot inside the rectangle, read pixel by pixel and counted. A
// point outside the rectangle, and every read past kMaxPaletteSearchReads,
// answers kNoPixel without reading: no bar's colour.
class RectangleReader {
public:
    RectangleReader(int left, int top, int right, int bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom)
    {
    }

    Colour At(int x, int y)
    {
        if (x < left_ || x > right_ || y < top_ || y > bottom_ || Exhausted())
            return kNoPixel;
        ++reads_;
        return ReadSnapshotPixel(x, y);
    }

    bool Exhausted() const { return reads_ >= kMaxPaletteSearchReads; }

private:
    int left_, top_, right_, bottom_;
    int reads_ = 0;
};

// A pixel that stays as it is while the painter's colour changes: the first
// column of a bar's fill on its top row, whose colour is the bar's or its
// darker one by the value shown (a fill anchor), and the pixels above and
// left of it, which are neither. Only that is asked of them, not the
// colour they showed: what lies beside the bars may change while the bars
// stay (a window brought to the front over the ring, this program's own
// panel among them).
struct Anchor {
    int x;
    int y;
    Colour bar;
    bool fill;
};

std::vector<Anchor> Anchors;
// The Palette the anchors were recorded with.
PaletteRecord AnchoredPalette = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0};

void AddAnchor(RectangleReader& reader, int x, int y, Colour bar, bool fill)
{
    if (reader.At(x, y) != kNoPixel)
        Anchors.push_back(Anchor{x, y, bar, fill});
}

// Anchors the bar whose fill shows at (x, y): up to its top row, left to its
// first column there. A point off the bar anchors nothing.
void AnchorBar(RectangleReader& reader, int x, int y, Colour bar)
{
    if (!IsFill(reader.At(x, y), bar))
        return;
    while (IsFill(reader.At(x, y - 1), bar))
        --y;
    while (IsFill(reader.At(x - 1, y), bar))
        --x;
    AddAnchor(reader, x, y, bar, true);
    AddAnchor(reader, x, y - 1, bar, false);
    AddAnchor(reader, x - 1, y, bar, false);
}

// Anchors the three bars through the green bar's first column, for the
// Palette as it now stands.
void AnchorBars(RectangleReader& reader, int firstColumn, int greenTop, int redBottom, int blueTop)
{
    Anchors.clear();
    AnchorBar(reader, firstColumn, greenTop, kGreenBarColour);
    AnchorBar(reader, firstColumn, redBottom, kRedBarColour);
    AnchorBar(reader, firstColumn, blueTop, kBlueBarColour);
    AnchoredPalette = Palette;
}

// The smallest block that holds every anchor.
PixelBlock AnchorBlock()
{
    PixelBlock block = {Anchors[0].x, Anchors[0].y, Anchors[0].x + 1, Anchors[0].y + 1};
    for (const Anchor& anchor : Anchors) {
        block.left = std::min(block.left, anchor.x);
        block.top = std::min(block.top, anchor.y);
        block.right = std::max(block.right, anchor.x + 1);
        block.bottom = std::max(block.bottom, anchor.y + 1);
    }
    return block;
}

// A green bar as its top row shows it: the fill from first to last, and
// within it the columns of bar colour from firstBar to lastBar (none when
// lastBar < firstBar: a fill of its darker column alone).
struct GreenBar {
    int top, bottom;
    int first, last;
    int firstBar, lastBar;
};

int BarColumns(const GreenBar& bar)
{
    return bar.lastBar >= bar.firstBar ? bar.lastBar - bar.firstBar + 1 : 0;
}

void NoteBarColumn(GreenBar& bar, int x, Colour c)
{
    if (!Near(c, kGreenBarColour))
        return;
    if (BarColumns(bar) == 0)
        bar.firstBar = bar.lastBar = x;
    bar.firstBar = std::min(bar.firstBar, x);
    bar.lastBar = std::max(bar.lastBar, x);
}

// Measures the green bar that the fill pixel seed at (x, y) belongs to. The
// top row is found up column x; its run, measured along the top row, is
// clear of the web painter's label; the bottom row is found down the first
// column, where no label reaches either.
GreenBar MeasureGreenBar(RectangleReader& reader, int x, int y, Colour seed)
{
    GreenBar bar = {y, y, x, x, x + 1, x};
    Colour c = seed;
    for (Colour above; IsFill(above = reader.At(x, bar.top - 1), kGreenBarColour); --bar.top)
        c = above;
    NoteBarColumn(bar, x, c);
    while (IsFill(c = reader.At(bar.first - 1, bar.top), kGreenBarColour))
        NoteBarColumn(bar, --bar.first, c);
    while (IsFill(c = reader.At(bar.last + 1, bar.top), kGreenBarColour))
        NoteBarColumn(bar, ++bar.last, c);
    while (IsFill(reader.At(bar.first, bar.bottom + 1), kGreenBarColour))
        ++bar.bottom;
    return bar;
}

// The first row from row `from`, in steps of dy, whose pixel in column x is
// fill of bar, looking through at most kMaxGapBetweenBars + 1 rows. False
// when there is none.
bool FindBarRow(RectangleReader& reader, int x, int from, int dy, Colour bar, int* row,
                Colour* seen)
{
    for (int y = from; std::abs(y - from) <= kMaxGapBetweenBars; y += dy) {
        *seen = reader.At(x, y);
        if (IsFill(*seen, bar)) {
            *row = y;
            return true;
        }
        if (*seen == kNoPixel)
            return false;
    }
    return false;
}

struct Sliders {
    GreenBar green;
    int redBottom;
    int blueTop;
    bool exactColours;
};

// The red bar above the green one and the blue bar below it, both through
// the green bar's first column.
bool FindSlidersAround(RectangleReader& reader, const GreenBar& green, Sliders* found)
{
    Colour red = kNoPixel;
    Colour blue = kNoPixel;
    found->green = green;
    const int x = green.first;
    if (!FindBarRow(reader, x, green.top - 1, -1, kRedBarColour, &found->redBottom, &red) ||
        !FindBarRow(reader, x, green.bottom + 1, +1, kBlueBarColour, &found->blueTop, &blue))
        return false;
    found->exactColours = red == kRedBarColour && blue == kBlueBarColour &&
                          reader.At(green.first, green.top) == kGreenBarColour;
    return true;
}

// The lines the probe would give on a column clear of any label.
void SetLinesFrom(const Sliders& sliders, bool painterAdjustChecked)
{
    const int x0 = painterAdjustChecked ? sliders.green.firstBar : sliders.green.firstBar - 1;
    const int x1 = painterAdjustChecked ? sliders.green.lastBar : sliders.green.lastBar + 1;
    Palette.green = LineAt(x0, sliders.green.top + 4, x1);
    Palette.red = LineAt(x0, sliders.redBottom - 4, x1);
    Palette.blue = LineAt(x0, sliders.blueTop + 4, x1);
    SetScales(x1 - x0 + 1);
}

// The seed scan's column step: every column when the rectangle's seed rows
// hold no more than kMaxSeedReads pixels, else as many as keeps them there.
int SeedColumnStep(int width, int height)
{
    const long long seedRows = (height + kSeedRowStep - 1) / kSeedRowStep;
    const long long seedPixels = width * seedRows;
    return static_cast<int>(std::max(1LL, (seedPixels + kMaxSeedReads - 1) / kMaxSeedReads));
}

bool WithinAny(const std::vector<GreenBar>& bars, int x, int y)
{
    for (const GreenBar& bar : bars)
        if (x >= bar.first && x <= bar.last && y >= bar.top && y <= bar.bottom)
            return true;
    return false;
}

void ForgetBarsAbove(std::vector<GreenBar>& bars, int y)
{
    const auto above = [y](const GreenBar& bar) { return bar.bottom < y; };
    bars.erase(std::remove_if(bars.begin(), bars.end(), above), bars.end());
}

// Scans the rectangle's rows for green fill, measures each green bar met
// once and looks for its red and blue neighbours. Sliders in the exact
// colours are the probe's to find and are passed over. The first sliders
// long enough to use, in the order the scan meets their green bar's top
// row (top to bottom, then left to right), are taken; the search ends there.
PaletteSearch SearchByTolerance(int left, int top, int right, int bottom, Sliders* found)
{
    RectangleReader reader(left, top, right, bottom);
    const int columnStep = SeedColumnStep(right - left + 1, bottom - top + 1);
    std::vector<GreenBar> measured;
    PaletteSearch outcome = PaletteSearch::NotFound;
    for (int y = top; y <= bottom && !reader.Exhausted(); y += kSeedRowStep) {
        ForgetBarsAbove(measured, y);
        for (int x = left; x <= right && !reader.Exhausted(); x += columnStep) {
            if (WithinAny(measured, x, y))
                continue;
            const Colour seed = reader.At(x, y);
            if (!IsFill(seed, kGreenBarColour))
                continue;
            measured.push_back(MeasureGreenBar(reader, x, y, seed));
            Sliders sliders;
            // A search cut short by its read limit may have measured short.
            if (!FindSlidersAround(reader, measured.back(), &sliders) || sliders.exactColours ||
                reader.Exhausted())
                continue;
            if (BarColumns(sliders.green) < kMinBarColumns) {
                outcome = PaletteSearch::BarsTooShort;
                continue;
            }
            *found = sliders;
            return PaletteSearch::Found;
        }
    }
    return outcome;
}

}  // namespace

void DetectPalette(int left, int top, int right, int bottom, bool painterAdjustChecked)
{
    Palette = PaletteRecord{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0};
    ForgetSliderValues();
    Anchors.clear();
    LastPaletteSearch = PaletteSearch::NotFound;
    PalettePickRect = ScreenRect{left, top, right, bottom};

    SearchFromProbe(left, top, right, bottom, painterAdjustChecked);
    if (!PaletteFound()) {
        Sliders sliders;
        LastPaletteSearch = SearchByTolerance(left, top, right, bottom, &sliders);
        if (LastPaletteSearch != PaletteSearch::Found)
            return;
        SetLinesFrom(sliders, painterAdjustChecked);
    }
    LastPaletteSearch = PaletteSearch::Found;
    // The anchors' reads: up each bar and along its top row to its start.
    RectangleReader reader(left, top, right, bottom);
    const int firstGreen = painterAdjustChecked ? Palette.green.left : Palette.green.left + 1;
    AnchorBars(reader, firstGreen, Palette.green.top - 4, Palette.red.top + 4,
               Palette.blue.top - 4);
}

ScreenPoint PaletteProbePoint(int left, int top, int right, int bottom)
{
    // The dividend is never negative for a normalised rectangle; the row is
    // halved by an arithmetic shift, which rounds toward the top where a
    // division would round toward zero.
    return ScreenPoint{left + (3 * (right - left)) / 4, (top + bottom) >> 1};
}

void ClearSliderLines()
{
    Palette.red = ScreenRect{0, 0, 0, 0};
    Palette.green = ScreenRect{0, 0, 0, 0};
    Palette.blue = ScreenRect{0, 0, 0, 0};
    ForgetSliderValues();
    Anchors.clear();
    LastPaletteSearch = PaletteSearch::NotFound;
}

bool BarsStillInPlace()
{
    if (!PaletteFound())
        return false;
    if (Anchors.empty() || !(Palette == AnchoredPalette))
        return true;
    const PixelBlock block = AnchorBlock();
    const int width = block.right - block.left;
    // Asked before every colour change of a copy: the buffer is kept.
    static std::vector<Colour> pixels;
    pixels.resize(static_cast<size_t>(width) * (block.bottom - block.top));
    if (!ReadScreenBlock(block.left, block.top, width, block.bottom - block.top, pixels.data()))
        return false;
    for (const Anchor& anchor : Anchors) {
        const size_t row = static_cast<size_t>(anchor.y - block.top);
        const Colour now = pixels[row * width + (anchor.x - block.left)];
        if (IsFill(now, anchor.bar) != anchor.fill)
            return false;
    }
    return true;
}

bool BarsCanBeWatched()
{
    return PaletteFound() && !Anchors.empty() && Palette == AnchoredPalette;
}

bool PaletteFound()
{
    return Palette.red.left != Palette.red.right && Palette.blue.left != Palette.blue.right &&
           Palette.green.left != Palette.green.right;
}

bool operator==(const PaletteRecord& a, const PaletteRecord& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.redScale == b.redScale &&
           a.greenScale == b.greenScale && a.blueScale == b.blueScale;
}
