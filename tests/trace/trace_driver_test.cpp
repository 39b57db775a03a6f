/*
 * The trace driver step by step on hand-made plans: the start clicks, one
 * run per step, the clicks between groups, the forced sync on a group's last
 * run, the ways a trace ends, and the completion report.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/screen.h"
#include "app/text_buffer.h"
#include "app/texts.h"
#include "copy/selection.h"
#include "palette/palette.h"
#include "plan/colour_groups.h"
#include "plan/paint_order.h"
#include "sim/sim_painter.h"
#include "trace/cursor_hold.h"
#include "trace/canvas_grid.h"
#include "trace/trace_stroke.h"
#include "trace/user_stop.h"
#include "trace_test_support.h"
#include "ui/status_lines.h"

namespace {

ColourGroup Group(int red, int green, int blue, std::vector<int> starts, std::vector<int> lengths)
{
    ColourGroup group;
    group.red = red;
    group.green = green;
    group.blue = blue;
    group.runStarts = starts;
    group.runLengths = lengths;
    group.runCount = static_cast<int>(group.runStarts.size());
    return group;
}

// Slider lines over the standard painter's bars, as detection without
// PainterAdjust finds them (x0 = 19), a 10-pixel-wide source painted at
// (100, 100) at most 10 rows high, and the plan given; TraceMode Idle.
void SetUpPlan(std::vector<ColourGroup> groups)
{
    ResetTrace(0);
    TraceMode = Mode::Idle;
    Palette.red = ScreenRect{19, 15, 220, 15};
    Palette.green = ScreenRect{19, 29, 220, 29};
    Palette.blue = ScreenRect{19, 44, 220, 44};
    SourceWidth = 10;
    SourceHeight = 10;
    DestPoint = ScreenPoint{100, 100};
    ColourGroupList = groups;
}

// One black colour of ten one-column runs on the source's first two rows.
ColourGroup TenRuns()
{
    return Group(0, 0, 0, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}, std::vector<int>(10, 1));
}

void StepUntilIdle()
{
    for (int step = 0; step < 1000 && TraceMode == Mode::Tracing; ++step)
        RunTraceStep();
}

// A status line as the panel draws it, and the texts of the box's first
// line and of the time left.
std::string Formatted(int length)
{
    return std::string(TextBuffer, static_cast<size_t>(length));
}

std::string TimeText(const char* format, int minutes, int seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, format, minutes, seconds);
    return text;
}

CallLog LogFrom(size_t first)
{
    return CallLog(Sim().Log().begin() + static_cast<std::ptrdiff_t>(first), Sim().Log().end());
}

TEST(StartTrace, TakesTheStartTickThenClicksRedGreenBlue)
{
    SetUpPlan({Group(10, 20, 30, {0}, {0}), Group(1, 2, 3, {1}, {0})});
    Sim().AdvanceTicks(500);
    // Left over from an earlier trace: all of it is reset.
    TraceProgress = TraceProgressRecord{};
    TracePosition.groupIndex = 1;
    TracePosition.runIndex = 7;
    PainterState.strokesSinceSync = 40;
    TraceProgress.startTick = 9;
    PainterState.colour = PainterColour{1, 2, 3};
    TraceMode = Mode::Tracing;
    StartTrace();
    // The cursor is held before the first click: the screen less its right
    // column, which the trace never reaches.
    const CallLog expected = {"Hold(0,0,398,299)",
                              "GetTickCount=500",      "SetCursorPos(29,15)", "LeftDown", "LeftUp",
                              "SetCursorPos(39,29)",   "LeftDown",            "LeftUp",
                              "SetCursorPos(49,44)",   "LeftDown",            "LeftUp"};
    EXPECT_EQ(Sim().Log(), expected);
    EXPECT_EQ(TraceMode, Mode::Tracing);
    EXPECT_EQ(TracePosition.groupIndex, 0);
    EXPECT_EQ(TracePosition.runIndex, 0);
    EXPECT_EQ(PainterState.strokesSinceSync, 3);
    EXPECT_EQ(TraceProgress.startTick, 500u);
    EXPECT_EQ(PainterState.colour.red, 10);
    EXPECT_EQ(PainterState.colour.green, 20);
    EXPECT_EQ(PainterState.colour.blue, 30);
}

TEST(StartTrace, EmptyListOrClearedLinesStartNothingAndEndARunningTrace)
{
    SetUpPlan({});
    StartTrace();
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_TRUE(Sim().Log().empty());

    // Start pressed during a trace, the rebuilt list empty.
    SetUpPlan({});
    TraceMode = Mode::Tracing;
    TracePosition.groupIndex = 3;
    StartTrace();
    RunTraceStep();
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_TRUE(Sim().Log().empty());

    SetUpPlan({Group(10, 20, 30, {0}, {0})});
    TraceMode = Mode::Tracing;
    ClearSliderLines();
    StartTrace();
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_TRUE(Sim().Log().empty());
}

// A copy stopped and given up, then a new one while the program stays
// open: the new one's share starts from its own start clicks (3 of 13),
// and its box counts only its own 5 s.
TEST(StartTrace, ASecondCopyCountsItsProgressAndTimeAfresh)
{
    SetUpPlan({TenRuns()});
    SimPainter painter(StandardPainterLayout(), StrokeEnd::Included);
    StartTrace();
    EXPECT_EQ(Formatted(FormatProgressLine()), "23%");
    Sim().AdvanceTicks(70000);
    RunTraceStep();
    RunTraceStep();
    Sim().PressEscape();
    RunTraceStep();
    ASSERT_TRUE(CanContinueTrace());

    StartTrace();
    EXPECT_EQ(Formatted(FormatProgressLine()), "23%");
    Sim().AdvanceTicks(5000);
    StepUntilIdle();
    ASSERT_EQ(Sim().Boxes().size(), 1u);
    EXPECT_EQ(Sim().Boxes()[0], TimeText(kTextElapsedFormat, 0, 5));
}

TEST(RunTraceStep, DoesNothingUnlessTracing)
{
    for (Mode mode : {Mode::Idle, Mode::PickSource, Mode::PickDestination, Mode::PickPalette}) {
        SetUpPlan({Group(10, 20, 30, {0}, {0})});
        TraceMode = mode;
        RunTraceStep();
        EXPECT_TRUE(Sim().Log().empty());
        EXPECT_EQ(TraceMode, mode);
    }
}

TEST(RunTraceStep, OneRunIsPaintedAndReportedInOneStep)
{
    SetUpPlan({Group(0, 0, 0, {23}, {4})});
    SimPainter painter(StandardPainterLayout(), StrokeEnd::Included);
    TraceOptions.syncOnColourSwitch = 1;
    StartTrace();
    const size_t startCalls = Sim().Log().size();
    RunTraceStep();
    // Run start 23 in a 10-wide source: column 3, row 2.
    const CallLog expected = {
        "SetCursorPos(103,102)",        "GetPixel(107,102)=0x00FFFFFF", "LeftDown",
        "SetCursorPos(107,102)",        "LeftUp",
        "GetPixel(107,102)=0x00000000", "LetGo", "GetTickCount=0",
        std::string("MessageBox(") + "\x8F\x88\x97\x9D\x8E\x9E\x8A\xD4 : 0\x95\xAA" "0\x95" "b|" +
            "\x82\xA8\x82\xED\x82\xE8 - Vellipa)"};
    EXPECT_EQ(LogFrom(startCalls), expected);
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_EQ(PainterState.strokesSinceSync, 0);
    RunTraceStep();
    EXPECT_EQ(Sim().Log().size(), startCalls + expected.size());
}

// Runs wholly off the screen (here rows below it, between the others) are
// not sent, so they do not count towards the sync. The list's last stroke
// is synchronised whatever the count, and so is the last group's first
// (here a group of one run after 130 of the first). A counted sync's pixel
// is read again kSyncLookBack strokes later (here the 77th).
TEST(RunTraceStep, FirstSynchronisedStrokeIsThe61stAfterTheStartClicks)
{
    for (bool offScreenRuns : {false, true}) {
        std::vector<int> starts;
        for (int run = 0; run < 130; ++run) {
            starts.push_back(run * 2);
            if (offScreenRuns)
                starts.push_back(8000 + run * 2);
        }
        SetUpPlan({Group(0, 0, 0, starts, std::vector<int>(starts.size(), 0)),
                   Group(0, 0, 9, {261}, {0})});
        SourceWidth = 40;
        SimPainter painter(StandardPainterLayout(), StrokeEnd::Included);
        StartTrace();
        std::vector<int> synchronised;
        for (int stroke = 1; stroke <= 131; ++stroke) {
            const size_t before = Sim().Log().size();
            RunTraceStep();
            if (CountCalls(LogFrom(before), "GetPixel") > 0)
                synchronised.push_back(stroke);
        }
        SCOPED_TRACE(offScreenRuns);
        EXPECT_EQ(synchronised, (std::vector<int>{61, 61 + kSyncLookBack, 125, 131}));
        EXPECT_EQ(TraceMode, Mode::Idle);
        EXPECT_EQ(CountCalls(Sim().Log(), "LeftDown"), 3 + 131 + 1);
    }
}

// Groups A, B and C copied to (395, 100), past the screen's right edge from
// the copy's sixth column on, into a canvas that reaches that edge.
SimPainterLayout SetUpCopyPastTheRightEdge()
{
    SetUpPlan({Group(0, 0, 0, {0, 6}, {0, 0}), Group(50, 50, 50, {7}, {2}),
               Group(0, 9, 0, {1, 18}, {0, 0})});
    DestPoint = ScreenPoint{395, 100};
    SimPainterLayout layout = StandardPainterLayout();
    layout.canvasRight = 399;
    return layout;
}

// B has no run on the screen: its colour is never clicked, and A's last
// painted run takes the colour-switch sync before the clicks for C.
TEST(RunTraceStep, ColoursWhollyOffTheScreenAreNotClickedAndTheSyncFallsOnTheLastPaintedRun)
{
    SimPainter painter(SetUpCopyPastTheRightEdge(), StrokeEnd::Included);
    TraceOptions.syncOnColourSwitch = 1;
    StartTrace();
    size_t before = Sim().Log().size();
    RunTraceStep();
    const CallLog first = {"SetCursorPos(395,100)", "GetPixel(395,100)=0x00FFFFFF",
                           "LeftDown",              "LeftUp",
                           "GetPixel(395,100)=0x00000000", "GetCursorPos=(395,100)",
                           "SetCursorPos(28,29)",   "LeftDown", "LeftUp"};
    EXPECT_EQ(LogFrom(before), first);
    EXPECT_EQ(TracePosition.groupIndex, 2);

    before = Sim().Log().size();
    RunTraceStep();
    EXPECT_EQ(Sim().Log()[before], "SetCursorPos(396,100)");
    EXPECT_EQ(Sim().Log()[before + 1].compare(0, 8, "GetPixel"), 0);
    EXPECT_EQ(CountCalls(LogFrom(before), "SetCursorPos"), 1);
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_EQ(Sim().Boxes().size(), 1u);

    // Nothing of the copy on the screen: no click, no stroke, the box.
    SetUpPlan({Group(0, 0, 0, {0}, {0}), Group(9, 9, 9, {1}, {0})});
    DestPoint = ScreenPoint{100, 300};
    StartTrace();
    EXPECT_EQ(CountCalls(Sim().Log(), "SetCursorPos"), 0);
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_EQ(Sim().Boxes().size(), 1u);
}

// The same copy, its progress read at every platform call while it runs:
// no click is counted for the colour off the screen and no stroke for the
// runs off it, so it ends at 100 % with no time left.
TEST(RunTraceStep, ACopyPartlyOffTheScreenEndsAtAHundredPercentWithNoTimeLeft)
{
    SimPainter painter(SetUpCopyPastTheRightEdge(), StrokeEnd::Included);
    StartTrace();
    Sim().AdvanceTicks(100000);
    std::string progress, timeLeft;
    {
        ActAfterCalls panel(0, [&] {
            if (TraceMode != Mode::Tracing)
                return;
            progress = Formatted(FormatProgressLine());
            timeLeft = Formatted(FormatTimeLeftLine());
        }, &painter);
        StepUntilIdle();
    }
    ASSERT_EQ(Sim().Boxes().size(), 1u);
    EXPECT_EQ(progress, "100%");
    EXPECT_EQ(timeLeft, TimeText(kTextTimeLeftFormat, 0, 0));
}

// A click past the screen's edge is made on the bar's last column, even
// where another monitor's corner lies nearer: here the second monitor's
// bottom-left corner (400,239) is 6 pixels from the wanted (420,245).
TEST(ClickOnBar, PastTheEdgeStaysOnTheBarsRowAndMonitor)
{
    ResetTrace(0);
    Sim().ResetMonitors({PixelBlock{0, 0, 400, 300}, PixelBlock{400, 0, 800, 240}});
    ClickOnBar(ScreenRect{300, 15, 399, 15}, 40);
    ClickOnBar(ScreenRect{300, 245, 399, 245}, 120);
    const CallLog expected = {"SetCursorPos(340,15)",  "LeftDown", "LeftUp",
                              "SetCursorPos(399,245)", "LeftDown", "LeftUp"};
    EXPECT_EQ(Sim().Log(), expected);
    EXPECT_EQ(PainterState.strokesSinceSync, 2);
}

TEST(RunTraceStep, GroupChangeClicksOnlyTheChangedBarsInRedGreenBlueOrder)
{
    SetUpPlan({Group(10, 20, 30, {0}, {0}), Group(10, 20, 40, {1}, {0}),
               Group(50, 60, 40, {2}, {0}), Group(50, 60, 40, {3}, {0})});
    StartTrace();

    size_t before = Sim().Log().size();
    RunTraceStep();
    const CallLog blueOnly = {"SetCursorPos(100,100)", "LeftDown", "LeftUp",
                              "SetCursorPos(59,44)",   "LeftDown", "LeftUp"};
    EXPECT_EQ(LogFrom(before), blueOnly);
    EXPECT_EQ(PainterState.strokesSinceSync, 5);

    before = Sim().Log().size();
    RunTraceStep();
    const CallLog redThenGreen = {"SetCursorPos(101,100)", "LeftDown", "LeftUp",
                                  "SetCursorPos(69,15)",   "LeftDown", "LeftUp",
                                  "SetCursorPos(79,29)",   "LeftDown", "LeftUp"};
    EXPECT_EQ(LogFrom(before), redThenGreen);

    // An equal colour (not possible in a built plan, but harmless) clicks nothing.
    before = Sim().Log().size();
    RunTraceStep();
    EXPECT_EQ(CountCalls(LogFrom(before), "SetCursorPos"), 1);
    EXPECT_EQ(PainterState.strokesSinceSync, 9);
}

TEST(RunTraceStep, OffsetsAboveTheByteAreClickedAndRememberedWhole)
{
    SetUpPlan({Group(300, 0, 256, {0}, {0}), Group(300, 0, 5, {1}, {0})});
    StartTrace();
    EXPECT_EQ(Sim().Log()[2], "SetCursorPos(319,15)");
    EXPECT_EQ(Sim().Log()[8], "SetCursorPos(275,44)");
    const size_t before = Sim().Log().size();
    RunTraceStep();
    const CallLog expected = {"SetCursorPos(100,100)", "LeftDown", "LeftUp",
                              "SetCursorPos(24,44)",   "LeftDown", "LeftUp"};
    EXPECT_EQ(LogFrom(before), expected);
    EXPECT_EQ(PainterState.colour.red, 300);
}

// Two groups A (two runs) and B (one run) under SyncOnColourSwitch.
TEST(RunTraceStep, ColourSwitchSyncsEveryGroupsLastRunBeforeItsClicks)
{
    SetUpPlan({Group(0, 0, 0, {0, 2}, {0, 0}), Group(0, 7, 9, {4}, {0})});
    SimPainter painter(StandardPainterLayout(), StrokeEnd::Included);
    TraceOptions.syncOnColourSwitch = 1;
    StartTrace();
    EXPECT_EQ(PainterState.strokesSinceSync, 3);

    RunTraceStep();
    EXPECT_EQ(PainterState.strokesSinceSync, 4);

    size_t before = Sim().Log().size();
    RunTraceStep();
    const CallLog second = {"SetCursorPos(102,100)", "GetPixel(102,100)=0x00FFFFFF",
                            "LeftDown",              "LeftUp",
                            "GetPixel(102,100)=0x00000000", "GetCursorPos=(102,100)",
                            "SetCursorPos(26,29)",   "LeftDown", "LeftUp",
                            "SetCursorPos(28,44)",   "LeftDown", "LeftUp"};
    EXPECT_EQ(LogFrom(before), second);
    EXPECT_EQ(PainterState.strokesSinceSync, 2);

    before = Sim().Log().size();
    RunTraceStep();
    EXPECT_EQ(Sim().Log()[before + 1].compare(0, 8, "GetPixel"), 0);
    EXPECT_EQ(PainterState.strokesSinceSync, 0);
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_EQ(Sim().Boxes().size(), 1u);
}

TEST(RunTraceStep, HandOnTheMouseAtAGroupsLastRunStopsBeforeAnyClick)
{
    SetUpPlan({Group(0, 0, 0, {0}, {3}), Group(9, 9, 9, {5}, {0})});
    TraceOptions.syncOnColourSwitch = 1;
    StartTrace();
    Sim().AdvanceTicks(2500);
    HandOnRelease hand(103, 160);
    Sim().SetListener(&hand);
    RunTraceStep();
    EXPECT_EQ(Sim().Log().back(), "GetTickCount=2500");
    EXPECT_EQ(CountCalls(Sim().Log(), "SetCursorPos"), 3 + 2);
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_TRUE(Sim().Boxes().empty());
    const size_t after = Sim().Log().size();
    RunTraceStep();
    EXPECT_EQ(Sim().Log().size(), after);
}

TEST(RunTraceStep, HandOnTheMouseAtTheVeryLastRunStillCompletesTheTrace)
{
    SetUpPlan({Group(0, 0, 0, {0}, {3}), Group(9, 9, 9, {5}, {0})});
    TraceOptions.syncOnColourSwitch = 1;
    StartTrace();
    RunTraceStep();
    Sim().AdvanceTicks(65000);
    HandOnRelease hand(105, 160);
    Sim().SetListener(&hand);
    RunTraceStep();
    const CallLog tail = {"GetCursorPos=(105,160)", "GetTickCount=65000", "LetGo",
                          "GetTickCount=65000"};
    ASSERT_GE(Sim().Log().size(), 5u);
    EXPECT_EQ(CallLog(Sim().Log().end() - 5, Sim().Log().end() - 1), tail);
    ASSERT_EQ(Sim().Boxes().size(), 1u);
    EXPECT_EQ(Sim().Boxes()[0], "\x8F\x88\x97\x9D\x8E\x9E\x8A\xD4 : 1\x95\xAA" "5\x95" "b");
    EXPECT_EQ(TraceMode, Mode::Idle);
}

TEST(RunTraceStep, ClearedSliderLinesEndTheTraceBeforeAnythingIsPainted)
{
    SetUpPlan({Group(0, 0, 0, {0, 1}, {0, 0}), Group(9, 9, 9, {5}, {0})});
    StartTrace();
    RunTraceStep();
    ClearSliderLines();
    Sim().ClearLog();
    RunTraceStep();
    EXPECT_EQ(Sim().Log(), CallLog{"LetGo"});
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_TRUE(Sim().Boxes().empty());
}

// The stop watch runs from the start to every end of a trace. Esc stops it
// at once; a hand stops it only when seen after the grace period, and its
// move only while the cursor is held: without the hold a system may replay
// the trace's own placements as a device's moves.
TEST(StopWatch, EscOrAHandAfterTheGraceStopsTheTraceAtTheNextStep)
{
    SetUpPlan({Group(0, 0, 0, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0})});
    StartTrace();
    EXPECT_TRUE(Sim().StopWatchRunning());
    EXPECT_TRUE(EscapeStopsTrace);
    RunTraceStep();
    Sim().PressEscape();
    const size_t before = Sim().Log().size();
    RunTraceStep();
    // The cursor let go, and the part's painting time read.
    EXPECT_EQ(LogFrom(before), (CallLog{"LetGo", "GetTickCount=0"}));
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_FALSE(Sim().StopWatchRunning());

    SetUpPlan({Group(0, 0, 0, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0})});
    StartTrace();
    Sim().AdvanceTicks(1500);
    Sim().MoveMouseByDevice(300, 250);  // within the grace period
    Sim().AdvanceTicks(1000);
    RunTraceStep();
    Sim().MoveMouseByDevice(301, 250);
    RunTraceStep();
    EXPECT_EQ(CountCalls(Sim().Log(), "LeftDown"), 3 + 1);
    EXPECT_EQ(TraceMode, Mode::Idle);
    EXPECT_FALSE(Sim().StopWatchRunning());
    EXPECT_TRUE(Sim().Boxes().empty());

    // A copy over the whole screen: nothing can be held.
    SetUpPlan({Group(0, 0, 0, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0})});
    DestPoint = ScreenPoint{0, 0};
    SourceWidth = 400;
    SourceHeight = 300;
    StartTrace();
    Sim().AdvanceTicks(2500);
    Sim().MoveMouseByDevice(301, 250);
    RunTraceStep();
    EXPECT_EQ(TraceMode, Mode::Tracing);
    Sim().PressButtonByDevice();
    RunTraceStep();
    EXPECT_EQ(TraceMode, Mode::Idle);

    // A trace that completes, or that finds its slider lines cleared.
    SetUpPlan({Group(0, 0, 0, {0}, {0})});
    StartTrace();
    RunTraceStep();
    EXPECT_EQ(Sim().Boxes().size(), 1u);
    EXPECT_FALSE(Sim().StopWatchRunning());
    SetUpPlan({Group(0, 0, 0, {0, 1}, {0, 0})});
    StartTrace();
    ClearSliderLines();
    RunTraceStep();
    EXPECT_FALSE(Sim().StopWatchRunning());
    EXPECT_EQ(Sim().StopWatchesBegun(), 1);
}

// Esc seen inside a stroke's polls: before the press nothing is pressed;
// after it the drag is released and nothing more is polled.
TEST(StopWatch, EscInsideAStrokeEndsItWithTheButtonUp)
{
    struct Case {
        const char* what;
        int escapeAfterCalls;
        int presses;
    };
    // A poll that never sees the cursor arrive makes 256 reads and sleeps.
    const Case cases[] = {{"first cursor poll", 5, 0},
                          {"second cursor poll", 530, 1},
                          {"pixel poll", 1040, 1}};
    for (const Case& c : cases) {
        SetUpPlan({Group(0, 0, 0, {0, 20}, {5, 5})});
        TraceOptions.syncOnMouseMove = 1;
        TraceOptions.syncEveryPixel = 1;
        StartTrace();
        Sim().SetCursorLag(1000, 0);  // no move is ever reported
        EscapeAfterCalls escape(c.escapeAfterCalls);
        Sim().ClearLog();
        RunTraceStep();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CountCalls(Sim().Log(), "LeftDown"), c.presses);
        EXPECT_EQ(CountCalls(Sim().Log(), "LeftUp"), c.presses);
        EXPECT_LT(Sim().Log().size(), static_cast<size_t>(c.escapeAfterCalls + 6));
        EXPECT_EQ(TraceMode, Mode::Idle);
        EXPECT_FALSE(Sim().StopWatchRunning());
    }
}

TEST(StopWatch, EscHeldByAnotherProgramLeavesTheTraceToTheHand)
{
    SetUpPlan({Group(0, 0, 0, {0, 1, 2}, {0, 0, 0})});
    Sim().TakeEscapeElsewhere();
    StartTrace();
    EXPECT_FALSE(EscapeStopsTrace);
    Sim().PressEscape();
    RunTraceStep();
    EXPECT_EQ(TraceMode, Mode::Tracing);
    Sim().AdvanceTicks(2001);
    Sim().MoveMouseByDevice(300, 250);
    RunTraceStep();
    EXPECT_EQ(TraceMode, Mode::Idle);
}

// A hand's press with no move stops the copy once the grace period is
// over; one in its last millisecond still counts as the release of "はじめ".
TEST(StopWatch, AHandsPressStopsTheTraceOnlyAfterTheGracePeriod)
{
    for (std::uint32_t pressedAt : {2000u, 2001u}) {
        SetUpPlan({Group(0, 0, 0, {0, 1, 2}, {0, 0, 0})});
        StartTrace();
        Sim().AdvanceTicks(pressedAt);
        Sim().PressButtonByDevice();
        RunTraceStep();
        SCOPED_TRACE(pressedAt);
        const bool stopped = pressedAt > 2000;
        EXPECT_EQ(CanContinueTrace(), stopped);
        EXPECT_EQ(CountCalls(Sim().Log(), "LeftDown"), stopped ? 3 : 4);
    }
}

// With a wait of 0 the periodic sync's 256 looks pass at once; the end
// still waits, by the clock, until the painter shows the last stroke, for
// at most ten seconds, and the box counts that wait. The check reads the
// copy only after that wait. The source is black, so a white pixel can
// show.
TEST(FinishWait, TheBoxComesWhenThePainterHasDrawnTheLastStroke)
{
    struct Case {
        std::uint32_t lagMs;
        int waitedMs;
        int pendingAtTheEnd;
        int seconds;  // 200 ms before the last step, and the wait
    };
    const Case cases[] = {{900, 900, 0, 1}, {1900, 1900, 0, 2}, {9500, 9500, 0, 9}, {12000, 10000, 2, 10}};
    for (const Case& c : cases) {
        SetUpPlan({Group(0, 0, 0, {0}, {0}), Group(0, 0, 9, {2}, {0})});
        Sim().FillRect(300, 200, 309, 209, 0x00000000u);
        FreezeScreen(true);
        SourceRect = ScreenRect{300, 200, 309, 209};
        TraceOptions.finishCheck = 1;
        SimPainter painter(StandardPainterLayout(), StrokeEnd::Included);
        painter.SetPaintLag(0, c.lagMs);
        int pendingWhenRead = -1;
        ActAfterCalls check(0, [&] {
            if (Sim().Log().back().compare(0, 11, "ReadScreen(") == 0)
                pendingWhenRead = painter.PendingDrags();
        }, &painter);
        StartTrace();
        RunTraceStep();
        Sim().AdvanceTicks(200);
        RunTraceStep();
        SCOPED_TRACE(c.lagMs);
        EXPECT_EQ(painter.PendingDrags(), c.pendingAtTheEnd);
        EXPECT_EQ(pendingWhenRead, c.pendingAtTheEnd);
        EXPECT_EQ(CountCalls(Sim().Log(), "Sleep(1)"), c.waitedMs);
        EXPECT_EQ(CountCalls(Sim().Log(), "ReadScreen("), 2);
        ASSERT_EQ(Sim().Boxes().size(), 1u);
        EXPECT_EQ(Sim().Boxes()[0], TimeText(kTextElapsedFormat, 0, c.seconds));
    }
}

// The last group's first stroke is synchronised and shows that the painter
// gives the group black; its last stroke lands on a pixel that is black
// already and cannot show. The end then waits until the copy's area has
// stayed still, which is after the painter has drawn the stroke before it.
TEST(FinishWait, ALastStrokeThatCannotShowWaitsForTheAreaToStayStill)
{
    SetUpPlan({Group(0, 0, 0, {0, 2, 4}, {0, 0, 0})});
    SimPainter painter(StandardPainterLayout(), StrokeEnd::Included);
    painter.SetPaintLag(3, 0);
    Sim().SetPixel(104, 100, 0x00000000u);
    StartTrace();
    RunTraceStep();
    EXPECT_TRUE(PainterState.groupShownKnown);
    RunTraceStep();
    EXPECT_EQ(painter.PendingDrags(), 1);
    RunTraceStep();
    EXPECT_EQ(painter.PendingDrags(), 0);
    EXPECT_EQ(Sim().Pixel(102, 100), 0x00000000u);
    ASSERT_EQ(Sim().Boxes().size(), 1u);
    EXPECT_GE(Sim().Ticks(), kFinishQuietMs);
    EXPECT_LT(Sim().Ticks(), kFinishQuietMs + 2 * kFinishAreaReadMs);
    EXPECT_GE(CountCalls(Sim().Log(), "ReadScreen("), 10);
}

TEST(CompletionReport, ShowsWholeMinutesAndSecondsWithoutHours)
{
    struct Case {
        std::uint32_t elapsedMs;
        const char* text;
    };
    const Case cases[] = {
        {999, "\x8F\x88\x97\x9D\x8E\x9E\x8A\xD4 : 0\x95\xAA" "0\x95" "b"},
        {125999, "\x8F\x88\x97\x9D\x8E\x9E\x8A\xD4 : 2\x95\xAA" "5\x95" "b"},
        {62 * 60000 + 5000, "\x8F\x88\x97\x9D\x8E\x9E\x8A\xD4 : 62\x95\xAA" "5\x95" "b"},
    };
    for (const Case& c : cases) {
        // Started just before the tick count wraps: the difference is unsigned.
        SetUpPlan({Group(1, 2, 3, {0}, {0})});
        SimPainter painter(StandardPainterLayout(), StrokeEnd::Included);
        Sim().AdvanceTicks(0xFFFFFFFFu - 100u);
        StartTrace();
        Sim().AdvanceTicks(c.elapsedMs);
        RunTraceStep();
        ASSERT_EQ(Sim().Boxes().size(), 1u);
        EXPECT_EQ(Sim().Boxes()[0], c.text);
        EXPECT_EQ(Sim().Log().back(), std::string("MessageBox(") + c.text + "|" +
                                          "\x82\xA8\x82\xED\x82\xE8 - Vellipa)");
    }
}

// The front end stops the trace from inside a step (a display change met
// in the step's polls), and the step then makes its own stop, which knows
// the run to resume at. The first part's 30 s count once: in the time left
// after the continue, and in the box, which adds the 15 s of the second
// part, stopped by Esc, and the 5 s of the last, and leaves out the
// minutes between the parts.
TEST(CompletionReport, AFrontEndStopInsideAStepCountsThePartOnce)
{
    SetUpPlan({TenRuns()});
    SimPainter painter(StandardPainterLayout(), StrokeEnd::Included);
    StartTrace();
    Sim().AdvanceTicks(30000);
    {
        ActAfterCalls displayChange(1, [] { EndTrace(TraceEnd::Stopped); }, &painter);
        RunTraceStep();
    }
    ASSERT_TRUE(CanContinueTrace());
    Sim().AdvanceTicks(60000);
    ContinueTrace();
    Sim().AdvanceTicks(15000);
    // 7 of 13 clicks and strokes made in 45 s: the other 6 take 38 s.
    EXPECT_EQ(Formatted(FormatTimeLeftLine()), TimeText(kTextTimeLeftFormat, 0, 38));
    Sim().PressEscape();
    RunTraceStep();
    ASSERT_TRUE(CanContinueTrace());
    Sim().AdvanceTicks(60000);
    ContinueTrace();
    Sim().AdvanceTicks(5000);
    StepUntilIdle();
    ASSERT_EQ(Sim().Boxes().size(), 1u);
    EXPECT_EQ(Sim().Boxes()[0], TimeText(kTextElapsedFormat, 0, 50));
}

// After a stop "はじめ" offers the continue only into the same copy: any
// one input changed since the start (the source, the destination, a slider
// line or scale, an option) and it is not offered; changed back, it is.
TEST(ContinueTrace, IsOfferedOnlyWhileEveryInputIsAsAtTheStart)
{
    SetUpPlan({Group(0, 0, 0, {0, 1, 2}, {0, 0, 0})});
    SourceRect = ScreenRect{300, 200, 309, 209};
    StartTrace();
    RunTraceStep();
    EndTrace(TraceEnd::Stopped);
    ASSERT_TRUE(CanContinueTrace());
    TraceOptionsRecord& o = TraceOptions;
    std::vector<int*> inputs = {
        &SourceRect.left, &SourceRect.top, &SourceRect.right, &SourceRect.bottom,
        &DestPoint.x, &DestPoint.y, &Palette.redScale, &Palette.greenScale, &Palette.blueScale,
        &o.syncOnColourSwitch, &o.syncOnMouseMove, &o.painterAdjust, &o.syncEveryPixel,
        &o.syncWaitMs, &o.transparentTopLeft, &o.finishCheck};
    for (ScreenRect* line : {&Palette.red, &Palette.green, &Palette.blue})
        for (int* end : {&line->left, &line->top, &line->right, &line->bottom})
            inputs.push_back(end);
    for (size_t i = 0; i < inputs.size(); ++i) {
        ++*inputs[i];
        EXPECT_FALSE(CanContinueTrace()) << "input " << i << " changed";
        --*inputs[i];
        EXPECT_TRUE(CanContinueTrace()) << "input " << i << " changed back";
    }
}

// The hold leaves out the first edge strip the trace does not reach: the
// destination's runs (one longer under the adjustment) and the slider lines
// up to x0 + scale, which may pass x1.
TEST(CursorHold, LeavesOutAnEdgeStripTheTraceNeverReaches)
{
    struct Case {
        int destX, destY, painterAdjust, greenX0, greenScale, redRow;
        bool held;
        ScreenRect hold;
    };
    const Case cases[] = {
        {100, 100, 0, 19, 201, 15, true, {0, 0, 398, 299}},
        {389, 100, 0, 19, 201, 15, true, {0, 0, 398, 299}},  // runs end on column 398
        {389, 100, 1, 19, 201, 15, true, {1, 0, 399, 299}},  // one longer: column 399
        {100, 100, 0, 198, 201, 15, true, {1, 0, 399, 299}}, // clicks up to 198 + 201
        {100, 280, 1, 0, 399, 15, true, {0, 0, 399, 298}},
        {100, 290, 1, 0, 399, 15, true, {0, 1, 399, 299}},
        {100, 290, 0, 0, 399, 0, false, {0, 0, 0, 0}},  // every edge is reached
    };
    // The same 400 x 300 screen from the origin, and as a virtual screen
    // whose monitors lie left of and above the primary, with everything
    // moved along.
    for (const ScreenPoint o : {ScreenPoint{0, 0}, ScreenPoint{-400, -300}}) {
        for (const Case& c : cases) {
            SetUpPlan({Group(1, 2, 3, {0}, {0})});
            SetScreen(o.x, o.y, 400, 300);
            TraceMode = Mode::Tracing;
            SourceHeight = 10;
            DestPoint = ScreenPoint{o.x + c.destX, o.y + c.destY};
            TraceOptions.painterAdjust = c.painterAdjust;
            Palette.red = ScreenRect{o.x + 19, o.y + c.redRow, o.x + 220, o.y + c.redRow};
            Palette.green = ScreenRect{o.x + c.greenX0, o.y + 29, o.x + c.greenX0 + 100, o.y + 29};
            Palette.blue = ScreenRect{o.x + 19, o.y + 44, o.x + 220, o.y + 44};
            Palette.redScale = Palette.blueScale = 201;
            Palette.greenScale = c.greenScale;
            ScreenRect hold = {0, 0, 0, 0};
            SCOPED_TRACE(testing::Message() << "case at " << c.destX << "," << c.destY << " origin "
                                            << o.x << "," << o.y);
            ASSERT_EQ(TraceCursorHold(hold), c.held);
            if (c.held) {
                EXPECT_EQ(hold.left, o.x + c.hold.left);
                EXPECT_EQ(hold.top, o.y + c.hold.top);
                EXPECT_EQ(hold.right, o.x + c.hold.right);
                EXPECT_EQ(hold.bottom, o.y + c.hold.bottom);
            }
        }
    }
    TraceMode = Mode::Idle;
    ScreenRect hold;
    EXPECT_FALSE(TraceCursorHold(hold));
}

// Every point a stroke is pressed, released or watched at lies inside the
// hold, for copies that start at the screen's first columns and run past
// its right edge, where a run cut there under the adjustment is dragged
// right to left and released one column left of its first pixel.
TEST(CursorHold, HoldsRoomForEveryPointOfEveryStroke)
{
    for (const int destX : {0, 1, 2, 150}) {
        for (const int width : {10, 250, 399, 400}) {
            for (const int adjust : {0, 1}) {
                SetUpPlan({Group(1, 2, 3, {0}, {0})});
                TraceMode = Mode::Tracing;
                SourceWidth = width;
                DestPoint = ScreenPoint{destX, 100};
                TraceOptions.painterAdjust = adjust;
                ScreenRect hold = {0, 0, 0, 0};
                if (!TraceCursorHold(hold))
                    continue;
                SCOPED_TRACE(testing::Message() << "dest x " << destX << " width " << width
                                                << " adjust " << adjust);
                // Runs of the copy's row, as first pixel and pixel count:
                // whole, its first pixel, its middle, and to its last. A
                // run's length is its drag, one longer under the adjustment.
                const int runs[][2] = {{0, width}, {0, 1}, {width / 2, 3}, {width - 3, 3}};
                for (const auto& run : runs) {
                    PlacedRun placed;
                    if (!PlaceRunOnScreen(run[0], 0, run[1] - 1 + adjust, adjust, placed))
                        continue;
                    const ScreenStroke& stroke = placed.stroke;
                    for (const int x : {stroke.pressX, stroke.releaseX, stroke.watchedX})
                        EXPECT_TRUE(x >= hold.left && x <= hold.right)
                            << "run at " << run[0] << " length " << run[1] << ": column " << x
                            << " outside " << hold.left << ".." << hold.right;
                }
            }
        }
    }
    TraceMode = Mode::Idle;
}

}  // namespace
