/*
 * The trace driver (see trace_driver.h). Everything it reads it takes from
 * the program-wide state at the moment of use: the list and its painting
 * order, SourceWidth, DestPoint, the Palette's slider lines and
 * TraceOptions. A round paints one list: the copy's (round 0), or the
 * repaint the check planned (rounds 1 and on); positions count groups in
 * that list's order.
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
#include "palette/palette.h"
#include "plan/colour_groups.h"
#include "plan/paint_order.h"
#include "trace/cursor_hold.h"
#include "trace/finish_check.h"
#include "trace/screen_clip.h"
#include "trace/trace_stroke.h"
#include "copy/selection.h"
#include "copy/trace_mode.h"
#include "copy/trace_options.h"

TraceProgressRecord TraceProgress = {};

namespace {

const PainterColour kUnknownColour = {-1, -1, -1};

// What the copy was made of when the trace started: a stopped trace is
// continued only into the same copy.
CopyInputs startInputs = {};

// The repaint round's plan and its painting order; the copy as the screen
// showed it before the trace, for the check; which pixels a repaint stroke
// was sent for.
std::vector<ColourGroup> repaintGroups;
std::vector<Colour> copyBefore;
std::vector<char> repainted;

int GroupCount()
{
    return static_cast<int>(TraceProgress.round == 0 ? ColourGroupList.size() : repaintGroups.size());
}

// The group at a position of the round's painting order.
const ColourGroup& GroupAt(int position)
{
    return (TraceProgress.round == 0 ? ColourGroupList : repaintGroups)[static_cast<std::size_t>(position)];
}

// Ends a trace without a report: the user or the program gave it up.
void AbandonTrace()
{
    if (TraceMode == Mode::Tracing)
        TraceMode = Mode::Idle;
    TraceProgress.stoppedByUser = false;
    EndStopWatch();
    ApplyCursorHold();
}

// The user's stop; a continue begins at run `run` of `position`. A stop
// made while a step runs (the front end's, from a message the step's
// checks let through) is followed by the step's own, which knows the run
// to resume at: the part's time counts once.
void StopForUser(int position, int run)
{
    if (TraceMode == Mode::Tracing)
        TraceMode = Mode::Idle;
    EndStopWatch();
    ApplyCursorHold();
    if (!TraceProgress.stoppedByUser)
        TraceProgress.earlierPartsMs += ReadTickCount() - TraceProgress.startTick;
    TraceProgress.stoppedByUser = true;
    TraceProgress.resumeGroup = position;
    TraceProgress.resumeRun = run;
}

// Where run `run` of group lies on the screen: its first pixel and length.
void RunPosition(const ColourGroup& group, int run, int& x, int& y, int& length)
{
    const int start = group.runStarts[static_cast<std::size_t>(run)];
    x = DestPoint.x + start % SourceWidth;
    y = DestPoint.y + start / SourceWidth;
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
        int x = 0, y = 0, length = 0;
        RunPosition(group, run, x, y, length);
        ScreenStroke unused;
        if (ClipRunToScreen(x, y, length, ReleasePastPaint(), unused))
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

// The slider clicks and strokes that painting the round's list will make,
// as far as the screen lets them: all three bars first, then the bars that
// change, and one stroke per run on the screen.
long long CountRoundActions()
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

// Clicks, in the order red, green, blue, only the bars whose offset
// differs from the painter's current colour, and records the selection for
// the check. False, the refused bar's offset now unknown, when a click
// could not be made.
bool SelectColour(const ColourGroup& group)
{
    PainterColour& current = TraceProgress.painterColour;
    const int wanted[3] = {group.red, group.green, group.blue};
    int* const held[3] = {&current.red, &current.green, &current.blue};
    const ScreenRect* const lines[3] = {&Palette.red, &Palette.green, &Palette.blue};
    int clicked = 0;
    for (int channel = 0; channel < 3; ++channel) {
        if (*held[channel] == wanted[channel])
            continue;
        if (!ClickOnBar(*lines[channel], wanted[channel])) {
            *held[channel] = -1;
            return false;
        }
        *held[channel] = wanted[channel];
        clicked |= 1 << channel;
    }
    RecordColourSelected(group.red, group.green, group.blue, clicked);
    return true;
}

// The box comes after the watch has given Esc back, so that Esc closes it,
// and after the cursor is the user's again. It counts the painting time of
// every part of the trace.
void CompleteTrace()
{
    EndStopWatch();
    TraceMode = Mode::Idle;
    ApplyCursorHold();
    TraceProgress.stoppedByUser = false;
    const std::uint32_t elapsedMs =
        TraceProgress.earlierPartsMs + (ReadTickCount() - TraceProgress.startTick);
    const int seconds = static_cast<int>(elapsedMs / 1000u);
    // Minutes are not folded into hours: 62 minutes read as 62.
    const int minutes = seconds / 60;
    std::string report(TextBuffer, static_cast<std::size_t>(
                                       FormatText(kTextElapsedFormat, minutes, seconds - 60 * minutes)));
    if (TraceProgress.repaintedPixels > 0) {
        FormatText(kTextRepaintedFormat, TraceProgress.repaintedPixels);
        report += std::string("\n") + TextBuffer;
    }
    if (TraceProgress.wrongPixelsLeft > 0) {
        FormatText(kTextWrongLeftFormat, TraceProgress.wrongPixelsLeft);
        report += std::string("\n") + TextBuffer;
    }
    FormatText("%s", report.c_str());
    ShowCompletionBox(TextBuffer, kTextCompletionTitle);
}

void FinishRound();

// Passes over the round's colours whose slider clicks are refused (their
// slider lies under another window) until one is selected; their pixels
// stay wrong. Past the last, the round is over.
void SelectOrPassOver()
{
    while (!SelectColour(GroupAt(TraceProgress.groupIndex))) {
        int run = 0;
        const int next = GroupOnScreen(TraceProgress.groupIndex + 1, run);
        if (next >= GroupCount()) {
            FinishRound();
            return;
        }
        TraceProgress.groupIndex = next;
        TraceProgress.runIndex = run;
    }
}

// A new part of the trace, before anything of it is clicked: the cursor
// held, the watch, the start tick and the window the repaint keeps to.
void StartPart()
{
    TraceMode = Mode::Tracing;
    ApplyCursorHold();
    TraceProgress.strokesSinceSync = 0;
    TraceProgress.groupShownKnown = false;
    // Watched from before the first click on; a hand's first moves, the
    // release of "はじめ" among them, fall in the grace period.
    TraceProgress.escapeStops = BeginStopWatch();
    // Taken before the first click, so that the clicks count in the report.
    TraceProgress.startTick = ReadTickCount();
    TraceProgress.painterWindow = TopLevelWindowAt(DestPoint.x, DestPoint.y);
}

// Begins painting from run `run` of `position` in the round's list, as a
// new part, all three bars clicked for that colour.
void BeginPart(int position, int run)
{
    StartPart();
    TraceProgress.groupIndex = position;
    TraceProgress.runIndex = run;
    TraceProgress.painterColour = kUnknownColour;
    SelectOrPassOver();
}

// The check after a round: reads the copy, finds its wrong pixels and, while
// rounds are left, plans their repaint as the next round. Pixels another
// window covers count as left wrong. False when there is nothing (more) to
// paint.
bool BeginRepaintRound()
{
    std::vector<Colour> shown;
    if (!ReadCopyFromScreen(shown))
        return false;
    const int covered = HideCoveredPixels(shown, TraceProgress.painterWindow);
    const std::vector<int> wrong = FindWrongPixels(copyBefore, shown);
    TraceProgress.wrongPixelsLeft = covered + static_cast<int>(wrong.size());
    if (wrong.empty() || TraceProgress.round >= kRepaintRounds)
        return false;
    repaintGroups = PlanRepaint(wrong);
    OrderColourGroups(repaintGroups);
    ++TraceProgress.round;
    int run = 0;
    const int first = GroupOnScreen(0, run);
    if (first >= GroupCount())
        return false;
    TraceProgress.actionsPlanned += CountRoundActions();
    TraceProgress.groupIndex = first;
    TraceProgress.runIndex = run;
    TraceProgress.groupShownKnown = false;
    // After input may have been lost, the painter's colour is not known.
    TraceProgress.painterColour = kUnknownColour;
    SelectOrPassOver();
    return true;
}

// After a round's last stroke: the check when it is asked for, and either
// the next round or the completion.
void FinishRound()
{
    if (TraceOptions.finishCheck != 0 && BeginRepaintRound())
        return;
    CompleteTrace();
}

// A run that was sent: its pixels as the check records them, and counted
// when it is a repaint's.
void RecordRunSent(const ColourGroup& group, int run)
{
    const int start = group.runStarts[static_cast<std::size_t>(run)];
    const int end = RunPaintedEnd(start, group.runLengths[static_cast<std::size_t>(run)]);
    RecordPixelsPainted(start, end);
    if (TraceProgress.round == 0)
        return;
    repainted.resize(static_cast<std::size_t>(SourceWidth) * static_cast<std::size_t>(SourceHeight), 0);
    for (int pixel = start; pixel < end && pixel < static_cast<int>(repainted.size()); ++pixel) {
        TraceProgress.repaintedPixels += repainted[static_cast<std::size_t>(pixel)] ? 0 : 1;
        repainted[static_cast<std::size_t>(pixel)] = 1;
    }
}

// A step can paint only when the slider lines are still there (the
// "しぃペインター" box clears them, also during a trace) and the progress
// points at a run of the round's list.
bool NextRunExists()
{
    if (TraceProgress.groupIndex < 0 || TraceProgress.groupIndex >= GroupCount())
        return false;
    const ColourGroup& group = GroupAt(TraceProgress.groupIndex);
    const std::size_t run = static_cast<std::size_t>(TraceProgress.runIndex);
    return TraceProgress.runIndex >= 0 && run < group.runStarts.size() &&
           run < group.runLengths.size() && SourceWidth > 0;
}

}  // namespace

bool ClickOnBar(const ScreenRect& bar, int offset)
{
    const ScreenPoint at = NearestPointAlongRow(bar.left, bar.left + offset, bar.top);
    if (TraceProgress.round > 0 && TopLevelWindowAt(at.x, at.y) != TraceProgress.painterWindow)
        return false;
    SetCursorPosition(at.x, at.y);
    PressLeftButton();
    ReleaseLeftButton();
    ++TraceProgress.strokesSinceSync;
    ++TraceProgress.actionsDone;
    return true;
}

void StartTrace()
{
    // Without a plan or without slider lines there is nothing a new trace
    // could do, and the running one's plan is gone or its clicks would
    // land nowhere.
    if (ColourGroupList.empty() || !PaletteFound()) {
        AbandonTrace();
        return;
    }
    TraceProgress.round = 0;
    TraceProgress.stoppedByUser = false;
    TraceProgress.earlierPartsMs = 0;
    TraceProgress.repaintedPixels = 0;
    TraceProgress.wrongPixelsLeft = 0;
    TraceProgress.actionsDone = 0;
    TraceProgress.actionsPlanned = CountRoundActions();
    startInputs = CurrentCopyInputs();
    ForgetPainted();
    repainted.clear();
    copyBefore.clear();
    if (TraceOptions.finishCheck != 0 && !ReadCopyFromScreen(copyBefore))
        copyBefore.clear();
    int run = 0;
    const int first = GroupOnScreen(0, run);
    if (first >= GroupCount()) {
        TraceMode = Mode::Tracing;
        TraceProgress.startTick = ReadTickCount();
        CompleteTrace();  // nothing of the copy lies on the screen
        return;
    }
    BeginPart(first, run);
}

void StopTraceByUser()
{
    if (TraceMode == Mode::Tracing)
        StopForUser(TraceProgress.groupIndex, TraceProgress.runIndex);
}

bool CanContinueTrace()
{
    return TraceProgress.stoppedByUser && TraceMode == Mode::Idle && !ColourGroupList.empty() &&
           PaletteFound() && startInputs == CurrentCopyInputs();
}

void ContinueTrace()
{
    TraceProgress.stoppedByUser = false;
    if (TraceProgress.round == 0) {
        BeginPart(TraceProgress.resumeGroup, TraceProgress.resumeRun);
        return;
    }
    // Stopped while repainting: the round is checked and planned anew.
    StartPart();
    --TraceProgress.round;
    FinishRound();
}

void ForgetStoppedTrace()
{
    TraceProgress.stoppedByUser = false;
}

void RunTraceStep()
{
    if (TraceMode != Mode::Tracing)
        return;
    if (!PaletteFound() || !NextRunExists()) {
        AbandonTrace();
        return;
    }
    const int position = TraceProgress.groupIndex;
    const int runIndex = TraceProgress.runIndex;
    if (UserAskedToStop()) {
        StopForUser(position, runIndex);
        return;
    }

    const ColourGroup& group = GroupAt(position);
    int x = 0, y = 0, length = 0;
    RunPosition(group, runIndex, x, y, length);

    // Runs and groups wholly off the screen are passed over here, so that
    // the group's and the round's last painted runs are known before they
    // are painted.
    TraceProgress.runIndex = NextRunOnScreen(group, runIndex + 1);
    const bool lastOfGroup = TraceProgress.runIndex >= group.runCount;
    int nextRun = TraceProgress.runIndex;
    const int nextGroup = lastOfGroup ? GroupOnScreen(position + 1, nextRun) : position;
    const bool lastOfRound = nextGroup >= GroupCount();
    // The stroke's increment makes it sync. The last group's first stroke
    // syncs too: its pixel shows how the painter gives that colour, which
    // tells the end whether the last stroke can show (TraceLastStroke).
    if ((TraceOptions.syncOnColourSwitch != 0 && lastOfGroup) ||
        (!lastOfGroup && !TraceProgress.groupShownKnown && IsLastGroup(position) &&
         NextRunOnScreen(group, 0) == runIndex))
        TraceProgress.strokesSinceSync = kSyncInterval;

    const bool sent = lastOfRound ? TraceLastStroke(x, y, length) : TraceStroke(x, y, length);
    if (sent)
        RecordRunSent(group, runIndex);
    // The user has asked to stop or taken the mouse during the stroke:
    // nothing more may be clicked or painted, and a continue paints this
    // run again. A last stroke that was sent leaves the trace running: the
    // round is complete.
    if (TraceMode != Mode::Tracing) {
        StopForUser(position, runIndex);
        return;
    }
    if (!lastOfGroup)
        return;
    TraceProgress.groupIndex = nextGroup;
    TraceProgress.runIndex = nextRun;
    if (lastOfRound) {
        FinishRound();
        return;
    }
    TraceProgress.groupShownKnown = false;
    SelectOrPassOver();
}
