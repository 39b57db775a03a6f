/*
 * The trace driver (see trace_driver.h). Everything it reads it takes from
 * the program-wide state at the moment of use: the list being painted,
 * SourceWidth, DestPoint, the Palette's slider lines and TraceOptions. A
 * part paints one list, the copy's or a repaint round's; positions count
 * groups in that list.
 */
#include "trace/trace_driver.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/screen.h"
#include "app/text_buffer.h"
#include "app/texts.h"
#include "copy/copy_inputs.h"
#include "copy/selection.h"
#include "copy/trace_mode.h"
#include "copy/trace_options.h"
#include "plan/colour_groups.h"
#include "palette/slider_values.h"
#include "plan/paint_order.h"
#include "trace/canvas_grid.h"
#include "trace/colour_learning.h"
#include "trace/cursor_hold.h"
#include "trace/finish_check.h"
#include "trace/progress.h"
#include "trace/screen_clip.h"
#include "trace/trace_stroke.h"
#include "trace/user_stop.h"

TracePositionRecord TracePosition = {};
RepaintRecord Repaint = {};
bool TraceStoppedByUser = false;
StopCause TraceStopCause = StopCause::None;

namespace {

const PainterColour kUnknownColour = {kOffsetUnknown, kOffsetUnknown, kOffsetUnknown};

// The list the part paints: the copy's, or the repaint round's own.
const std::vector<ColourGroup>* painting = &ColourGroupList;
std::vector<ColourGroup> repaintList;

// What the copy was made of when the trace started: a stopped trace is
// continued only into the same copy.
CopyInputs startInputs = {};

// The copy as the screen showed it before each pixel was last painted, for
// the check: before the trace, and for a pixel painted again, before its
// repaint round (empty when it could not be read). The first colour
// selection of the repaint rounds (PaintHistory), -1 before.
std::vector<Colour> shownBefore;
int firstRepaintSelection = -1;

// The trace is learning the slider values before it paints the copy.
bool learningRunning = false;

// When the bars were last seen in place (PainterStayed).
std::uint32_t lastBarsCheck = 0;
const std::uint32_t kBarsCheckMs = 1000;

int GroupCount()
{
    return static_cast<int>(painting->size());
}

const ColourGroup& GroupAt(int position)
{
    return (*painting)[static_cast<std::size_t>(position)];
}

// Where run `run` of group lies in the copy: its first pixel and length.
void RunPosition(const ColourGroup& group, int run, int& column, int& row, int& length)
{
    const int start = group.runStarts[static_cast<std::size_t>(run)];
    column = start % SourceWidth;
    row = start / SourceWidth;
    length = group.runLengths[static_cast<std::size_t>(run)];
}

// The first run of group from run `from` on that has a pixel to paint on
// the screen; the group's runCount when none has.
int NextRunOnScreen(const ColourGroup& group, int from)
{
    if (SourceWidth <= 0)
        return group.runCount;
    const int runs = std::min(group.runCount, static_cast<int>(std::min(group.runStarts.size(),
                                                                        group.runLengths.size())));
    for (int run = from; run < runs; ++run) {
        int column = 0, row = 0, length = 0;
        RunPosition(group, run, column, row, length);
        PlacedRun unused;
        if (PlaceRunOnScreen(column, row, length, ReleasePastPaint(), unused))
            return run;
    }
    return group.runCount;
}

// From position `from` on, the first group with a run on the screen, and in
// run that run; GroupCount() (and run 0) when there is none.
int GroupOnScreen(int from, int& run)
{
    const int groups = GroupCount();
    for (int position = from; position < groups; ++position) {
        run = NextRunOnScreen(GroupAt(position), 0);
        if (run < GroupAt(position).runCount)
            return position;
    }
    run = 0;
    return groups;
}

// True when no group after `position` has a run on the screen.
bool IsLastGroup(int position)
{
    int run = 0;
    return GroupOnScreen(position + 1, run) >= GroupCount();
}

// True when the copy's footprints are the screen pixels from DestPoint on,
// as before anything was learnt: the input points rise one by one.
bool CopyLiesOneToOne()
{
    return SourceWidth <= 0 || SourceHeight <= 0 ||
           (ColumnInputX(0) == DestPoint.x && ColumnInputX(SourceWidth - 1) == DestPoint.x + SourceWidth - 1 &&
            RowInputY(0) == DestPoint.y && RowInputY(SourceHeight - 1) == DestPoint.y + SourceHeight - 1);
}

// The copy's longest run, in pixels.
int LongestRun()
{
    int longest = 0;
    for (const ColourGroup& group : ColourGroupList)
        for (int length : group.runLengths)
            longest = std::max(longest, length);
    return longest;
}

// The slider clicks and strokes that painting the list will make, as far
// as the screen lets them: all three bars first, then the bars that
// change, and one stroke per run on the screen.
long long CountListActions()
{
    long long actions = 0;
    const ColourGroup* before = nullptr;
    for (int position = 0; position < GroupCount(); ++position) {
        const ColourGroup& group = GroupAt(position);
        int strokes = 0;
        for (int run = NextRunOnScreen(group, 0); run < group.runCount; run = NextRunOnScreen(group, run + 1))
            ++strokes;
        if (strokes == 0)
            continue;
        actions += strokes + SliderClicksBetween(before, group);
        before = &group;
    }
    return actions;
}

// Under "色合わせ" the colour the painter shows for the group is known
// from the learnt table: the sync waits for exactly that colour, which a
// mark the painter draws round the pointer never is.
void ExpectLearntColour(const ColourGroup& group)
{
    PainterState.groupShownFromTable = false;
    if (!SliderTableInUse())
        return;
    const int red = LearntValueAt(kSliderRed, group.red);
    const int green = LearntValueAt(kSliderGreen, group.green);
    const int blue = LearntValueAt(kSliderBlue, group.blue);
    if (red == kValueUnknown || green == kValueUnknown || blue == kValueUnknown)
        return;
    PainterState.groupShownColour = MakeColour(red, green, blue);
    PainterState.groupShownKnown = true;
    PainterState.groupShownFromTable = true;
}

// True while the painter's bars are where they were found. Otherwise the
// painter's window or page has moved: every click and stroke would land
// on something else, so the trace stops as a user's stop does, to be
// continued once the painter is back.
bool PainterStayed()
{
    if (!BarsCanBeWatched())
        return true;
    lastBarsCheck = ReadTickCount();
    if (BarsStillInPlace())
        return true;
    EndTrace(TraceEnd::Stopped);
    TraceStopCause = StopCause::PainterMoved;
    return false;
}

// Clicks, in the order red, green, blue, only the bars whose offset
// differs from the painter's current colour, and records the selection for
// the check. False, the refused bar's offset now unknown, when a click
// could not be made.
bool SelectColour(const ColourGroup& group)
{
    PainterColour& current = PainterState.colour;
    const int wanted[3] = {group.red, group.green, group.blue};
    int* const held[3] = {&current.red, &current.green, &current.blue};
    const ScreenRect* const lines[3] = {&Palette.red, &Palette.green, &Palette.blue};
    int clicked = 0;
    for (int channel = 0; channel < 3; ++channel) {
        if (*held[channel] == wanted[channel])
            continue;
        if (!ClickOnBar(*lines[channel], wanted[channel])) {
            *held[channel] = kOffsetUnknown;
            return false;
        }
        *held[channel] = wanted[channel];
        clicked |= 1 << channel;
    }
    RecordColourSelected(group.red, group.green, group.blue, clicked);
    ExpectLearntColour(group);
    return true;
}

// The completion box's text: the painting time of every part and, when
// not 0, the pixels painted again and those left wrong.
void ShowCompletionReport()
{
    const std::uint32_t elapsedMs = PaintingTimeMs();
    const int seconds = static_cast<int>(elapsedMs / 1000u);
    // Minutes are not folded into hours: 62 minutes read as 62.
    const int minutes = seconds / 60;
    std::string report(TextBuffer, static_cast<std::size_t>(
                                       FormatText(kTextElapsedFormat, minutes, seconds - 60 * minutes)));
    if (Repaint.repaintedPixels > 0) {
        FormatText(kTextRepaintedFormat, Repaint.repaintedPixels);
        report += std::string("\n") + TextBuffer;
    }
    if (Repaint.wrongPixelsLeft > 0) {
        FormatText(kTextWrongLeftFormat, Repaint.wrongPixelsLeft);
        report += std::string("\n") + TextBuffer;
    }
    FormatText("%s", report.c_str());
    ShowCompletionBox(TextBuffer, kTextCompletionTitle);
}

void FinishList();

// Passes over the list's colours whose slider clicks are refused (their
// slider lies under another window) until one is selected; their pixels
// stay wrong. Past the last, the list is finished.
void SelectOrPassOver()
{
    if (!PainterStayed())
        return;
    while (!SelectColour(GroupAt(TracePosition.groupIndex))) {
        int run = 0;
        const int next = GroupOnScreen(TracePosition.groupIndex + 1, run);
        if (next >= GroupCount()) {
            FinishList();
            return;
        }
        TracePosition = TracePositionRecord{next, run};
    }
}

// A new part of the trace, before anything of it is clicked: the cursor
// held, the watch, the start tick and the window the repaint keeps to.
void StartPart()
{
    TraceMode = Mode::Tracing;
    ApplyCursorHold();
    PainterState.strokesSinceSync = 0;
    PainterState.groupShownKnown = false;
    PainterState.pointerMarkSeen = false;
    PainterState.syncNextStroke = false;
    PainterState.lookBackDue = false;
    // Watched from before the first click on; a hand's first moves, the
    // release of "はじめ" among them, fall in the grace period.
    BeginStopWatchForTrace();
    // Taken before the first click, so that the clicks count in the report.
    StartPartClock();
    PainterState.window = TopLevelWindowAt(DestPoint.x, DestPoint.y);
}

// Paints from run `run` of `position` in the list being painted on, all
// three bars clicked for that colour.
void PaintFrom(int position, int run)
{
    TracePosition = TracePositionRecord{position, run};
    PainterState.colour = kUnknownColour;
    SelectOrPassOver();
}

// Begins painting from run `run` of `position` as a new part.
void BeginPart(int position, int run)
{
    StartPart();
    PaintFrom(position, run);
}

// The copy of the ColourGroupList, once it is planned (and the slider
// values learnt): within the part already begun when inPart is set.
void BeginCopy(bool inPart)
{
    CountActionsPlanned(CountListActions());
    startInputs = CurrentCopyInputs();
    int run = 0;
    const int first = GroupOnScreen(0, run);
    if (first >= GroupCount()) {
        // Nothing of the copy lies on the screen.
        if (!inPart) {
            TraceMode = Mode::Tracing;
            StartPartClock();
        }
        EndTrace(TraceEnd::Completed);
        return;
    }
    if (inPart)
        PaintFrom(first, run);
    else
        BeginPart(first, run);
}

// One step of the learning; after its last, the copy planned with what
// it learnt, in the same part. A stop keeps the learning to be continued.
void StepLearning()
{
    if (UserAskedToStop()) {
        EndTrace(TraceEnd::Stopped);
        return;
    }
    if (!PainterStayed())
        return;
    const LearningStep step = RunLearningStep();
    if (step == LearningStep::Going)
        return;
    if (step == LearningStep::Stopped) {
        EndTrace(TraceEnd::Stopped);
        return;
    }
    if (StabiliserSettleMoves(LongestRun()) > kMaxSettleMoves) {
        // Nothing of the copy painted yet: a continue learns the canvas
        // again, once the user has switched the smoothing off.
        ForgetCanvasGrid();
        BeginLearning();
        EndTrace(TraceEnd::Stopped);
        TraceStopCause = StopCause::StabiliserTooStrong;
        return;
    }
    learningRunning = false;
    if (step == LearningStep::Finished) {
        BuildColourGroups();
        OrderColourGroups(ColourGroupList);
    }
    // On a magnified canvas the copy lies elsewhere than the read before
    // the learning took it.
    if (TraceOptions.finishCheck != 0 && !CopyLiesOneToOne() && !ReadCopyFromScreen(shownBefore))
        shownBefore.clear();
    if (ColourGroupList.empty()) {
        EndTrace(TraceEnd::Abandoned);
        return;
    }
    ForgetPainted();
    BeginCopy(true);
}

// The copy as the check reads it. Under "色合わせ" the pointer is first put
// off the canvas, on the red bar's row (a hover selects nothing), and the
// copy is read until two reads kSettleReadMs apart agree: a painter may
// flip the pixels round the pointer, on the screen only, until it takes
// the move away.
const std::uint32_t kSettleReadMs = 50;
const int kSettleReads = 10;

bool ReadCopyForCheck(std::vector<Colour>& shown)
{
    if (!SliderTableInUse())
        return ReadCopyFromScreen(shown);
    PutCursorOffCanvas();
    if (!ReadCopyFromScreen(shown))
        return false;
    std::vector<Colour> again;
    for (int read = 0; read < kSettleReads; ++read) {
        SleepMilliseconds(kSettleReadMs);
        if (!ReadCopyFromScreen(again))
            return false;
        if (again == shown)
            return true;
        shown.swap(again);
    }
    return true;
}

// The check after a list: reads the copy, finds its wrong pixels and, while
// rounds are left, makes their repaint the list being painted. Pixels
// another window covers count as left wrong. False when there is nothing
// (more) to paint.
bool BeginRepaintRound()
{
    std::vector<Colour> shown;
    if (!ReadCopyForCheck(shown))
        return false;
    const int covered = HideCoveredPixels(shown, PainterState.window);
    const std::vector<int> wrong = FindWrongPixels(shownBefore, shown);
    Repaint.wrongPixelsLeft = covered + static_cast<int>(wrong.size());
    if (wrong.empty() || Repaint.round >= kRepaintRounds)
        return false;
    // A round whose presses are all lost must not prove the colours it
    // leaves as they are.
    if (shownBefore.size() == shown.size())
        for (int pixel : wrong)
            shownBefore[static_cast<std::size_t>(pixel)] = shown[static_cast<std::size_t>(pixel)];
    repaintList = PlanRepaint(wrong);
    OrderColourGroups(repaintList);
    painting = &repaintList;
    PainterState.pressOnlyOnWindow = true;
    ++Repaint.round;
    int run = 0;
    const int first = GroupOnScreen(0, run);
    if (first >= GroupCount())
        return false;
    if (firstRepaintSelection < 0)
        firstRepaintSelection = static_cast<int>(Painted.colours.size());
    CountActionsPlanned(CountListActions());
    TracePosition = TracePositionRecord{first, run};
    PainterState.groupShownKnown = false;
    // After input may have been lost, the painter's colour is not known.
    PainterState.colour = kUnknownColour;
    SelectOrPassOver();
    return true;
}

// After a list's last stroke: the check when it is asked for, and either
// the next round or the completion.
void FinishList()
{
    Repaint.repaintedPixels = PixelsPaintedSince(firstRepaintSelection);
    if (TraceOptions.finishCheck != 0 && BeginRepaintRound())
        return;
    EndTrace(TraceEnd::Completed);
}

// A step can paint only when the slider lines are still there (the
// "しぃペインター" box clears them, also during a trace) and the position
// points at a run of the list being painted.
bool NextRunExists()
{
    if (TracePosition.groupIndex < 0 || TracePosition.groupIndex >= GroupCount())
        return false;
    const ColourGroup& group = GroupAt(TracePosition.groupIndex);
    const std::size_t run = static_cast<std::size_t>(TracePosition.runIndex);
    return TracePosition.runIndex >= 0 && run < group.runStarts.size() &&
           run < group.runLengths.size() && SourceWidth > 0;
}

// What follows the run being painted: the next run to paint, passing over
// runs and groups wholly off the screen, so that the group's and the
// list's last painted runs are known before they are painted.
struct StepAhead {
    TracePositionRecord next;
    bool lastOfGroup;
    bool lastOfList;
};

StepAhead LookAhead(const ColourGroup& group)
{
    const int position = TracePosition.groupIndex;
    StepAhead ahead = {{position, NextRunOnScreen(group, TracePosition.runIndex + 1)}, false, false};
    ahead.lastOfGroup = ahead.next.runIndex >= group.runCount;
    if (ahead.lastOfGroup)
        ahead.next.groupIndex = GroupOnScreen(position + 1, ahead.next.runIndex);
    ahead.lastOfList = ahead.next.groupIndex >= GroupCount();
    return ahead;
}

// Whether the run being painted must sync whatever the count: under
// "色切替時に同期" a group's last run, before the next colour's clicks; and
// the last group's first stroke, whose pixel shows how the painter gives
// that colour, which tells the end whether the last stroke can show
// (TraceLastStroke).
bool MustSync(const ColourGroup& group, bool lastOfGroup)
{
    if (TraceOptions.syncOnColourSwitch != 0 && lastOfGroup)
        return true;
    return !lastOfGroup && !PainterState.groupShownKnown && IsLastGroup(TracePosition.groupIndex) &&
           NextRunOnScreen(group, 0) == TracePosition.runIndex;
}

// A run that was sent: its pixels recorded for the check.
void RecordRunSent(const ColourGroup& group, int run)
{
    const int start = group.runStarts[static_cast<std::size_t>(run)];
    RecordPixelsPainted(start, RunPaintedEnd(start, group.runLengths[static_cast<std::size_t>(run)]));
}

}  // namespace

