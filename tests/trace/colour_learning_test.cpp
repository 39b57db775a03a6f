/*
 * "色合わせ" on a simulated browser's painter: sliders that step by 5 and
 * reach full two columns past the bar, and a mark round the pointer. The
 * copy must give every pixel the colour nearest its source that the
 * painter can show, whichever way the painter treats the release pixel
 * and whatever the "しぃペインター" box says, repaint nothing under
 * "仕上げ確認", and learn at one sample per position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "copy/selection.h"
#include "palette/palette.h"
#include "palette/slider_values.h"
#include "plan/colour_groups.h"
#include "plan/paint_order.h"
#include "sim/sim_painter.h"
#include "trace/canvas_grid.h"
#include "trace/colour_learning.h"
#include "trace_test_support.h"

namespace {

const int kSourceLeft = 240;
const int kSourceTop = 5;
const int kSourceWidth = 40;
const int kSourceHeight = 8;
const ScreenPoint kDest = {40, 100};

// Every byte on every channel, in three different orders; or, in bands,
// one colour per row, so that every run is a row long.
Colour SourceColour(int column, int row, bool bands)
{
    const int v = bands ? 40 * row + 3 : (column + kSourceWidth * row) % 256;
    return MakeColour(v, 255 - v, (v * 7) % 256);
}

// The value of {0, 5, ..., 250, 255} nearest to v (never a tie).
int NearestShown(int v)
{
    const int down = v / 5 * 5;
    return v - down <= 2 ? down : std::min(down + 5, 255);
}

// Bars 48 columns wide, as a browser's painter shows them when the user
// has chosen white, and the picture beside them.
class BrowserPainterCopy {
public:
    BrowserPainterCopy(StrokeEnd end, int painterAdjust, bool bands = false) : bands_(bands)
    {
        ResetTrace(0);
        TraceMode = Mode::Idle;
        SimPainterLayout layout = StandardPainterLayout();
        layout.barRight = layout.barLeft + 47;
        painter_.reset(new SimPainter(layout, end));
        painter_->UseBrowserSliders();
        painter_->MarkPointer();
        for (int row = 0; row < kSourceHeight; ++row)
            for (int column = 0; column < kSourceWidth; ++column)
                Sim().SetPixel(kSourceLeft + column, kSourceTop + row, SourceColour(column, row, bands));
        FreezeScreen(true);
        DetectPalette(10, 5, 70, 54, painterAdjust != 0);
        SourceRect = ScreenRect{kSourceLeft, kSourceTop, kSourceLeft + kSourceWidth - 1,
                                kSourceTop + kSourceHeight - 1};
        DestPoint = kDest;
        TraceOptions = TraceOptionsRecord{0, 0, painterAdjust, 0, 0, 0, 1, 1};
    }

    void Run()
    {
        BuildColourGroups();
        OrderColourGroups(ColourGroupList);
        StartTrace();
        Finish();
    }

    void Finish()
    {
        for (int step = 0; step < 100000 && TraceMode == Mode::Tracing; ++step)
            RunTraceStep();
        painter_->Flush();
        // The pointer off the canvas, so that its mark is gone.
        SetCursorPosition(0, 0);
        Sim().Sleep(0);
    }

    // Canvas pixels that are not the nearest colour the painter can show,
    // or that changed outside the copy.
    int WrongPixels() const
    {
        const SimPainterLayout& layout = painter_->Layout();
        const ScreenPoint origin = painter_->CanvasPixelAt(kDest.x, kDest.y);
        int wrong = 0;
        for (int y = layout.canvasTop; y <= layout.canvasBottom; ++y)
            for (int x = layout.canvasLeft; x <= layout.canvasRight; ++x) {
                const ScreenPoint at = painter_->CanvasPixelAt(x, y);
                const int column = at.x - origin.x, row = at.y - origin.y;
                Colour want = layout.canvasColour;
                if (column >= 0 && column < kSourceWidth && row >= 0 && row < kSourceHeight) {
                    const Colour source = SourceColour(column, row, bands_);
                    want = MakeColour(NearestShown(RedOf(source)), NearestShown(GreenOf(source)),
                                      NearestShown(BlueOf(source)));
                }
                wrong += Sim().Pixel(x, y) != want ? 1 : 0;
            }
        return wrong;
    }

    SimPainter& Painter() { return *painter_; }

private:
    bool bands_;
    std::unique_ptr<SimPainter> painter_;
};

TEST(ColourLearning, CopiesTheNearestShownColourWhateverTheReleaseAndTheBoxSay)
{
    const struct {
        StrokeEnd end;
        int painterAdjust;
        int releasePainted;
    } cases[] = {
        {StrokeEnd::Included, 0, 1},
        {StrokeEnd::Included, 1, 1},  // "しぃペインター" ticked by mistake
        {StrokeEnd::Excluded, 0, 0},  // and left unticked by mistake
        {StrokeEnd::Excluded, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "adjust " << c.painterAdjust << " release "
                                          << c.releasePainted);
        BrowserPainterCopy copy(c.end, c.painterAdjust);
        copy.Run();
        ASSERT_TRUE(SliderValues.learnt);
        EXPECT_EQ(SliderValues.releasePainted, c.releasePainted);
        EXPECT_EQ(copy.WrongPixels(), 0);
        // The pointer's mark was never taken for paint.
        EXPECT_EQ(Repaint.repaintedPixels, 0);
        EXPECT_EQ(Repaint.wrongPixelsLeft, 0);
        EXPECT_EQ(Sim().Boxes().size(), 1u);
        // No sync waited out its poll limit under the mark (each would
        // sleep 256 times): the release pixel's test sleeps 100 times at
        // most, when the painter leaves it out, and so does the canvas's
        // first click, which such a painter does not show.
        EXPECT_LT(CountCalls(Sim().Log(), "Sleep"), 256);
    }
}

// A stop while learning keeps it: "はじめ" continues from the sample it
// stopped at, and the copy comes out as exact.
TEST(ColourLearning, StopsAndContinuesWhileLearning)
{
    BrowserPainterCopy copy(StrokeEnd::Included, 0);
    BuildColourGroups();
    OrderColourGroups(ColourGroupList);
    StartTrace();
    for (int step = 0; step < 10; ++step)
        RunTraceStep();
    Sim().PressEscape();
    RunTraceStep();
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_EQ(TraceStopCause, StopCause::User);
    ASSERT_TRUE(CanContinueTrace());
    ContinueTrace();
    EXPECT_TRUE(TraceIsLearning());
    copy.Finish();
    EXPECT_EQ(copy.WrongPixels(), 0);
    EXPECT_EQ(Repaint.repaintedPixels, 0);
}

// A painter that loses input: a click or a drag lost in a sample leaves
// that sample showing the value the one before it gave, the last two
// samples among them; those positions are sampled once more, and the copy
// is exact.
TEST(ColourLearning, SamplesLostToThePainterAreTakenAgain)
{
    BrowserPainterCopy copy(StrokeEnd::Included, 0);
    // After the canvas's 30 presses, presses 31-33 click the middle;
    // sample n (from 0) presses 4n + 34 to 4n + 37, its drag last. The
    // core's 51 samples end at press 237.
    copy.Painter().DropPresses({35, 42, 236, 237});
    copy.Run();
    EXPECT_EQ(copy.Painter().DroppedClicks(), 3);
    EXPECT_EQ(copy.Painter().DroppedDrags(), 1);
    EXPECT_EQ(copy.WrongPixels(), 0);
    EXPECT_EQ(Repaint.repaintedPixels, 0);
    for (int offset = 0; offset <= 51; ++offset)
        EXPECT_EQ(LearntValueAt(kSliderGreen, offset), std::min(5 * offset, 255)) << offset;
}

// A painter that shows nothing (here: it takes no press at all) ends the
// learning after a few samples instead of waiting on every position; the
// copy then goes on with the linear scale.
TEST(ColourLearning, GivesUpOnAPainterThatShowsNothing)
{
    BrowserPainterCopy copy(StrokeEnd::Included, 0);
    copy.Painter().DropPressesFrom(1);
    BuildColourGroups();
    OrderColourGroups(ColourGroupList);
    StartTrace();
    Sim().ClearLog();
    while (TraceIsLearning())
        RunTraceStep();
    EXPECT_EQ(TraceMode, Mode::Tracing);
    EXPECT_FALSE(SliderValues.learnt);
    // The canvas's colour and first click, then the samples.
    EXPECT_EQ(CountCalls(Sim().Log(), "LeftDown"), 3 + 1 + 3 + 4 * kUnchangedSamplesGivingUp + 3);
}

// Without "色合わせ" the linear scale cannot reach the last step: 255 is
// clicked one column past the bar's end and comes out 250.
TEST(ColourLearning, WithoutItTheLinearScaleMissesTheTopStep)
{
    BrowserPainterCopy copy(StrokeEnd::Included, 0);
    TraceOptions.learnColours = 0;
    copy.Run();
    EXPECT_FALSE(SliderValues.learnt);
    EXPECT_GT(copy.WrongPixels(), 0);
}

// One sample per position, three clicks and a drag each, after three
// clicks from the bar's middle; a sample that shows nothing new (a
// position where the channel stays) waits a bounded time, no poll limit.
TEST(ColourLearning, CostsOneSamplePerPositionAndNoPollLimit)
{
    BrowserPainterCopy copy(StrokeEnd::Included, 0);
    BuildColourGroups();
    OrderColourGroups(ColourGroupList);
    StartTrace();
    ASSERT_TRUE(TraceIsLearning());
    int smallest = 0, largest = 0;
    ASSERT_TRUE(LearningOffsets(smallest, largest));
    // Inside the rectangle dragged (10..70), kLearnMargin beyond x0 = 19.
    EXPECT_EQ(Palette.green.left + smallest, 19 - kLearnMargin);
    EXPECT_EQ(Palette.green.left + largest, 70);
    const int positions = largest - smallest + 1;
    Sim().ClearLog();
    while (TraceIsLearning())
        RunTraceStep();
    // The canvas first: its colour, a click per footprint, 16 along the row
    // (all one pixel) and the copy's 8 rows, then the stabiliser's colour
    // and drag.
    const int canvasClicks = 3 + 16 + (kSourceHeight - 1) + 4;
    EXPECT_LE(CountCalls(Sim().Log(), "LeftDown"), canvasClicks + 4 * positions + 3 + 3);
    EXPECT_LT(CountCalls(Sim().Log(), "Sleep"), positions * 10);
    // The table: clamped at both ends, 5 steps between.
    EXPECT_EQ(SliderOffsetFor(kSliderRed, 0, Palette.redScale), 0);
    EXPECT_EQ(LearntValueAt(kSliderRed, SliderOffsetFor(kSliderRed, 255, Palette.redScale)), 255);
    EXPECT_EQ(LearntValueAt(kSliderGreen, SliderOffsetFor(kSliderGreen, 128, Palette.greenScale)), 130);
}

// A canvas magnified by the painter, by the display or both: each source
// pixel is one canvas pixel, counted from the one under the destination,
// whatever pattern the blocks make, and every footprint is learnt whole.
TEST(ColourLearning, PaintsOneCanvasPixelPerSourcePixelOnAMagnifiedCanvas)
{
    const struct {
        int zoom;
        int percent;
    } cases[] = {{2, 100}, {3, 100}, {1, 125}, {1, 150}, {2, 150}, {3, 125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " at " << c.percent << " %");
        BrowserPainterCopy copy(StrokeEnd::Included, 0);
        copy.Painter().UseBrowserCanvas(c.zoom, c.percent, 0);
        copy.Run();
        ASSERT_TRUE(CanvasGridInUse());
        const ScreenPoint origin = copy.Painter().CanvasPixelAt(kDest.x, kDest.y);
        for (int column = 0; column < kSourceWidth; ++column) {
            const Span span = ColumnSpan(column);
            EXPECT_EQ(copy.Painter().CanvasPixelAt(span.first, kDest.y).x, origin.x + column);
            EXPECT_EQ(copy.Painter().CanvasPixelAt(span.last, kDest.y).x, origin.x + column);
            EXPECT_EQ(copy.Painter().CanvasPixelAt(span.last + 1, kDest.y).x, origin.x + column + 1);
        }
        for (int row = 0; row < kSourceHeight; ++row)
            EXPECT_EQ(copy.Painter().CanvasPixelAt(kDest.x, RowSpan(row).first).y, origin.y + row);
        EXPECT_EQ(copy.WrongPixels(), 0);
        EXPECT_EQ(Repaint.repaintedPixels, 0);
    }
}

// A pen that smooths the pointer stops short of a drag's end: the weight is
// learnt from above, and each stroke is settled on its last pixel, so the
// copy is exact; smoothing too strong for that stops the copy before it
// paints, saying why.
TEST(ColourLearning, StabilisedStrokesAreSettledOnTheirLastPixel)
{
    const struct {
        int zoom;
        double weight;
    } cases[] = {{1, 0.8}, {2, 0.64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " weight " << c.weight);
        BrowserPainterCopy copy(StrokeEnd::Included, 0, true);
        copy.Painter().UseBrowserCanvas(c.zoom, 100, c.weight);
        copy.Run();
        EXPECT_GE(CanvasGrid.stabiliser, c.weight);
        EXPECT_LT(CanvasGrid.stabiliser, c.weight + 0.05);
        EXPECT_EQ(copy.WrongPixels(), 0);
        EXPECT_EQ(Sim().Boxes().size(), 1u);
    }

    BrowserPainterCopy copy(StrokeEnd::Included, 0, true);
    copy.Painter().UseBrowserCanvas(1, 100, 0.97);
    copy.Run();
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_EQ(TraceStopCause, StopCause::StabiliserTooStrong);
    EXPECT_TRUE(Sim().Boxes().empty());
    EXPECT_FALSE(CanvasGridInUse());
}

}  // namespace
