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
#include "trace/colour_learning.h"
#include "trace_test_support.h"

namespace {

const int kSourceLeft = 240;
const int kSourceTop = 5;
const int kSourceWidth = 40;
const int kSourceHeight = 8;
const ScreenPoint kDest = {40, 100};

// Every byte on every channel, in three different orders.
Colour SourceColour(int column, int row)
{
    const int v = (column + kSourceWidth * row) % 256;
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
    BrowserPainterCopy(StrokeEnd end, int painterAdjust)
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
                Sim().SetPixel(kSourceLeft + column, kSourceTop + row, SourceColour(column, row));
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
        int wrong = 0;
        for (int y = layout.canvasTop; y <= layout.canvasBottom; ++y)
            for (int x = layout.canvasLeft; x <= layout.canvasRight; ++x) {
                const int column = x - kDest.x, row = y - kDest.y;
                Colour want = layout.canvasColour;
                if (column >= 0 && column < kSourceWidth && row >= 0 && row < kSourceHeight) {
                    const Colour source = SourceColour(column, row);
                    want = MakeColour(NearestShown(RedOf(source)), NearestShown(GreenOf(source)),
                                      NearestShown(BlueOf(source)));
                }
                wrong += Sim().Pixel(x, y) != want ? 1 : 0;
            }
        return wrong;
    }

    SimPainter& Painter() { return *painter_; }

private:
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
        // most, when the painter leaves it out.
        EXPECT_LT(CountCalls(Sim().Log(), "Sleep"), 200);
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
    // Presses 1-3 click the middle; sample n (from 0) presses 4n + 4 to
    // 4n + 7, its drag last. The core's 51 samples end at press 207.
    copy.Painter().DropPresses({5, 12, 206, 207});
    copy.Run();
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
    EXPECT_EQ(CountCalls(Sim().Log(), "LeftDown"), 3 + 4 * kUnchangedSamplesGivingUp + 3);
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
    EXPECT_LE(CountCalls(Sim().Log(), "LeftDown"), 4 * positions + 3 + 3);
    EXPECT_LT(CountCalls(Sim().Log(), "Sleep"), positions * 10);
    // The table: clamped at both ends, 5 steps between.
    EXPECT_EQ(SliderOffsetFor(kSliderRed, 0, Palette.redScale), 0);
    EXPECT_EQ(LearntValueAt(kSliderRed, SliderOffsetFor(kSliderRed, 255, Palette.redScale)), 255);
    EXPECT_EQ(LearntValueAt(kSliderGreen, SliderOffsetFor(kSliderGreen, 128, Palette.greenScale)), 130);
}

}  // namespace