void EndTrace(TraceEnd how)
{
    const bool running = TraceMode == Mode::Tracing;
    if (running)
        TraceMode = Mode::Idle;
    EndStopWatch();
    ApplyCursorHold();
    if (!running)
        return;
    if (how == TraceEnd::Stopped) {
        TraceStopCause = StopCause::User;
        StopPartClock();
        TraceStoppedByUser = true;
        return;
    }
    TraceStoppedByUser = false;
    if (how == TraceEnd::Completed)
        ShowCompletionReport();
}

bool ClickOnBar(const ScreenRect& bar, int offset)
{
    const ScreenPoint at = NearestPointAlongRow(bar.left, bar.left + offset, bar.top);
    if (!MayPressAt(at.x, at.y))
        return false;
    SetCursorPosition(at.x, at.y);
    PressLeftButton();
    ReleaseLeftButton();
    ++PainterState.strokesSinceSync;
    CountActionMade();
    return true;
}

bool ClickAllBars(int offset)
{
    return ClickOnBar(Palette.red, offset) && ClickOnBar(Palette.green, offset) &&
           ClickOnBar(Palette.blue, offset);
}

void StartTrace()
{
    // A new copy replaces the one the user stopped.
    TraceStoppedByUser = false;
    TraceStopCause = StopCause::None;
    learningRunning = false;
    // Without a plan or without slider lines there is nothing a new trace
    // could do, and the running one's plan is gone or its clicks would
    // land nowhere.
    if (ColourGroupList.empty() || !PaletteFound()) {
        EndTrace(TraceEnd::Abandoned);
        return;
    }
    painting = &ColourGroupList;
    PainterState.pressOnlyOnWindow = false;
    Repaint = RepaintRecord{};
    firstRepaintSelection = -1;
    ResetProgress();
    ForgetPainted();
    shownBefore.clear();
    if (TraceOptions.finishCheck != 0 && !ReadCopyFromScreen(shownBefore))
        shownBefore.clear();
    startInputs = CurrentCopyInputs();
    // The painter may have been zoomed since the last copy.
    ForgetCanvasGrid();
    if (LearningWanted() && BeginLearning()) {
        learningRunning = true;
        CountActionsPlanned(LearningActions());
        StartPart();
        return;
    }
    BeginCopy(false);
}

