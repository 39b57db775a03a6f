/*
 * Slider detection on a simulated screen: the worked example, every way a
 * search can stop short, bars reaching the rectangle's edges, and the reads
 * it makes (the frozen snapshot only, never outside the rectangle), also
 * when the live screen shows the overlay's label over the bars. Then the
 * web painter's sliders, found wherever the probe falls, too short while
 * black, and watched for a page that scrolls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/painter_contract.h"
#include "palette/palette.h"
#include "sim/sim_desktop.h"

namespace {

const Colour kBackground = 0x00C0C0C0u;

// The overlay freezes the screen before every pick; the detection reads
// what was frozen. The log then holds the detection's reads only.
void Detect(int left, int top, int right, int bottom, bool painterAdjust)
{
    FreezeScreen(false);
    Sim().ClearLog();
    DetectPalette(left, top, right, bottom, painterAdjust);
}

// The bars of the worked example in the colours given, moved by (dx, dy).
void ShowBars(Colour red, Colour green, Colour blue, int dx = 0, int dy = 0)
{
    Sim().Reset(640, 480, kBackground);
    Sim().FillRect(150 + dx, 210 + dy, 349 + dx, 219 + dy, red);
    Sim().FillRect(150 + dx, 225 + dy, 349 + dx, 234 + dy, green);
    Sim().FillRect(150 + dx, 240 + dy, 349 + dx, 249 + dy, blue);
}

// The painter of the worked example: three bars over columns 150 to 349,
// red in rows 210-219, green in 225-234 and blue in 240-249.
void ShowExamplePainter()
{
    ShowBars(kRedBarColour, kGreenBarColour, kBlueBarColour);
}

void ExpectLine(const ScreenRect& line, int x0, int y, int x1)
{
    EXPECT_EQ(line.left, x0);
    EXPECT_EQ(line.top, y);
    EXPECT_EQ(line.right, x1);
    EXPECT_EQ(line.bottom, y);
}

void ExpectCleared(const ScreenRect& line) { ExpectLine(line, 0, 0, 0); }

void ExpectScales(int scale)
{
    EXPECT_EQ(Palette.redScale, scale);
    EXPECT_EQ(Palette.greenScale, scale);
    EXPECT_EQ(Palette.blueScale, scale);
}

// Fills the Palette with values a failed detection must not leave behind.
void SpoilPalette()
{
    Palette = PaletteRecord{{1, 2, 3, 2}, {4, 5, 6, 5}, {7, 8, 9, 8}, 10, 11, 12};
}

// Every pixel read the detection made, checked to lie inside the rectangle.
int ReadsInside(int left, int top, int right, int bottom)
{
    int reads = 0;
    for (const std::string& line : Sim().Log()) {
        int x = 0, y = 0;
        EXPECT_EQ(std::sscanf(line.c_str(), "GetSnapshotPixel(%d,%d)", &x, &y), 2) << line;
        EXPECT_TRUE(x >= left && x <= right && y >= top && y <= bottom) << line;
        ++reads;
    }
    return reads;
}

TEST(DetectPalette, WorkedExampleWithoutAndWithPainterAdjust)
{
    ShowExamplePainter();
    Detect(100, 200, 399, 259, false);
    ExpectLine(Palette.green, 149, 229, 350);
    ExpectLine(Palette.red, 149, 215, 350);
    ExpectLine(Palette.blue, 149, 244, 350);
    ExpectScales(202);
    EXPECT_TRUE(PaletteFound());
    // Only the snapshot is read, within the rectangle, and no more than the
    // column and row walks need.
    const int reads = ReadsInside(100, 200, 399, 259);
    EXPECT_LE(reads, (229 - 200) * 2 + (259 - 229) + (399 - 100 + 2));
    EXPECT_EQ(Sim().SourcePixelReads(), 0);

    Detect(100, 200, 399, 259, true);
    ExpectLine(Palette.green, 150, 229, 349);
    ExpectLine(Palette.red, 150, 215, 349);
    ExpectLine(Palette.blue, 150, 244, 349);
    ExpectScales(200);
    EXPECT_TRUE(PaletteFound());
}

// A drag that ends near the screen's right edge: the overlay's last frame
// flips the label (black text in an opaque white box) left of the cursor,
// over the rectangle's bottom rows and the blue bar, and inverts the
// rectangle's border. Only the live screen shows them.
TEST(DetectPalette, ReadsTheFrozenImageNotTheOverlaysMarksOnTheLiveScreen)
{
    ShowExamplePainter();
    FreezeScreen(false);
    Sim().FillRect(230, 238, 387, 259, 0x00FFFFFFu);
    for (int x = 236; x < 380; x += 3)
        Sim().FillRect(x, 242, x, 255, 0x00000000u);
    for (int x = 100; x <= 399; ++x) {
        Sim().SetPixel(x, 200, ~Sim().Pixel(x, 200) & 0x00FFFFFFu);
        Sim().SetPixel(x, 259, ~Sim().Pixel(x, 259) & 0x00FFFFFFu);
    }
    Sim().ClearLog();
    DetectPalette(100, 200, 399, 259, false);
    ExpectLine(Palette.blue, 149, 244, 350);
    EXPECT_TRUE(PaletteFound());
    ReadsInside(100, 200, 399, 259);

    // The same marks in the image itself do hide the blue bar.
    Detect(100, 200, 399, 259, false);
    ExpectCleared(Palette.blue);
    EXPECT_FALSE(PaletteFound());
}

TEST(DetectPalette, SearchesThatFindNoGreenEdgeLeaveEverythingZero)
{
    ShowExamplePainter();
    struct Case {
        const char* what;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {"one row tall", 100, 229, 399, 229},
        {"two rows tall", 100, 229, 399, 230},
        {"probe point off the green", 100, 200, 399, 280},   // mid 240: blue
        {"probe column off the bars", 300, 200, 500, 259},   // px 450
        {"green from mid up to top + 1", 100, 224, 399, 234},
        {"green reaching row top", 100, 226, 399, 232},
    };
    for (const Case& c : cases) {
        SpoilPalette();
        Detect(c.left, c.top, c.right, c.bottom, false);
        SCOPED_TRACE(c.what);
        ExpectCleared(Palette.red);
        ExpectCleared(Palette.green);
        ExpectCleared(Palette.blue);
        ExpectScales(0);
        EXPECT_FALSE(PaletteFound());
    }
}

TEST(DetectPalette, ProbeRowIsTheMiddleRoundedTowardTheTop)
{
    ShowExamplePainter();
    Sim().Freeze(false);
    // Rows 200 + 251 halve to 225, the green bar's top row; 200 + 269 to
    // 234, its bottom row: one row off either way misses the bar.
    DetectPalette(100, 200, 399, 251, false);
    ExpectLine(Palette.green, 149, 229, 350);
    DetectPalette(100, 200, 399, 269, false);
    ExpectLine(Palette.green, 149, 229, 350);
    EXPECT_TRUE(PaletteFound());

    // Above the origin, halving rounds toward the top, not toward zero.
    EXPECT_EQ(PaletteProbePoint(-20, -11, 19, 4).y, -4);
    EXPECT_EQ(PaletteProbePoint(-20, -11, 19, 4).x, 9);
    EXPECT_EQ(PaletteProbePoint(-40, -30, -1, -29).y, -30);
    EXPECT_EQ(PaletteProbePoint(-40, -30, -1, -29).x, -11);
}

TEST(DetectPalette, GreenTopMustLieTwoRowsBelowTheRectangleTop)
{
    ShowExamplePainter();
    // Rectangle top 223: the walk stops on row 224, inside; green is found
    // (and red is not, rows 210-219 being above the rectangle).
    Detect(100, 223, 399, 235, false);
    ExpectLine(Palette.green, 149, 229, 350);
    ExpectCleared(Palette.red);
    // Rectangle top 224: row 224 is the top row and is never read.
    Detect(100, 224, 399, 234, false);
    ExpectCleared(Palette.green);
}

TEST(DetectPalette, MissingRedKeepsGreenOnlyAndMissingBlueKeepsGreenAndRed)
{
    ShowExamplePainter();
    Sim().FillRect(150, 210, 349, 219, kBackground);
    SpoilPalette();
    Detect(100, 200, 399, 259, false);
    ExpectLine(Palette.green, 149, 229, 350);
    ExpectCleared(Palette.red);
    ExpectCleared(Palette.blue);
    ExpectScales(0);
    EXPECT_FALSE(PaletteFound());

    ShowExamplePainter();
    Sim().FillRect(150, 240, 349, 249, kBackground);
    SpoilPalette();
    Detect(100, 200, 399, 259, false);
    ExpectLine(Palette.green, 149, 229, 350);
    ExpectLine(Palette.red, 149, 215, 350);
    ExpectCleared(Palette.blue);
    ExpectScales(0);
    EXPECT_FALSE(PaletteFound());

    // Red whose bottom row is the rectangle's top row, and blue whose top
    // row is its bottom row, are not seen; one row further in they are.
    ShowExamplePainter();
    Detect(100, 219, 399, 240, false);
    ExpectCleared(Palette.red);
    Detect(100, 218, 399, 240, false);
    ExpectLine(Palette.red, 149, 215, 350);
    ExpectCleared(Palette.blue);
    Detect(100, 218, 399, 241, false);
    ExpectLine(Palette.blue, 149, 244, 350);
    EXPECT_TRUE(PaletteFound());
}

TEST(DetectPalette, BarsReachingTheRectangleSidesEndOneColumnOutside)
{
    ShowExamplePainter();
    Detect(150, 200, 349, 259, false);
    ExpectLine(Palette.green, 149, 229, 350);
    ExpectScales(202);
    EXPECT_GT(ReadsInside(150, 200, 349, 259), 0);

    Detect(200, 200, 300, 259, false);
    ExpectLine(Palette.green, 199, 229, 301);
    ExpectLine(Palette.blue, 199, 244, 301);
    ExpectScales(103);
    ReadsInside(200, 200, 300, 259);

    Detect(200, 200, 300, 259, true);
    ExpectLine(Palette.green, 200, 229, 300);
    ExpectLine(Palette.red, 200, 215, 300);
    ExpectScales(101);
}

TEST(DetectPalette, OneColumnGreenUnderPainterAdjustIsFilledButNotFound)
{
    Sim().Reset(100, 100, kBackground);
    Sim().FillRect(40, 10, 40, 19, kRedBarColour);
    Sim().FillRect(40, 25, 40, 34, kGreenBarColour);
    Sim().FillRect(40, 40, 40, 49, kBlueBarColour);
    Detect(40, 0, 40, 59, true);
    ExpectLine(Palette.green, 40, 29, 40);
    ExpectLine(Palette.red, 40, 15, 40);
    ExpectLine(Palette.blue, 40, 44, 40);
    ExpectScales(1);
    EXPECT_FALSE(PaletteFound());

    Detect(40, 0, 40, 59, false);
    ExpectScales(3);
    EXPECT_TRUE(PaletteFound());
}

TEST(DetectPalette, StrayRedPixelEndsTheRedSearch)
{
    ShowExamplePainter();
    Sim().SetPixel(324, 222, kRedBarColour);
    Detect(100, 200, 399, 259, false);
    ExpectLine(Palette.red, 149, 218, 350);
}

TEST(DetectPalette, WideBarsGiveScalesAboveTwoHundredFiftyFive)
{
    Sim().Reset(800, 100, kBackground);
    Sim().FillRect(10, 10, 709, 19, kRedBarColour);
    Sim().FillRect(10, 25, 709, 34, kGreenBarColour);
    Sim().FillRect(10, 40, 709, 49, kBlueBarColour);
    Detect(0, 0, 799, 59, true);
    ExpectLine(Palette.green, 10, 29, 709);
    ExpectScales(700);
    EXPECT_TRUE(PaletteFound());
}

TEST(ClearSliderLines, ClearsTheLinesAndKeepsTheScales)
{
    ShowExamplePainter();
    Detect(100, 200, 399, 259, false);
    ASSERT_TRUE(PaletteFound());
    ClearSliderLines();
    ExpectCleared(Palette.red);
    ExpectCleared(Palette.green);
    ExpectCleared(Palette.blue);
    ExpectScales(202);
    EXPECT_FALSE(PaletteFound());
    ClearSliderLines();
    ExpectCleared(Palette.green);
}

// Every channel moved by `by` toward the middle of its range.
Colour MovedToMiddle(Colour c, int by)
{
    const auto move = [by](int channel) { return channel < 128 ? channel + by : channel - by; };
    return MakeColour(move(RedOf(c)), move(GreenOf(c)), move(BlueOf(c)));
}

// Seven steps off in every channel is too far; six is within the tolerance.
TEST(DetectPalette, BarsWithinTheToleranceGiveTheProbesLines)
{
    const auto showBarsOffBy = [](int by) {
        ShowBars(MovedToMiddle(kRedBarColour, by), MovedToMiddle(kGreenBarColour, by),
                 MovedToMiddle(kBlueBarColour, by));
    };
    showBarsOffBy(7);
    Detect(100, 200, 399, 259, false);
    EXPECT_EQ(LastPaletteSearch, PaletteSearch::NotFound);

    showBarsOffBy(6);
    Detect(100, 200, 399, 259, false);
    EXPECT_EQ(LastPaletteSearch, PaletteSearch::Found);
    ExpectLine(Palette.green, 149, 229, 350);
    ExpectLine(Palette.red, 149, 215, 350);
    ExpectLine(Palette.blue, 149, 244, 350);
    ExpectScales(202);
    ReadsInside(100, 200, 399, 259);
}

// The web painter in a browser: its red, green and blue sliders are boxes
// of 48 x 13 pixels with a black ring, 16 rows apart, the fill showing the
// current value from the box's first column, its last column darker, a
// label over it, and a white layer of opacity 3/255 over each slider.
const Colour kPageBackground = 0x00F0F0F0u;
const int kWebBoxLeft = 100;
const int kWebRedTop = 60;

int ChannelThroughOverlay(int channel)
{
    return static_cast<int>(std::lround(channel + (255 - channel) * 3 / 255.0));
}

Colour ThroughOverlay(Colour c)
{
    return MakeColour(ChannelThroughOverlay(RedOf(c)), ChannelThroughOverlay(GreenOf(c)),
                      ChannelThroughOverlay(BlueOf(c)));
}

void DrawWebSlider(int x, int y, Colour bar, int value)
{
    Sim().FillRect(x - 1, y - 1, x + 48, y + 13, 0);
    Sim().FillRect(x, y, x + 47, y + 12, MakeColour(221, 221, 255));
    const double columns = std::min(std::max(value * 49 / 255.0, 1.0), 48.0);
    const int fill = static_cast<int>(std::lround(columns));
    const auto darker = [](int channel) { return channel * 179 / 256; };
    Sim().FillRect(x, y, x + fill - 2, y + 12, bar);
    Sim().FillRect(x + fill - 1, y, x + fill - 1, y + 12,
                   MakeColour(darker(RedOf(bar)), darker(GreenOf(bar)), darker(BlueOf(bar))));
    // "R255", "G0": a crude block as wide as the digits.
    const int labelRight = value >= 100 ? 32 : value >= 10 ? 26 : 20;
    Sim().FillRect(x + 2, y + 2, x + labelRight, y + 10, MakeColour(119, 51, 51));
    for (int row = y; row <= y + 12; ++row)
        for (int column = x - 6; column <= x + 53; ++column)
            Sim().SetPixel(column, row, ThroughOverlay(Sim().Pixel(column, row)));
}

// All three sliders at one value; the page scrolled by (dx, dy).
void ShowWebPainter(int value, int dx = 0, int dy = 0, int width = 640, int height = 480)
{
    Sim().Reset(width, height, kPageBackground);
    DrawWebSlider(kWebBoxLeft + dx, kWebRedTop + dy, kRedBarColour, value);
    DrawWebSlider(kWebBoxLeft + dx, kWebRedTop + 16 + dy, kGreenBarColour, value);
    DrawWebSlider(kWebBoxLeft + dx, kWebRedTop + 32 + dy, kBlueBarColour, value);
}

// At 255 the fill's columns of bar colour are 100 to 146 (147 is darker).
void ExpectWebPainterLines()
{
    ExpectLine(Palette.red, 99, 68, 147);
    ExpectLine(Palette.green, 99, 80, 147);
    ExpectLine(Palette.blue, 99, 96, 147);
    ExpectScales(49);
    EXPECT_TRUE(PaletteFound());
    EXPECT_EQ(LastPaletteSearch, PaletteSearch::Found);
}

TEST(DetectPalette, WebPainterSlidersAreFoundWhereverTheProbeFalls)
{
    ShowWebPainter(255);
    struct Case {
        const char* what;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {"three-quarter column on the darker column", 90, 50, 166, 110},  // px 147
        {"three-quarter column through the label", 60, 50, 150, 110},     // (127, 80)
        {"middle row through the label", 90, 55, 157, 113},               // (140, 84)
        {"the whole screen", 0, 0, 639, 479},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Detect(c.left, c.top, c.right, c.bottom, false);
        ExpectWebPainterLines();
        ReadsInside(c.left, c.top, c.right, c.bottom);
    }
    Detect(60, 50, 150, 110, true);
    ExpectLine(Palette.green, 100, 80, 146);
    ExpectLine(Palette.red, 100, 68, 146);
    ExpectScales(47);

    // On a large desktop the whole-screen search reads a sparser grid and
    // stays within its bound.
    ShowWebPainter(255, 2300, 1300, 2560, 1440);
    Detect(0, 0, 2559, 1439, false);
    EXPECT_LE(ReadsInside(0, 0, 2559, 1439), kMaxPaletteSearchReads);
    ExpectLine(Palette.green, 2399, 1380, 2447);
    ExpectScales(49);
}

TEST(DetectPalette, WebPainterBarsShorterThanEightGreenColumnsAreTooShort)
{
    // 0 fills one darker column; 44 fills 8 columns, 7 of them green; 45
    // fills 9, 8 green.
    for (int value : {0, 44, 45}) {
        SCOPED_TRACE(value);
        ShowWebPainter(value);
        Detect(60, 50, 150, 110, false);
        EXPECT_EQ(LastPaletteSearch,
                  value == 45 ? PaletteSearch::Found : PaletteSearch::BarsTooShort);
        EXPECT_EQ(PaletteFound(), value == 45);
    }
    ExpectLine(Palette.green, 99, 80, 108);
    ExpectScales(10);

    // Without the red slider inside the rectangle nothing is found.
    ShowWebPainter(0);
    Detect(60, 74, 150, 110, false);
    EXPECT_EQ(LastPaletteSearch, PaletteSearch::NotFound);
}

TEST(BarsStillInPlace, HoldWhileTheColourChangesAndFailWhenThePageMovesOnePixel)
{
    ShowWebPainter(255);
    Detect(60, 50, 150, 110, false);
    Sim().ClearLog();
    EXPECT_TRUE(BarsStillInPlace());
    // One block over the three bars' first columns and the ring left of them.
    EXPECT_EQ(Sim().Log(), std::vector<std::string>{"ReadScreen(99,59,2,34)"});
    for (int value : {0, 60, 200}) {
        ShowWebPainter(value);
        EXPECT_TRUE(BarsStillInPlace()) << value;
    }
    const ScreenPoint moves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const ScreenPoint move : moves) {
        ShowWebPainter(255, move.x, move.y);
        EXPECT_FALSE(BarsStillInPlace()) << move.x << "," << move.y;
    }

    // Exact bars without a ring, on a grey background.
    ShowExamplePainter();
    Detect(100, 200, 399, 259, false);
    EXPECT_TRUE(BarsStillInPlace());
    for (const ScreenPoint move : moves) {
        ShowBars(kRedBarColour, kGreenBarColour, kBlueBarColour, move.x, move.y);
        EXPECT_FALSE(BarsStillInPlace()) << move.x << "," << move.y;
    }
    // A window beside the bars (the program's own panel) that covers the
    // pixel above the red bar and paints something else there: in place.
    ShowExamplePainter();
    Detect(100, 200, 399, 259, false);
    Sim().LayWindowOver(140, 190, 160, 209, 7);
    Sim().FillRect(140, 190, 160, 209, 0x00123456u);
    EXPECT_TRUE(BarsStillInPlace());
    ClearSliderLines();
    EXPECT_FALSE(BarsStillInPlace());
}

}  // namespace
