/*
 * The stand-in painter against what Vellipa does to it: its bars, as drawn,
 * are found by the slider detection, and every channel byte clicked on the
 * measured lines selects the value the painter documents (exactly the byte
 * with the adjustment on). Then the drag rule, stroke by stroke, and the
 * presses the lossy mode drops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "app/painter_contract.h"
#include "painter_model.h"
#include "palette/palette.h"
#include "sample_picture.h"
#include "sim/sim_desktop.h"
#include "web_painter.h"

namespace {

using standin::PainterOptions;
using standin::PainterState;
using standin::Rect;
using standin::Stroke;

// Where the client area's top-left corner stands on the simulated screen.
const int kClientX = 37;
const int kClientY = 21;

Colour FromDib(std::uint32_t p)
{
    return MakeColour(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                      static_cast<int>(p & 0xFF));
}

// Puts the painter's client picture on a fresh simulated screen.
void ShowOnSimScreen(const PainterState& painter)
{
    const standin::PainterLayout& layout = painter.layout;
    std::vector<std::uint32_t> pixels;
    standin::RenderClient(painter,
                          standin::MakeSamplePicture(painter.options.sampleWidth,
                                                     painter.options.sampleHeight),
                          pixels);
    Sim().Reset(kClientX + layout.clientWidth + 50, kClientY + layout.clientHeight + 50, 0);
    for (int y = 0; y < layout.clientHeight; ++y)
        for (int x = 0; x < layout.clientWidth; ++x)
            Sim().SetPixel(kClientX + x, kClientY + y, FromDib(pixels[y * layout.clientWidth + x]));
}

void DetectOnSimScreen(const PainterState& painter, bool painterAdjust)
{
    const Rect& drag = painter.layout.paletteDrag;
    FreezeScreen(false);
    DetectPalette(kClientX + drag.left, kClientY + drag.top, kClientX + drag.right,
                  kClientY + drag.bottom, painterAdjust);
}

// What the painter's channel becomes when Vellipa clicks byte c on a line.
int ClickByte(PainterState& painter, const ScreenRect& line, ChannelScale scale, int channel, int c)
{
    const int offset = c * scale / 255;
    painter.channels[channel] = -1;
    standin::PressAt(painter, line.left + offset - kClientX, line.top - kClientY);
    return painter.channels[channel];
}

// The value the documented mapping gives without the adjustment, for the
// default 255-column bars.
int UnadjustedValue(int c)
{
    if (c == 0)
        return 0;
    return c <= 127 ? c - 1 : c;
}

TEST(StandinSliders, DetectedLinesReproduceEveryByteWithAdjustment)
{
    PainterState painter;
    standin::ResetPainter(painter, PainterOptions());
    ShowOnSimScreen(painter);
    for (bool adjust : {true, false}) {
        SCOPED_TRACE(adjust ? "with adjustment" : "without adjustment");
        DetectOnSimScreen(painter, adjust);
        ASSERT_TRUE(PaletteFound());
        const int barLeft = kClientX + painter.layout.bars[standin::kRed].left;
        EXPECT_EQ(Palette.green.left, adjust ? barLeft : barLeft - 1);
        EXPECT_EQ(Palette.redScale, adjust ? 255 : 257);
        const ScreenRect lines[3] = {Palette.red, Palette.green, Palette.blue};
        const ChannelScale scales[3] = {Palette.redScale, Palette.greenScale, Palette.blueScale};
        for (int channel = standin::kRed; channel <= standin::kBlue; ++channel) {
            for (int c = 0; c <= 255; ++c) {
                const int value = ClickByte(painter, lines[channel], scales[channel], channel, c);
                ASSERT_EQ(value, adjust ? c : UnadjustedValue(c))
                    << "channel " << channel << " byte " << c;
            }
        }
    }
}

TEST(StandinSliders, OtherBarWidthsAreFoundAndReachBothEnds)
{
    for (int width : {standin::kMinBarWidth, 9, 100, 256, standin::kMaxBarWidth}) {
        SCOPED_TRACE(width);
        PainterOptions options;
        options.barWidth = width;
        PainterState painter;
        standin::ResetPainter(painter, options);
        ShowOnSimScreen(painter);
        for (bool adjust : {true, false}) {
            DetectOnSimScreen(painter, adjust);
            ASSERT_TRUE(PaletteFound());
            EXPECT_EQ(Palette.blueScale, adjust ? width : width + 2);
            EXPECT_EQ(ClickByte(painter, Palette.blue, Palette.blueScale, standin::kBlue, 0), 0);
            EXPECT_EQ(ClickByte(painter, Palette.blue, Palette.blueScale, standin::kBlue, 255), 255);
        }
    }
}

TEST(StandinSliders, MappingRoundsAndClampsOutsideTheBar)
{
    EXPECT_EQ(standin::SliderValueAt(-2, 255), 0);
    EXPECT_EQ(standin::SliderValueAt(256, 255), 255);
    EXPECT_EQ(standin::SliderValueAt(1, 100), 3);    // 2.55 rounds up
    EXPECT_EQ(standin::SliderValueAt(50, 100), 128); // 127.5 rounds up
    EXPECT_EQ(standin::SliderValueAt(99, 100), 252);
    EXPECT_EQ(standin::SliderValueAt(100, 100), 255);
}

// A painter with its colour set through presses on its own bars.
PainterState PainterWithColour(bool paintRelease, int r, int g, int b, bool paintPath = false)
{
    PainterOptions options;
    options.paintReleasePixel = paintRelease;
    options.paintPath = paintPath;
    options.canvasWidth = 40;
    options.canvasHeight = 20;
    PainterState painter;
    standin::ResetPainter(painter, options);
    const int values[3] = {r, g, b};
    for (int channel = standin::kRed; channel <= standin::kBlue; ++channel) {
        const Rect& bar = painter.layout.bars[channel];
        standin::PressAt(painter, bar.left + values[channel], bar.top + 4);
    }
    return painter;
}

// Drags on the canvas between two canvas points and paints the stroke.
void Drag(PainterState& painter, int x0, int y0, int x1, int y1)
{
    const Rect& canvas = painter.layout.canvas;
    standin::PressAt(painter, canvas.left + x0, canvas.top + y0);
    Stroke stroke;
    ASSERT_TRUE(standin::ReleaseAt(painter, canvas.left + x1, canvas.top + y1, stroke));
    standin::PaintStroke(painter.canvas, 40, 20, stroke);
}

// A drag through canvas points: the press at the first, a move to each
// one between, the release at the last; paints every piece the painter
// gives.
void DragThrough(PainterState& painter, const std::vector<standin::CanvasPoint>& points)
{
    const Rect& canvas = painter.layout.canvas;
    standin::PressAt(painter, canvas.left + points.front().x, canvas.top + points.front().y);
    Stroke piece;
    for (size_t i = 1; i + 1 < points.size(); ++i)
        if (standin::MoveAt(painter, canvas.left + points[i].x, canvas.top + points[i].y, piece))
            standin::PaintStroke(painter.canvas, 40, 20, piece);
    ASSERT_TRUE(standin::ReleaseAt(painter, canvas.left + points.back().x,
                                   canvas.top + points.back().y, piece));
    standin::PaintStroke(painter.canvas, 40, 20, piece);
}

// The painted pixels of one canvas row, as a string: '#' painted, '.' white.
std::string Row(const PainterState& painter, int y)
{
    std::string row;
    for (int x = 0; x < 40; ++x)
        row += painter.canvas[y * 40 + x] == standin::kCanvasWhite ? '.' : '#';
    return row;
}

// A canvas row with columns first..last painted (first > last: none).
std::string Marks(int first, int last)
{
    std::string row(40, '.');
    for (int x = first; x <= last; ++x)
        row[x] = '#';
    return row;
}

TEST(StandinDrags, RowDragPaintsOrSkipsTheReleasePixel)
{
    for (bool paintRelease : {false, true}) {
        SCOPED_TRACE(paintRelease ? "end-including" : "end-excluding");
        PainterState painter = PainterWithColour(paintRelease, 10, 20, 30);
        Drag(painter, 2, 3, 7, 3);   // left to right
        Drag(painter, 7, 5, 2, 5);   // right to left: the release is column 2
        Drag(painter, 9, 8, 9, 8);   // press and release on one pixel
        Drag(painter, 0, 9, 39, 9);  // the whole row
        EXPECT_EQ(Row(painter, 3), paintRelease ? Marks(2, 7) : Marks(2, 6));
        EXPECT_EQ(Row(painter, 5), paintRelease ? Marks(2, 7) : Marks(3, 7));
        EXPECT_EQ(Row(painter, 8), Marks(9, 9));
        EXPECT_EQ(Row(painter, 9), paintRelease ? Marks(0, 39) : Marks(0, 38));
        EXPECT_EQ(Row(painter, 4), Marks(1, 0));
        EXPECT_EQ(painter.canvas[3 * 40 + 2], MakeColour(10, 20, 30));
    }
}

// Vellipa's stroke (press, a move to the release point, release) paints on
// a path painter what it paints on a straight one; other paths bend.
TEST(StandinDrags, PathPainterPaintsWhereThePointerWent)
{
    for (bool paintRelease : {false, true}) {
        SCOPED_TRACE(paintRelease ? "end-including" : "end-excluding");
        PainterState painter = PainterWithColour(paintRelease, 10, 20, 30, true);
        DragThrough(painter, {{2, 3}, {7, 3}, {7, 3}});
        DragThrough(painter, {{7, 5}, {2, 5}, {2, 5}});
        DragThrough(painter, {{9, 8}, {9, 8}});
        DragThrough(painter, {{9, 9}, {9, 9}, {9, 9}});
        // Along row 11 to column 6, down to row 13, back to column 3.
        DragThrough(painter, {{2, 11}, {6, 11}, {6, 13}, {3, 13}});
        // The moves, not the release point, make the line.
        DragThrough(painter, {{20, 15}, {30, 15}, {25, 15}});
        EXPECT_EQ(Row(painter, 3), paintRelease ? Marks(2, 7) : Marks(2, 6));
        EXPECT_EQ(Row(painter, 5), paintRelease ? Marks(2, 7) : Marks(3, 7));
        EXPECT_EQ(Row(painter, 8), Marks(9, 9));
        EXPECT_EQ(Row(painter, 9), Marks(9, 9));
        EXPECT_EQ(Row(painter, 11), Marks(2, 6));
        EXPECT_EQ(Row(painter, 12), Marks(6, 6));
        EXPECT_EQ(Row(painter, 13), paintRelease ? Marks(3, 6) : Marks(4, 6));
        EXPECT_EQ(Row(painter, 15), Marks(20, 30));
    }
    // Moves paint nothing without a drag, or on the straight-line painter.
    PainterState straight = PainterWithColour(false, 0, 0, 0);
    PainterState path = PainterWithColour(false, 0, 0, 0, true);
    Stroke piece;
    EXPECT_FALSE(standin::MoveAt(path, path.layout.canvas.left + 5, path.layout.canvas.top, piece));
    standin::PressAt(straight, straight.layout.canvas.left, straight.layout.canvas.top);
    EXPECT_FALSE(standin::MoveAt(straight, straight.layout.canvas.left + 5,
                                 straight.layout.canvas.top, piece));
}

TEST(StandinDrags, DragAcrossRowsIsAConnectedLine)
{
    PainterState painter = PainterWithColour(true, 0, 0, 0);
    Drag(painter, 1, 2, 13, 6);
    int painted = 0;
    for (Colour c : painter.canvas)
        painted += c != standin::kCanvasWhite ? 1 : 0;
    EXPECT_EQ(painted, 13);  // one pixel per column of the longer extent
    for (int y = 2; y <= 6; ++y)
        EXPECT_NE(Row(painter, y).find('#'), std::string::npos) << "row " << y;
    EXPECT_EQ(Row(painter, 2)[1], '#');
    EXPECT_EQ(Row(painter, 6)[13], '#');
}

TEST(StandinDrags, OnlyPressesOnTheCanvasStartADrag)
{
    PainterState painter = PainterWithColour(true, 5, 5, 5);
    const Rect& canvas = painter.layout.canvas;
    Stroke stroke;
    // A press beside the canvas, then a release on it.
    standin::PressAt(painter, canvas.left - 2, canvas.top + 3);
    EXPECT_FALSE(standin::ReleaseAt(painter, canvas.left + 5, canvas.top + 3, stroke));
    // A press on a bar does not start one either, and sets the channel.
    standin::PressAt(painter, painter.layout.bars[standin::kGreen].left + 200,
                     painter.layout.bars[standin::kGreen].top);
    EXPECT_EQ(painter.channels[standin::kGreen], 200);
    EXPECT_FALSE(standin::ReleaseAt(painter, canvas.left + 5, canvas.top + 3, stroke));
    // A drag takes the colour current at its press, and ends once.
    standin::PressAt(painter, canvas.left + 1, canvas.top + 1);
    standin::PressAt(painter, painter.layout.bars[standin::kRed].left + 99,
                     painter.layout.bars[standin::kRed].bottom);
    ASSERT_TRUE(standin::ReleaseAt(painter, canvas.left + 4, canvas.top + 1, stroke));
    EXPECT_EQ(stroke.colour, MakeColour(5, 200, 5));
    EXPECT_FALSE(standin::ReleaseAt(painter, canvas.left + 4, canvas.top + 1, stroke));
}

TEST(StandinDrags, StrokesLeavingTheCanvasAreClipped)
{
    PainterState painter = PainterWithColour(true, 1, 2, 3);
    Drag(painter, 35, 19, 60, 19);
    Drag(painter, 3, 0, -5, 0);
    Drag(painter, 20, 10, 20, 40);
    std::string lastRow = Marks(35, 39);
    lastRow[20] = '#';
    EXPECT_EQ(Row(painter, 19), lastRow);
    EXPECT_EQ(Row(painter, 0), Marks(0, 3));
    EXPECT_EQ(Row(painter, 15), Marks(20, 20));
}

TEST(StandinLossy, DroppedPressesSetNothingAndPaintNothing)
{
    PainterOptions options;
    options.dropEvery = 3;
    options.paintPath = true;
    options.canvasWidth = 40;
    options.canvasHeight = 20;
    PainterState painter;
    standin::ResetPainter(painter, options);
    const standin::PainterLayout& l = painter.layout;
    standin::PressAt(painter, l.bars[standin::kRed].left + 10, l.bars[standin::kRed].top);
    standin::PressAt(painter, l.bars[standin::kGreen].left + 20, l.bars[standin::kGreen].top);
    EXPECT_FALSE(painter.lastPressDropped);
    standin::PressAt(painter, l.bars[standin::kBlue].left + 30, l.bars[standin::kBlue].top);
    EXPECT_TRUE(painter.lastPressDropped);
    EXPECT_EQ(standin::CurrentColour(painter), MakeColour(10, 20, 0));
    DragThrough(painter, {{0, 0}, {5, 0}, {5, 0}});  // press 4
    EXPECT_FALSE(painter.lastPressDropped);
    // Press 6 comes while the drag of press 5 is on: neither paints, nor
    // do the moves and the release after it.
    standin::PressAt(painter, l.canvas.left, l.canvas.top + 1);
    standin::PressAt(painter, l.canvas.left, l.canvas.top + 2);
    EXPECT_TRUE(painter.lastPressDropped);
    Stroke piece;
    EXPECT_FALSE(standin::MoveAt(painter, l.canvas.left + 9, l.canvas.top + 2, piece));
    EXPECT_FALSE(standin::ReleaseAt(painter, l.canvas.left + 9, l.canvas.top + 2, piece));
    DragThrough(painter, {{0, 3}, {5, 3}, {5, 3}});  // press 7
    EXPECT_EQ(Row(painter, 0), Marks(0, 4));
    EXPECT_EQ(Row(painter, 1), Marks(1, 0));
    EXPECT_EQ(Row(painter, 2), Marks(1, 0));
    EXPECT_EQ(Row(painter, 3), Marks(0, 4));
    EXPECT_EQ(painter.pressesTaken, 7);
}

TEST(StandinLossy, SeedDropsOneOfTheFirstPresses)
{
    // SplitMix64's first outputs for seeds 0 and 1, modulo 100, plus 1.
    EXPECT_EQ(standin::SeededDropPress(0), 36);
    EXPECT_EQ(standin::SeededDropPress(1), 66);
    std::set<int> chosen;
    for (int seed = 0; seed < 40; ++seed) {
        PainterOptions options;
        options.dropSeed = seed;
        int dropped = 0;
        for (long long press = 1; press <= 1000; ++press)
            dropped += standin::DropsPress(options, press) ? 1 : 0;
        EXPECT_EQ(dropped, 1) << seed;
        const int press = standin::SeededDropPress(seed);
        EXPECT_TRUE(standin::DropsPress(options, press));
        EXPECT_LE(press, standin::kSeededDropWindow);
        chosen.insert(press);
    }
    EXPECT_GT(chosen.size(), 20u);
    // Beside --drop-every, the seed's press is dropped too.
    PainterOptions both;
    both.dropEvery = 50;
    both.dropSeed = 0;
    EXPECT_TRUE(standin::DropsPress(both, 36));
    EXPECT_TRUE(standin::DropsPress(both, 100));
    EXPECT_FALSE(standin::DropsPress(both, 37));
}

TEST(StandinRender, ClientShowsBarsSwatchSampleAndCanvas)
{
    PainterState painter = PainterWithColour(false, 90, 80, 70);
    Drag(painter, 0, 0, 3, 0);
    std::vector<Colour> sample =
        standin::MakeSamplePicture(painter.options.sampleWidth, painter.options.sampleHeight);
    std::vector<std::uint32_t> pixels;
    standin::RenderClient(painter, sample, pixels);
    const standin::PainterLayout& l = painter.layout;
    auto at = [&](int x, int y) { return FromDib(pixels[y * l.clientWidth + x]); };
    EXPECT_EQ(at(l.bars[standin::kRed].right, l.bars[standin::kRed].bottom), kRedBarColour);
    EXPECT_EQ(at(l.bars[standin::kGreen].left, l.bars[standin::kGreen].top), kGreenBarColour);
    EXPECT_EQ(at(l.bars[standin::kBlue].left, l.bars[standin::kBlue].bottom), kBlueBarColour);
    EXPECT_NE(at(l.bars[standin::kGreen].right + 1, l.bars[standin::kGreen].top), kGreenBarColour);
    EXPECT_EQ(at(l.swatch.left, l.swatch.top), MakeColour(90, 80, 70));
    EXPECT_EQ(at(l.sample.right, l.sample.bottom), sample.back());
    EXPECT_EQ(at(l.canvas.left + 2, l.canvas.top), MakeColour(90, 80, 70));
    EXPECT_EQ(at(l.canvas.left + 3, l.canvas.top), standin::kCanvasWhite);
}

// The web kind, 40 x 20 canvas unless told, black at start.
PainterState WebPainter(int zoom = 1, int displayScale = 100, int stabilise = 0, int width = 40)
{
    PainterOptions options;
    options.web = true;
    options.zoom = zoom;
    options.displayScale = displayScale;
    options.stabilise = stabilise;
    options.canvasWidth = width;
    options.canvasHeight = 20;
    PainterState painter;
    standin::ResetPainter(painter, options);
    return painter;
}

// A press at box column k, box row `row`, of a channel's box.
void PressBox(PainterState& painter, int channel, int column, int row = 6)
{
    const Rect& box = painter.layout.bars[channel];
    standin::PressAt(painter, box.left + column, box.top + row);
}

TEST(StandinWeb, SliderStepsOfFiveFromTheHitAreaOnly)
{
    PainterState painter = WebPainter();
    const int columns[] = {-6, -1, 0, 9, 49, 50, 53};
    const int values[] = {0, 0, 5, 50, 250, 255, 255};
    for (int i = 0; i < 7; ++i) {
        PressBox(painter, standin::kBlue, 20);
        PressBox(painter, standin::kBlue, columns[i], i % 2 == 0 ? 0 : 12);
        EXPECT_EQ(painter.channels[standin::kBlue], values[i]) << "column " << columns[i];
    }
    // Beside the hit area, on the rings' rows and on the alpha box: nothing.
    PressBox(painter, standin::kRed, 20);
    for (int column : {-7, 54})
        PressBox(painter, standin::kRed, column);
    PressBox(painter, standin::kRed, 30, -1);
    PressBox(painter, standin::kRed, 30, 13);
    standin::PressAt(painter, painter.layout.alphaBar.left + 3, painter.layout.alphaBar.top + 3);
    EXPECT_EQ(painter.channels[standin::kRed], 105);
}

TEST(StandinWeb, SliderDragFollowsTheColumnsUntilRelease)
{
    PainterState painter = WebPainter();
    const Rect& green = painter.layout.bars[standin::kGreen];
    Stroke none;
    PressBox(painter, standin::kGreen, 10);
    EXPECT_FALSE(standin::MoveAt(painter, green.left + 20, green.top + 40, none));  // far below
    EXPECT_EQ(painter.channels[standin::kGreen], 105);
    standin::MoveAt(painter, green.left + 54, green.top, none);  // past the hit area: kept
    EXPECT_EQ(painter.channels[standin::kGreen], 105);
    standin::MoveAt(painter, green.left - 6, green.top, none);
    EXPECT_EQ(painter.channels[standin::kGreen], 0);
    EXPECT_FALSE(standin::ReleaseAt(painter, green.left - 6, green.top, none));
    standin::MoveAt(painter, green.left + 30, green.top, none);
    EXPECT_EQ(standin::CurrentColour(painter), MakeColour(0, 0, 0));

    // The chips set all three channels.
    standin::PressAt(painter, painter.layout.chips[1].right, painter.layout.chips[1].bottom);
    EXPECT_EQ(standin::CurrentColour(painter), MakeColour(255, 255, 255));
    standin::PressAt(painter, painter.layout.chips[0].left, painter.layout.chips[0].top);
    EXPECT_EQ(standin::CurrentColour(painter), MakeColour(0, 0, 0));
}

TEST(StandinWeb, PenPaintsADotThenLinesBackToTheLastPoint)
{
    PainterState painter = WebPainter();
    PressBox(painter, standin::kRed, 50);
    const Rect& canvas = painter.layout.canvas;
    Stroke piece;
    standin::PressAt(painter, canvas.left + 3, canvas.top + 2);
    ASSERT_TRUE(standin::PressDot(painter, piece));
    standin::PaintStroke(painter.canvas, 40, 20, piece);
    EXPECT_EQ(Row(painter, 2), Marks(3, 3));
    for (int x : {8, 8, 12}) {
        if (standin::MoveAt(painter, canvas.left + x, canvas.top + 2, piece))
            standin::PaintStroke(painter.canvas, 40, 20, piece);
    }
    ASSERT_TRUE(standin::MoveAt(painter, canvas.left + 2, canvas.top + 12, piece));
    standin::PaintStroke(painter.canvas, 40, 20, piece);
    const std::vector<Colour> beforeRelease = painter.canvas;
    ASSERT_TRUE(standin::ReleaseAt(painter, canvas.left + 30, canvas.top + 12, piece));
    standin::PaintStroke(painter.canvas, 40, 20, piece);
    EXPECT_EQ(painter.canvas, beforeRelease);
    EXPECT_EQ(Row(painter, 2), Marks(3, 12));
    EXPECT_EQ(Row(painter, 12), Marks(2, 2));
    int painted = 0;
    for (Colour c : painter.canvas)
        painted += c == MakeColour(255, 0, 0) ? 1 : 0;
    EXPECT_EQ(painted, 10 + 10);  // the row, then a diagonal of 11 sharing (12, 2)
    // A press elsewhere paints no dot.
    PressBox(painter, standin::kRed, 3);
    EXPECT_FALSE(standin::PressDot(painter, piece));
}

TEST(StandinWeb, CursorMarkIsXoredOnTheScreenOnly)
{
    PainterState painter = WebPainter();
    const standin::PainterLayout& l = painter.layout;
    const std::vector<Colour> sample = standin::MakeSamplePicture(64, 48);
    std::vector<std::uint32_t> pixels;
    auto at = [&](int x, int y) { return standin::DibColour(pixels[y * l.clientWidth + x]); };
    auto marked = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                count += at(x, y) == MakeColour(128, 0, 0) ? 1 : 0;
        return count;
    };
    Stroke none;
    standin::MoveAt(painter, l.canvas.left + 10, l.canvas.top + 5, none);
    standin::RenderClient(painter, sample, pixels);
    EXPECT_EQ(marked(l.canvas.left + 9, l.canvas.top + 4, l.canvas.left + 10, l.canvas.top + 5), 4);
    EXPECT_EQ(marked(l.canvas.left, l.canvas.top, l.canvas.right, l.canvas.bottom), 4);
    // At the canvas's corner it is clipped to one pixel; the frame stays.
    standin::MoveAt(painter, l.canvas.left, l.canvas.top, none);
    standin::RenderClient(painter, sample, pixels);
    EXPECT_EQ(marked(l.canvas.left - 1, l.canvas.top - 1, l.canvas.right, l.canvas.bottom), 1);
    EXPECT_EQ(at(l.canvas.left - 1, l.canvas.top - 1), MakeColour(0x60, 0x60, 0x60));
    // Over paint it XORs that colour; the canvas never holds it.
    standin::PressAt(painter, l.canvas.left + 20, l.canvas.top + 10);
    ASSERT_TRUE(standin::PressDot(painter, none));
    standin::PaintStroke(painter.canvas, 40, 20, none);
    standin::MoveAt(painter, l.canvas.left + 20, l.canvas.top + 10, none);
    standin::RenderClient(painter, sample, pixels);
    EXPECT_EQ(at(l.canvas.left + 20, l.canvas.top + 10), MakeColour(127, 255, 255));
    EXPECT_EQ(painter.canvas[10 * 40 + 20], MakeColour(0, 0, 0));
    EXPECT_EQ(painter.canvas[10 * 40 + 19], standin::kCanvasWhite);
    // A release or a move off the canvas takes it away.
    standin::ReleaseAt(painter, l.canvas.left + 20, l.canvas.top + 10, none);
    standin::RenderClient(painter, sample, pixels);
    EXPECT_EQ(at(l.canvas.left + 19, l.canvas.top + 9), standin::kCanvasWhite);
    standin::MoveAt(painter, l.canvas.left + 5, l.canvas.top + 5, none);
    standin::MoveAt(painter, l.canvas.left - 1, l.canvas.top + 5, none);
    standin::RenderClient(painter, sample, pixels);
    EXPECT_EQ(marked(l.canvas.left, l.canvas.top, l.canvas.right, l.canvas.bottom), 0);
}

// Zoom 2 on a 40 x 20 canvas: the view's centre (20, 10) at the box's
// centre, each canvas pixel a 2 x 2 block from the box's first column.
TEST(StandinWeb, ZoomShowsBlocksAroundTheViewCentre)
{
    PainterState painter = WebPainter(2);
    const Rect& box = painter.layout.canvas;
    Stroke dot;
    for (int corner : {0, 1}) {
        standin::PressAt(painter, box.left + corner, box.top + corner);
        ASSERT_TRUE(standin::PressDot(painter, dot));
        EXPECT_EQ(dot.from.x, 10) << corner;
        EXPECT_EQ(dot.from.y, 5) << corner;
    }
    standin::PressAt(painter, box.left + 21, box.top + 10);
    ASSERT_TRUE(standin::PressDot(painter, dot));
    EXPECT_EQ(dot.from.x, 20);
    EXPECT_EQ(dot.from.y, 10);
    standin::PaintStroke(painter.canvas, 40, 20, dot);
    EXPECT_EQ(Row(painter, 10), Marks(20, 20));

    std::vector<std::uint32_t> pixels;
    standin::RenderClient(painter, standin::MakeSamplePicture(64, 48), pixels);
    auto at = [&](int x, int y) { return standin::DibColour(pixels[y * painter.layout.clientWidth + x]); };
    for (int y = 9; y <= 12; ++y)
        for (int x = 19; x <= 22; ++x)
            EXPECT_EQ(at(box.left + x, box.top + y) == standin::kCanvasWhite,
                      x < 20 || x > 21 || y < 10 || y > 11)
                << x << "," << y;
}

// Screen pixel s shows page pixel floor(s * 100 / P), everywhere.
TEST(StandinWeb, DisplayScaleRepeatsPagePixelsNearestNeighbour)
{
    const std::vector<int> at125 = {0, 0, 1, 2, 3, 4, 4, 5};
    const std::vector<int> at150 = {0, 0, 1, 2, 2, 3, 4, 4};
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(standin::PageOfScreen(s, 125), at125[s]) << s;
        EXPECT_EQ(standin::PageOfScreen(s, 150), at150[s]) << s;
    }
    const std::vector<Colour> sample = standin::MakeSamplePicture(64, 48);
    std::vector<std::uint32_t> page;
    PainterState plain = WebPainter(2);
    standin::RenderClient(plain, sample, page);
    const int pageWidth = plain.layout.clientWidth, pageHeight = plain.layout.clientHeight;
    for (int percent : {125, 150}) {
        PainterState scaled = WebPainter(2, percent);
        std::vector<std::uint32_t> screen;
        standin::RenderClient(scaled, sample, screen);
        const int width = (pageWidth * percent + 50) / 100, height = (pageHeight * percent + 50) / 100;
        ASSERT_EQ(screen.size(), static_cast<size_t>(width) * height) << percent;
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                wrong += screen[y * width + x] !=
                         page[std::min(y * 100 / percent, pageHeight - 1) * pageWidth +
                              std::min(x * 100 / percent, pageWidth - 1)];
        EXPECT_EQ(wrong, 0) << percent;
    }
}

// At 125 % screen column 282 is page column 225.6, the box's first (225)
// plus 0.6. A 41-column canvas at zoom 2 shows canvas column
// floor((2 (x - 225) + 39) / 4): 9 for the press, floored to 225; 10 for
// the move there, which keeps the fraction.
TEST(StandinWeb, DisplayScaleFloorsPressesButNotMoves)
{
    PainterState painter = WebPainter(2, 125, 0, 41);
    ASSERT_EQ(painter.layout.canvas.left, 225);
    Stroke piece;
    standin::PressAt(painter, 282, 50);
    ASSERT_TRUE(standin::PressDot(painter, piece));
    EXPECT_EQ(piece.from.x, 9);
    EXPECT_EQ(piece.from.y, 10);
    ASSERT_TRUE(standin::MoveAt(painter, 282, 50, piece));
    EXPECT_EQ(piece.from.x, 10);
    EXPECT_EQ(piece.to.x, 9);
    EXPECT_EQ(piece.from.y, 10);
    // A slider press takes the floored column too: screen 193 is page 154.4,
    // red box column 4.
    standin::PressAt(painter, 193, 45);
    EXPECT_EQ(painter.channels[standin::kRed], 25);
}

// k = 0.8: a move to the run's end paints a fifth of the way; moves held
// there close in, s = 30 - 24 * 0.8^n, and never reach it.
TEST(StandinWeb, StabiliserFallsShortThenClosesIn)
{
    PainterState painter = WebPainter(1, 100, 80);
    const Rect& box = painter.layout.canvas;
    Stroke piece;
    standin::PressAt(painter, box.left, box.top + 5);
    ASSERT_TRUE(standin::MoveAt(painter, box.left + 30, box.top + 5, piece));
    standin::PaintStroke(painter.canvas, 40, 20, piece);
    EXPECT_EQ(Row(painter, 5), Marks(0, 6));
    for (int move = 2; move <= 10; ++move)
        if (standin::MoveAt(painter, box.left + 30, box.top + 5, piece))
            standin::PaintStroke(painter.canvas, 40, 20, piece);
    EXPECT_EQ(Row(painter, 5), Marks(0, 27));

    // Zoomed, k is 0.64: from canvas 10 towards 30, 17.2.
    PainterState zoomed = WebPainter(2, 100, 80);
    standin::PressAt(zoomed, box.left, box.top + 10);
    ASSERT_TRUE(standin::MoveAt(zoomed, box.left + 40, box.top + 10, piece));
    EXPECT_EQ(piece.from.x, 17);
    EXPECT_EQ(piece.to.x, 10);
}

// Red full, green 0, blue 125, as the screen shows them.
TEST(StandinWeb, BoxesShowFillDarkColumnAndLabelUnderTheOverlay)
{
    const int values[] = {5, 10, 250};  // the rounding, at both ends
    const int columns[] = {1, 2, 48};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(standin::WebFillColumns(values[i]), columns[i]) << values[i];

    PainterState painter = WebPainter();
    PressBox(painter, standin::kRed, 50);
    PressBox(painter, standin::kBlue, 24);
    std::vector<std::uint32_t> pixels;
    standin::RenderClient(painter, standin::MakeSamplePicture(64, 48), pixels);
    const standin::PainterLayout& l = painter.layout;
    auto at = [&](int channel, int column, int row) {
        const Rect& box = l.bars[channel];
        return standin::DibColour(pixels[(box.top + row) * l.clientWidth + box.left + column]);
    };
    using standin::OverlaidColour;
    const Colour background = OverlaidColour(MakeColour(221, 221, 255));
    EXPECT_EQ(at(standin::kRed, 46, 0), MakeColour(250, 151, 151));
    EXPECT_EQ(at(standin::kRed, 47, 12), MakeColour(175, 106, 106));  // (174,104,104) lifted
    EXPECT_EQ(at(standin::kGreen, 0, 12), MakeColour(92, 170, 42));  // the only fill column
    EXPECT_EQ(at(standin::kGreen, 1, 0), background);
    EXPECT_EQ(at(standin::kBlue, 22, 12), MakeColour(129, 129, 255));
    EXPECT_EQ(at(standin::kBlue, 23, 0), MakeColour(91, 91, 179));  // (89,89,178) lifted
    EXPECT_EQ(at(standin::kBlue, 24, 0), background);
    // The ring: lifted inside the hit area's rows, black above and below;
    // the page is lifted by less than one.
    EXPECT_EQ(at(standin::kRed, -1, 6), MakeColour(3, 3, 3));
    EXPECT_EQ(at(standin::kRed, 48, 0), MakeColour(3, 3, 3));
    EXPECT_EQ(at(standin::kRed, 10, -1), MakeColour(0, 0, 0));
    EXPECT_EQ(at(standin::kRed, -6, 6), standin::kWebPage);

    // "R255": full ink in the label colour, lifted, and blends at its edges.
    const Colour ink = OverlaidColour(MakeColour(119, 51, 51));
    int full = 0, partial = 0;
    for (int row = 0; row < 13; ++row) {
        for (int column = 0; column < 48; ++column) {
            const Colour c = at(standin::kRed, column, row);
            const bool label = c != MakeColour(250, 151, 151) && c != at(standin::kRed, 47, 0);
            EXPECT_TRUE(!label || (row >= 2 && row <= 10 && column >= 2 && column <= 29))
                << column << "," << row;
            full += c == ink ? 1 : 0;
            partial += label && c != ink ? 1 : 0;
        }
    }
    EXPECT_GT(full, 40);
    EXPECT_GT(partial, 10);

    // Where the detection probes: the dark drag's on the dark column of a
    // full bar, the label drag's on the green label's ink.
    auto probe = [&](const Rect& drag) {
        const int x = drag.left + (3 * (drag.right - drag.left)) / 4;
        const int y = (drag.top + drag.bottom) >> 1;
        return standin::DibColour(pixels[y * l.clientWidth + x]);
    };
    EXPECT_EQ(probe(l.paletteDragLabel), ink);
    PressBox(painter, standin::kGreen, 50);
    standin::RenderClient(painter, standin::MakeSamplePicture(64, 48), pixels);
    EXPECT_EQ(probe(l.paletteDragDark), MakeColour(92, 170, 42));
    EXPECT_EQ(probe(l.paletteDrag), MakeColour(131, 242, 58));
}

}  // namespace