bool CanContinueTrace()
{
    return TraceStoppedByUser && TraceMode == Mode::Idle && !ColourGroupList.empty() && PaletteFound() &&
           startInputs == CurrentCopyInputs();
}

void ContinueTrace()
{
    TraceStoppedByUser = false;
    TraceStopCause = StopCause::None;
    if (learningRunning) {
        StartPart();
        ResumeLearning();
        return;
    }
    if (Repaint.round == 0) {
        BeginPart(TracePosition.groupIndex, TracePosition.runIndex);
        return;
    }
    // Stopped while repainting: the round is checked and planned anew.
    StartPart();
    --Repaint.round;
    FinishList();
}

bool TraceIsLearning()
{
    return TraceMode == Mode::Tracing && learningRunning;
}

void ForgetStoppedTrace()
{
    TraceStoppedByUser = false;
    TraceStopCause = StopCause::None;
}

void RunTraceStep()
{
    if (TraceMode != Mode::Tracing)
        return;
    if (learningRunning && PaletteFound()) {
        StepLearning();
        return;
    }
    if (!PaletteFound() || !NextRunExists()) {
        EndTrace(TraceEnd::Abandoned);
        return;
    }
    if (UserAskedToStop()) {
        EndTrace(TraceEnd::Stopped);
        return;
    }

    if (BarsCanBeWatched() && ReadTickCount() - lastBarsCheck >= kBarsCheckMs && !PainterStayed())
        return;

    const ColourGroup& group = GroupAt(TracePosition.groupIndex);
    const int runIndex = TracePosition.runIndex;
    int column = 0, row = 0, length = 0;
    RunPosition(group, runIndex, column, row, length);
    const StepAhead ahead = LookAhead(group);
    if (MustSync(group, ahead.lastOfGroup))
        PainterState.syncNextStroke = true;

    const StrokeResult result = ahead.lastOfList ? TraceLastStroke(column, row, length) : TraceStroke(column, row, length);
    if (result == StrokeResult::Sent || result == StrokeResult::StopAfterPress)
        RecordRunSent(group, runIndex);
    // Asked to stop during the stroke, or stopped by the front end
    // meanwhile (a display change): nothing more may be clicked or painted,
    // and a continue paints this run again. A last stroke that was sent
    // leaves the trace running: the list is complete.
    if (result == StrokeResult::StopBeforePress || result == StrokeResult::StopAfterPress) {
        EndTrace(TraceEnd::Stopped);
        return;
    }
    if (TraceMode != Mode::Tracing)
        return;
    TracePosition = ahead.next;
    if (!ahead.lastOfGroup)
        return;
    if (ahead.lastOfList) {
        FinishList();
        return;
    }
    PainterState.groupShownKnown = false;
    SelectOrPassOver();
}
