/*
 * Whole traces on the simulated painter: a generated picture is planned as
 * the Start command plans it and traced step by step until the trace ends;
 * the canvas must then show, at the destination, exactly the colours the
 * painter's sliders give for the plan's offsets, and nothing elsewhere. A
 * lagging painter is traced with and without the sync options its lag
 * calls for, which shows they matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/texts.h"
#include "copy/selection.h"
#include "palette/palette.h"
#include "plan/colour_groups.h"
#include "plan/paint_order.h"
#include "sim/sim_painter.h"
#include "trace_test_support.h"

namespace {

const int kSourceLeft = 240;
const int kSourceTop = 5;
const int kSourceWidth = 37;
const int kSourceHeight = 23;
const ScreenPoint kDest = {40, 100};

// A picture of horizontal stretches of a few colours. With a background,
// most stretches are of one colour, so that the plan fills rows with it.
// dx moves it, as everything else of a trace, to another monitor.
void DrawPicture(unsigned seed, bool background, int dx = 0)
{
    const Colour colours[] = {0x00FFFFFFu, 0x00000000u, 0x000000FFu, 0x0000FF00u,
                              0x00FF0000u, 0x00336699u, 0x00C08040u, 0x007F7F7Fu};
    std::mt19937 random(seed);
    for (int y = 0; y < kSourceHeight; ++y) {
        int x = 0;
        while (x < kSourceWidth) {
            // Long stretches without a background keep every colour's runs
            // fewer than the rows, so that no row is filled.
            const int stretch = background ? 1 + static_cast<int>(random() % 6)
                                           : 3 + static_cast<int>(random() % 12);
            const bool useBackground = background && random() % 3 != 0;
            const Colour colour = useBackground ? colours[6] : colours[random() % 8];
            for (int i = 0; i < stretch && x < kSourceWidth; ++i, ++x)
                Sim().SetPixel(kSourceLeft + dx + x, kSourceTop + y, colour);
        }
    }
}

// Black stretches on white, white at the top-left corner: with
// TransparentTopLeft the plan is one black group, the painter's colour from
// the start, so the slider clicks cannot matter.
void DrawBlackOnWhite(unsigned seed)
{
    std::mt19937 random(seed);
    for (int y = 0; y < kSourceHeight; ++y)
        for (int x = 0; x < kSourceWidth; ++x)
            Sim().SetPixel(kSourceLeft + x, kSourceTop + y,
                           random() % 3 == 0 ? 0x00000000u : 0x00FFFFFFu);
    Sim().SetPixel(kSourceLeft, kSourceTop, 0x00FFFFFFu);
}

// Short stretches in the colours of a 4 x 4 x 4 grid, so that many colours
// share one or two slider offsets; with a background, a third of them in
// one colour off the grid, which the plan then fills rows with.
void DrawGridColours(unsigned seed, bool background)
{
    std::mt19937 random(seed);
    auto level = [&random] { return static_cast<int>(random() % 4) * 85; };
    for (int y = 0; y < kSourceHeight; ++y) {
        int x = 0;
        while (x < kSourceWidth) {
            const int stretch = 1 + static_cast<int>(random() % 4);
            Colour colour = MakeColour(level(), level(), level());
            if (background && random() % 3 == 0)
                colour = 0x00C08040u;
            for (int i = 0; i < stretch && x < kSourceWidth; ++i, ++x)
                Sim().SetPixel(kSourceLeft + x, kSourceTop + y, colour);
        }
    }
}

// The slider clicks in a log: presses above the canvas.
long long SliderClicks(const CallLog& log, const SimPainterLayout& layout)
{
    long long clicks = 0;
    int y = 0;
    for (const std::string& line : log) {
        int x = 0;
        std::sscanf(line.c_str(), "SetCursorPos(%d,%d)", &x, &y);
        clicks += line == "LeftDown" && y < layout.canvasTop;
    }
    return clicks;
}

// The point of every press in a log, in the order made.
std::vector<std::string> PressPoints(const CallLog& log)
{
    std::vector<std::string> presses;
    std::string at;
    for (const std::string& line : log) {
        if (line.compare(0, 12, "SetCursorPos") == 0)
            at = line;
        else if (line == "LeftDown")
            presses.push_back(at);
    }
    return presses;
}

// The presses a copy of the built plan makes in its order, its runs all on
// the screen: the slider clicks and one stroke per run.
int CopyPresses()
{
    long long presses = CountSliderClicks(ColourGroupList, ListOrder(ColourGroupList));
    for (const ColourGroup& group : ColourGroupList)
        presses += group.runCount;
    return static_cast<int>(presses);
}

// FNV-1a (64 bits) over the canvas's pixels, row after row, each as its
// four bytes from the lowest, then over the number of presses made.
std::uint64_t CanvasChecksum(const SimPainterLayout& layout)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (int y = layout.canvasTop; y <= layout.canvasBottom; ++y)
        for (int x = layout.canvasLeft; x <= layout.canvasRight; ++x)
            add(Sim().Pixel(x, y));
    add(static_cast<std::uint32_t>(CountCalls(Sim().Log(), "LeftDown")));
    return hash;
}

struct TraceSetUp {
    StrokeEnd end;
    int painterAdjust;
    int paintLagReads;
    int syncOnColourSwitch;
    int syncEveryPixel;
    int transparentTopLeft;
};

// A destination where the copy crosses the 400 x 300 screen's right and
// bottom edges (20 of its columns and 15 of its rows on the screen), for a
// painter whose canvas reaches past both.
const ScreenPoint kDestAtTheCorner = {380, 285};

SimPainterLayout CanvasPastTheEdges()
{
    SimPainterLayout layout = StandardPainterLayout();
    layout.canvasRight = 499;
    layout.canvasBottom = 399;
    return layout;
}

// With monitors, the desktop has them, and the picture, the painter and
// the destination are moved by dx columns onto one of them.
class WholeTrace {
public:
    WholeTrace(const TraceSetUp& setUp, unsigned seed, bool background, ScreenPoint dest = kDest,
               const SimPainterLayout& layout = StandardPainterLayout(),
               const std::vector<PixelBlock>& monitors = {}, int dx = 0)
        : dx_(dx), dest_{dest.x + dx, dest.y}, layout_(ShiftedPainterLayout(layout, dx, 0))
    {
        ResetTrace(0);
        if (!monitors.empty())
            Sim().ResetMonitors(monitors);
        TraceMode = Mode::Idle;
        painter_.reset(new SimPainter(layout_, setUp.end));
        painter_->SetPaintLag(setUp.paintLagReads, 0);
        DrawPicture(seed, background, dx_);
        FreezeScreen(true);
        DetectPalette(10 + dx_, 5, 229 + dx_, 54, setUp.painterAdjust != 0);
        SourceRect = ScreenRect{kSourceLeft + dx_, kSourceTop, kSourceLeft + dx_ + kSourceWidth - 1,
                                kSourceTop + kSourceHeight - 1};
        DestPoint = dest_;
        TraceOptions = TraceOptionsRecord{setUp.syncOnColourSwitch, 0, setUp.painterAdjust,
                                          setUp.syncEveryPixel, 1, setUp.transparentTopLeft, 0, 0};
        transparent_ = setUp.transparentTopLeft != 0;
    }

    // The Start command's build, order and start, then idle steps until
    // Idle; without paintingOrder the list is painted in its own order.
    void Run(bool paintingOrder = true)
    {
        BuildColourGroups();
        if (paintingOrder)
            OrderColourGroups(ColourGroupList);
        StartTrace();
        StepUntilIdle();
    }

    void StepUntilIdle()
    {
        for (int step = 0; step < 100000 && TraceMode == Mode::Tracing; ++step)
            RunTraceStep();
        painter_->Flush();   // the painter catches up once the trace is over
    }

    // What the painter's sliders give for a source pixel's offsets.
    Colour Expected(int column, int row) const
    {
        const Colour source = Sim().SourcePixel(kSourceLeft + dx_ + column, kSourceTop + row);
        if (transparent_ && source == Sim().SourcePixel(kSourceLeft + dx_, kSourceTop))
            return StandardPainterLayout().canvasColour;
        return painter_->ColourSelectedAt(
            Palette.red.left + RedOf(source) * Palette.redScale / 255,
            Palette.green.left + GreenOf(source) * Palette.greenScale / 255,
            Palette.blue.left + BlueOf(source) * Palette.blueScale / 255);
    }

    SimPainter& Painter() { return *painter_; }

    // Canvas pixels on the screen that differ from what the trace should
    // have painted; outside the destination the canvas must stay blank.
    int WrongPixels() const
    {
        int wrong = 0;
        for (int y = layout_.canvasTop; y <= layout_.canvasBottom; ++y)
            for (int x = layout_.canvasLeft; x <= layout_.canvasRight; ++x) {
                if (!Sim().Shown(x, y))
                    continue;
                const int column = x - dest_.x;
                const int row = y - dest_.y;
                const bool inside =
                    column >= 0 && column < kSourceWidth && row >= 0 && row < kSourceHeight;
                const Colour want = inside ? Expected(column, row) : layout_.canvasColour;
                wrong += Sim().Pixel(x, y) != want ? 1 : 0;
            }
        return wrong;
    }

private:
    int dx_;
    ScreenPoint dest_;
    SimPainterLayout layout_;
    std::unique_ptr<SimPainter> painter_;
    bool transparent_ = false;
};

// The grid picture, copied onto an end-excluding painter, under
// "仕上げ確認" when finishCheck is 1.
class GridTrace : public WholeTrace {
public:
    explicit GridTrace(int finishCheck) : WholeTrace({StrokeEnd::Excluded, 1, 0, 0, 0, 0}, 11, true)
    {
        DrawGridColours(5, true);
        FreezeScreen(true);
        TraceOptions.finishCheck = finishCheck;
    }
};

TEST(WholeTrace, ReproducesThePictureOnBothKindsOfPainter)
{
    const TraceSetUp setUps[] = {
        {StrokeEnd::Included, 0, 0, 0, 0, 0},
        {StrokeEnd::Excluded, 1, 0, 0, 0, 0},
        {StrokeEnd::Included, 0, 0, 0, 0, 1},
        {StrokeEnd::Excluded, 1, 0, 0, 0, 1},
    };
    for (const TraceSetUp& setUp : setUps) {
        for (bool background : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "adjust " << setUp.painterAdjust << " transparent "
                                              << setUp.transparentTopLeft << " background "
                                              << background);
            WholeTrace trace(setUp, 11, background);
            trace.Run();
            ASSERT_TRUE(PaletteFound());
            EXPECT_EQ(RowFillFirst, background && setUp.transparentTopLeft == 0);
            EXPECT_EQ(trace.WrongPixels(), 0);
            EXPECT_EQ(Sim().Boxes().size(), 1u);
        }
    }
}

// The groups' pixels do not overlap, so the painting order paints the same
// canvas as the list's order, exactly the picture in both, the row fill
// first; the trace clicks what the order is counted as, and fewer times.
TEST(WholeTrace, PaintingOrderPaintsTheSameCanvasWithFewerClicks)
{
    for (bool background : {false, true}) {
        long long clicks[2] = {0, 0};
        for (bool paintingOrder : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "background " << background << " painting order "
                                              << paintingOrder);
            WholeTrace trace({StrokeEnd::Excluded, 1, 0, 0, 0, 0}, 11, background);
            DrawGridColours(3, background);
            FreezeScreen(true);
            trace.Run(paintingOrder);
            EXPECT_EQ(RowFillFirst, background);
            EXPECT_EQ(trace.WrongPixels(), 0);
            clicks[paintingOrder] = SliderClicks(Sim().Log(), trace.Painter().Layout());
            EXPECT_EQ(clicks[paintingOrder], CountSliderClicks(ColourGroupList, ListOrder(ColourGroupList)));
        }
        EXPECT_LT(clicks[1], clicks[0]);
    }
}

// Picture, painter and destination on a monitor left of the primary: every
// column the trace reads, clicks and paints is negative.
TEST(WholeTrace, ReproducesThePictureOnAMonitorLeftOfThePrimary)
{
    const std::vector<PixelBlock> monitors = {{0, 0, 320, 240}, {-400, 0, 0, 300}};
    for (const TraceSetUp& setUp : {TraceSetUp{StrokeEnd::Included, 0, 0, 0, 0, 0},
                                    TraceSetUp{StrokeEnd::Excluded, 1, 6, 1, 0, 0}}) {
        SCOPED_TRACE(setUp.painterAdjust);
        WholeTrace trace(setUp, 11, true, kDest, StandardPainterLayout(), monitors, -400);
        trace.Run();
        ASSERT_TRUE(PaletteFound());
        EXPECT_LT(Palette.green.right, 0);
        EXPECT_EQ(trace.WrongPixels(), 0);
        EXPECT_EQ(Sim().Boxes().size(), 1u);
    }
}

// The simulated system pins a cursor set off the screen to the nearest
// monitor's edge, as a real one does: only a trace that sends nothing off
// the screen paints the part of the copy on the screen exactly, its last
// column included. Off the screen is past its edges, and on a desktop of
// two monitors also the gap below the shorter one: there a copy that
// crosses from the primary onto it comes out exact on both monitors.
TEST(WholeTrace, CopyAcrossTheScreensCornerPaintsExactlyTheOnScreenPart)
{
    const TraceSetUp setUps[] = {
        {StrokeEnd::Included, 0, 0, 0, 0, 0},
        {StrokeEnd::Excluded, 1, 0, 0, 0, 0},
        {StrokeEnd::Excluded, 1, 6, 1, 0, 0},
        {StrokeEnd::Included, 0, 6, 0, 1, 1},
    };
    SimPainterLayout acrossTheGap = StandardPainterLayout();
    acrossTheGap.canvasRight = 579;
    const std::vector<PixelBlock> gapBelowTheRight = {{0, 0, 400, 300}, {400, 0, 600, 200}};
    for (const TraceSetUp& setUp : setUps) {
        for (bool background : {false, true}) {
            for (bool monitors : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "adjust " << setUp.painterAdjust << " lag "
                                                  << setUp.paintLagReads << " background "
                                                  << background << " monitors " << monitors);
                // The copy's columns 380..416 and rows 190..212 cross both
                // the monitors' edge and the gap's top.
                WholeTrace trace = monitors ? WholeTrace(setUp, 11, background, {380, 190},
                                                         acrossTheGap, gapBelowTheRight)
                                            : WholeTrace(setUp, 11, background, kDestAtTheCorner,
                                                         CanvasPastTheEdges());
                trace.Run();
                EXPECT_EQ(trace.WrongPixels(), 0);
                EXPECT_EQ(Sim().Boxes().size(), 1u);
                int offScreen = 0, strokes = 0, onTheRight = 0;
                for (const std::string& line : Sim().Log()) {
                    int x = 0, y = 0;
                    if (std::sscanf(line.c_str(), "SetCursorPos(%d,%d)", &x, &y) != 2)
                        continue;
                    offScreen += !Sim().Shown(x, y);
                    strokes += y >= 70;
                    onTheRight += y >= 70 && x >= 400;
                }
                EXPECT_EQ(offScreen, 0);
                EXPECT_GT(strokes, 0);
                EXPECT_EQ(onTheRight > 0, monitors);
            }
        }
    }
}

// PainterAdjust is what makes an end-excluding painter come out right.
TEST(WholeTrace, EndExcludingPainterWithoutPainterAdjustLosesTheLastColumns)
{
    WholeTrace trace({StrokeEnd::Excluded, 0, 0, 0, 0, 0}, 11, true);
    trace.Run();
    EXPECT_GT(trace.WrongPixels(), kSourceHeight);
}

TEST(WholeTrace, LaggingPainterIsReproducedWhenEachColourIsSyncedBeforeTheSwitch)
{
    const TraceSetUp setUps[] = {
        {StrokeEnd::Included, 0, 6, 1, 0, 0},
        {StrokeEnd::Excluded, 1, 6, 1, 0, 0},
        {StrokeEnd::Included, 0, 6, 0, 1, 0},
        {StrokeEnd::Excluded, 1, 6, 0, 1, 0},
    };
    for (const TraceSetUp& setUp : setUps) {
        for (bool background : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "adjust " << setUp.painterAdjust << " every pixel "
                                              << setUp.syncEveryPixel << " background "
                                              << background);
            WholeTrace trace(setUp, 29, background);
            trace.Run();
            EXPECT_EQ(trace.WrongPixels(), 0);
            EXPECT_EQ(Sim().Boxes().size(), 1u);
        }
    }
}

TEST(WholeTrace, LaggingPainterRecoloursRunsWhenTheSyncOptionsAreOff)
{
    for (StrokeEnd end : {StrokeEnd::Included, StrokeEnd::Excluded}) {
        const int adjust = end == StrokeEnd::Excluded ? 1 : 0;
        WholeTrace trace({end, adjust, 6, 0, 0, 0}, 29, false);
        trace.Run();
        EXPECT_GT(trace.WrongPixels(), 0);
        // The trace itself went through to its end.
        EXPECT_EQ(Sim().Boxes().size(), 1u);
    }
}

TEST(WholeTrace, UserTakingTheMouseStopsTheTraceAtTheColourSwitchWithoutABox)
{
    WholeTrace trace({StrokeEnd::Included, 0, 0, 1, 0, 0}, 11, false);
    BuildColourGroups();
    ASSERT_GE(ColourGroupList.size(), 2u);
    StartTrace();
    Sim().AdvanceTicks(5000);
    // The user holds the mouse from now on: the strokes go astray, and the
    // sync on the first group's last run sees the cursor off its row.
    trace.Painter().HoldHandAfterCalls(1, 300, 280);
    const int clicksAndStrokes = CountCalls(Sim().Log(), "LeftDown");
    for (int step = 0; step < 100000 && TraceMode == Mode::Tracing; ++step)
        RunTraceStep();
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_TRUE(Sim().Boxes().empty());
    EXPECT_EQ(CountCalls(Sim().Log(), "LeftDown") - clicksAndStrokes, ColourGroupList[0].runCount);
    EXPECT_EQ(Sim().Log().back().compare(0, 13, "GetTickCount="), 0);
    EXPECT_GT(trace.WrongPixels(), 0);
}

// A slider click has no cursor poll, so under a lagging cursor it can land
// at the old point; this picture needs no click to take effect. The strokes
// land on their runs only when every cursor move is waited for.
TEST(WholeTrace, LaggingCursorIsReproducedOnlyWhenCursorMovesAreSynced)
{
    for (int syncOnMouseMove : {1, 0}) {
        WholeTrace trace({StrokeEnd::Excluded, 1, 0, 0, 0, 1}, 5, false);
        DrawBlackOnWhite(5);
        FreezeScreen(true);
        TraceOptions.syncOnMouseMove = syncOnMouseMove;
        Sim().SetCursorLag(2, 3);
        trace.Run();
        SCOPED_TRACE(syncOnMouseMove);
        ASSERT_EQ(ColourGroupList.size(), 1u);
        if (syncOnMouseMove)
            EXPECT_EQ(trace.WrongPixels(), 0);
        else
            EXPECT_GT(trace.WrongPixels(), 0);
    }
}

// Under "仕上げ確認" a painter that loses presses, slider clicks and drags
// among them, ends up with the picture: the check finds what it lost and
// paints it again, and the box says how many pixels. On a painter that
// loses nothing, nothing is painted again.
TEST(WholeTrace, TheCheckRepaintsWhatALossyPainterLost)
{
    for (bool lossy : {false, true}) {
        SCOPED_TRACE(lossy);
        GridTrace trace(1);
        if (lossy)
            trace.Painter().DropPresses({2, 9, 30, 31, 60, 97, 140, 141, 142, 200});
        trace.Run();
        EXPECT_EQ(trace.WrongPixels(), 0);
        ASSERT_EQ(Sim().Boxes().size(), 1u);
        const bool secondLine = Sim().Boxes()[0].find('\n') != std::string::npos;
        EXPECT_EQ(secondLine, lossy);
        EXPECT_EQ(Repaint.repaintedPixels > 0, lossy);
        EXPECT_EQ(Repaint.wrongPixelsLeft, 0);
        if (lossy)
            EXPECT_TRUE(trace.Painter().DroppedClicks() > 0 && trace.Painter().DroppedDrags() > 0);
        else
            EXPECT_EQ(TraceProgress.actionsDone, TraceProgress.actionsPlanned);
    }
}

// A window laid over part of the canvas after the copy began: the repaint
// presses nothing inside it, and the copy's pixels under it are reported
// as left wrong.
TEST(WholeTrace, TheRepaintPressesNothingInAWindowLaidOverTheCanvas)
{
    WholeTrace trace({StrokeEnd::Excluded, 1, 0, 0, 0, 0}, 11, true);
    TraceOptions.finishCheck = 1;
    trace.Painter().DropPresses({20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
    BuildColourGroups();
    OrderColourGroups(ColourGroupList);
    StartTrace();
    const ScreenRect window = {kDest.x, kDest.y + 3, kDest.x + kSourceWidth, kDest.y + kSourceHeight};
    Sim().LayWindowOver(window.left, window.top, window.right, window.bottom, 2);
    size_t repaintBegan = 0;
    for (int step = 0; step < 100000 && TraceMode == Mode::Tracing; ++step) {
        RunTraceStep();
        if (repaintBegan == 0 && Repaint.round > 0)
            repaintBegan = Sim().Log().size();
    }
    ASSERT_GT(repaintBegan, 0u);
    int pressesInside = 0, y = 0, x = 0;
    for (size_t i = repaintBegan; i < Sim().Log().size(); ++i) {
        std::sscanf(Sim().Log()[i].c_str(), "SetCursorPos(%d,%d)", &x, &y);
        pressesInside += Sim().Log()[i] == "LeftDown" && x >= window.left && x <= window.right &&
                         y >= window.top && y <= window.bottom;
    }
    EXPECT_EQ(pressesInside, 0);
    // Every pixel of the copy under the window counts as left wrong: its
    // rows 3 to 22, all 37 columns.
    EXPECT_EQ(Repaint.wrongPixelsLeft, 20 * kSourceWidth);
}

// Stopped by Esc, the copy stands a minute, then "はじめ" continues it from
// the run it stopped at: the picture comes out whole, with a few presses
// more than the plan's, and the box leaves the minute out. A changed option
// or a pick and it can no longer be continued.
TEST(WholeTrace, AStoppedCopyIsContinuedFromWhereItStopped)
{
    WholeTrace trace({StrokeEnd::Excluded, 1, 0, 0, 0, 0}, 11, true);
    BuildColourGroups();
    OrderColourGroups(ColourGroupList);
    StartTrace();
    const long long planned = TraceProgress.actionsPlanned;
    for (int step = 0; step < 40; ++step)
        RunTraceStep();
    Sim().PressEscape();
    RunTraceStep();
    ASSERT_EQ(TraceMode, Mode::Idle);
    Sim().AdvanceTicks(60000);
    EXPECT_TRUE(CanContinueTrace());
    TraceOptions.syncWaitMs = 5;
    EXPECT_FALSE(CanContinueTrace());
    TraceOptions.syncWaitMs = 1;

    ContinueTrace();
    trace.StepUntilIdle();
    EXPECT_EQ(trace.WrongPixels(), 0);
    EXPECT_LE(CountCalls(Sim().Log(), "LeftDown"), planned + 4);
    ASSERT_EQ(Sim().Boxes().size(), 1u);
    EXPECT_EQ(Sim().Boxes()[0].substr(0, 14), std::string("\x8F\x88\x97\x9D\x8E\x9E\x8A\xD4 : 0\x95\xAA"));
    EXPECT_FALSE(CanContinueTrace());

    for (bool pick : {false, true}) {
        BuildColourGroups();
        OrderColourGroups(ColourGroupList);
        StartTrace();
        RunTraceStep();
        EndTrace(TraceEnd::Stopped);
        if (pick)
            ForgetStoppedTrace();
        EXPECT_EQ(CanContinueTrace(), !pick);
    }
}

// The painter's page scrolls 3 rows down during the copy: the trace stops
// before the next colour's clicks, says why, clicks nothing more, and goes
// on once the page is back.
TEST(WholeTrace, APainterThatMovesStopsTheCopyUntilItIsBack)
{
    WholeTrace trace({StrokeEnd::Excluded, 1, 0, 0, 0, 0}, 11, true);
    std::vector<Colour> page;
    auto scroll = [&page](int by) {
        if (page.empty())
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 230; ++x)
                    page.push_back(Sim().Pixel(x, y));
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 230; ++x)
                Sim().SetPixel(x, y, y - by >= 0 ? page[static_cast<std::size_t>((y - by) * 230 + x)] : 0);
    };
    BuildColourGroups();
    OrderColourGroups(ColourGroupList);
    StartTrace();
    for (int step = 0; step < 40; ++step)
        RunTraceStep();
    scroll(3);
    const int group = TracePosition.groupIndex;
    Sim().ClearLog();
    while (TraceMode == Mode::Tracing && TracePosition.groupIndex == group)
        RunTraceStep();
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_EQ(TraceStopCause, StopCause::PainterMoved);
    EXPECT_TRUE(Sim().Boxes().empty());
    // The strokes of the colour being painted, and not one slider click.
    EXPECT_EQ(SliderClicks(Sim().Log(), trace.Painter().Layout()), 0);
    ASSERT_TRUE(CanContinueTrace());
    ContinueTrace();
    EXPECT_EQ(TraceMode, Mode::Idle);
    scroll(0);
    ContinueTrace();
    trace.StepUntilIdle();
    EXPECT_EQ(Sim().Boxes().size(), 1u);
}

// Esc pressed while the cursor goes to a run, inside its stroke: nothing
// of the run is pressed, and the continue paints it, on a colour's last
// run as on any other.
TEST(WholeTrace, AStopInsideAStrokeIsContinuedWithThatRun)
{
    for (bool lastOfColour : {false, true}) {
        SCOPED_TRACE(lastOfColour);
        WholeTrace trace({StrokeEnd::Excluded, 1, 0, 0, 0, 0}, 11, true);
        BuildColourGroups();
        OrderColourGroups(ColourGroupList);
        StartTrace();
        const int runs = ColourGroupList[0].runCount;
        for (int step = 0; step < (lastOfColour ? runs - 1 : runs / 2); ++step)
            RunTraceStep();
        const int presses = CountCalls(Sim().Log(), "LeftDown");
        {
            EscapeAfterCalls escape(1, &trace.Painter());
            RunTraceStep();
        }
        EXPECT_EQ(CountCalls(Sim().Log(), "LeftDown"), presses);
        ASSERT_TRUE(CanContinueTrace());
        ContinueTrace();
        trace.StepUntilIdle();
        EXPECT_EQ(trace.WrongPixels(), 0);
        EXPECT_EQ(Sim().Boxes().size(), 1u);
    }
}

// The count a line of the completion box gives in format, -1 when no line
// does.
int BoxCount(const std::string& box, const char* format)
{
    for (size_t line = 0; line < box.size(); line = box.find('\n', line) + 1) {
        int count = -1;
        if (std::sscanf(box.c_str() + line, format, &count) == 1)
            return count;
        if (box.find('\n', line) == std::string::npos)
            break;
    }
    return -1;
}

// The start's green click lost, and every press after the copy: the
// repaint rounds change nothing on the canvas, and the box says how many
// pixels were left wrong, as many as the canvas shows. A round whose
// presses were all lost leaves its pixels as the check before it read
// them, which proves nothing of the colour their offsets give.
TEST(WholeTrace, ARepaintRoundThatChangedNothingLeavesItsPixelsWrong)
{
    GridTrace trace(1);
    BuildColourGroups();
    OrderColourGroups(ColourGroupList);
    trace.Painter().DropPresses({2});
    trace.Painter().DropPressesFrom(CopyPresses() + 1);
    StartTrace();
    trace.StepUntilIdle();
    ASSERT_GT(trace.WrongPixels(), 0);
    ASSERT_EQ(Sim().Boxes().size(), 1u);
    EXPECT_EQ(BoxCount(Sim().Boxes()[0], kTextWrongLeftFormat), trace.WrongPixels());
}

// Under "仕上げ確認" a painter that loses some of the copy's strokes and
// then takes no press at all: three repaint rounds, each the same presses,
// then a box that counts each pixel painted again once, though painted in
// every round, and all of them as left wrong, as many as the canvas shows.
// A round stopped by Esc and continued is not one of the three: it is
// checked and made again whole.
TEST(WholeTrace, APainterThatTakesNothingAfterTheCopyGetsThreeRepaintRounds)
{
    std::vector<std::string> round;
    for (bool stopInTheSecondRound : {false, true}) {
        SCOPED_TRACE(stopInTheSecondRound);
        GridTrace trace(1);
        BuildColourGroups();
        OrderColourGroups(ColourGroupList);
        const size_t copy = static_cast<size_t>(CopyPresses());
        trace.Painter().DropPresses({10, 40, 70, 100, 130});  // strokes only
        trace.Painter().DropPressesFrom(static_cast<int>(copy) + 1);
        StartTrace();
        size_t stoppedAt = 0;
        if (stopInTheSecondRound) {
            ASSERT_FALSE(round.empty());
            while (TraceMode == Mode::Tracing &&
                   static_cast<size_t>(CountCalls(Sim().Log(), "LeftDown")) < copy + round.size() + 5)
                RunTraceStep();
            Sim().PressEscape();
            RunTraceStep();
            ASSERT_TRUE(CanContinueTrace());
            stoppedAt = static_cast<size_t>(CountCalls(Sim().Log(), "LeftDown"));
            ContinueTrace();
        }
        trace.StepUntilIdle();
        const std::vector<std::string> presses = PressPoints(Sim().Log());
        ASSERT_GT(presses.size(), copy);
        auto slice = [&presses](size_t from, size_t count) {
            return std::vector<std::string>(presses.begin() + static_cast<std::ptrdiff_t>(from),
                                            presses.begin() + static_cast<std::ptrdiff_t>(from + count));
        };
        if (round.empty()) {
            ASSERT_EQ((presses.size() - copy) % 3, 0u);
            round = slice(copy, (presses.size() - copy) / 3);
            ASSERT_FALSE(round.empty());
        }
        // Round 1; in the stopped copy, the part of round 2 made before the
        // stop; then rounds 2 and 3 whole.
        const size_t resumed = stopInTheSecondRound ? stoppedAt : copy + round.size();
        ASSERT_GE(resumed, copy + round.size());
        ASSERT_LT(resumed, copy + 2 * round.size());
        ASSERT_EQ(presses.size(), resumed + 2 * round.size());
        EXPECT_EQ(slice(copy, round.size()), round);
        EXPECT_EQ(slice(copy + round.size(), resumed - copy - round.size()),
                  std::vector<std::string>(round.begin(), round.begin() + static_cast<std::ptrdiff_t>(
                                                                           resumed - copy - round.size())));
        EXPECT_EQ(slice(resumed, round.size()), round);
        EXPECT_EQ(slice(resumed + round.size(), round.size()), round);
        ASSERT_EQ(Sim().Boxes().size(), 1u);
        const std::string& box = Sim().Boxes()[0];
        const size_t second = box.find('\n');
        const size_t third = box.find('\n', second + 1);
        ASSERT_NE(third, std::string::npos);
        int repainted = -1, left = -1;
        EXPECT_EQ(std::sscanf(box.c_str() + second + 1, kTextRepaintedFormat, &repainted), 1);
        EXPECT_EQ(std::sscanf(box.c_str() + third + 1, kTextWrongLeftFormat, &left), 1);
        EXPECT_GT(left, 0);
        EXPECT_EQ(repainted, left);
        EXPECT_EQ(left, trace.WrongPixels());
    }
}

// Today's canvases, pinned: a picture of many colours that share offsets,
// copied onto a painter that loses some presses, slider clicks and strokes
// among them, in the painting order and in the list's own, without and with
// "仕上げ確認", and once stopped by Esc and continued. Each checksum covers
// the whole canvas and the presses made; it must change only with a
// deliberate change of what the trace paints or presses.
TEST(WholeTrace, CanvasesMatchTheirRecordedChecksums)
{
    struct Copy {
        const char* what;
        bool paintingOrder;
        int finishCheck;
        bool stopped;
        std::uint64_t checksum;
    };
    const Copy copies[] = {
        {"painting order", true, 0, false, 0x6ffb544e04385133ull},
        {"list order", false, 0, false, 0x1ab4d9dd4d71b045ull},
        {"painting order, checked", true, 1, false, 0xa60eb72b86158e76ull},
        {"list order, checked", false, 1, false, 0xa50ef8bbb028e9a6ull},
        {"painting order, checked, stopped and continued", true, 1, true, 0x65c41fa03d05de64ull},
    };
    for (const Copy& c : copies) {
        GridTrace trace(c.finishCheck);
        trace.Painter().DropPresses({2, 9, 30, 31, 60, 97, 140, 141, 142, 200});
        if (c.stopped) {
            BuildColourGroups();
            OrderColourGroups(ColourGroupList);
            StartTrace();
            for (int step = 0; step < 40; ++step)
                RunTraceStep();
            Sim().PressEscape();
            RunTraceStep();
            ASSERT_TRUE(CanContinueTrace());
            ContinueTrace();
            trace.StepUntilIdle();
        } else {
            trace.Run(c.paintingOrder);
        }
        EXPECT_EQ(Sim().Boxes().size(), 1u) << c.what;
        EXPECT_EQ(CanvasChecksum(trace.Painter().Layout()), c.checksum)
            << c.what << ": 0x" << std::hex << CanvasChecksum(trace.Painter().Layout());
    }
}

}  // namespace
