/*
 * The trace driver: paints the ColourGroupList into the target painter,
 * group after group in the painting order (plan/paint_order.h) and run
 * after run in list order, one run per idle pass of the message loop. It
 * selects each group's colour by clicking the painter's slider bars, only
 * those whose value changes, and reports the elapsed time when the last
 * run is painted.
 */
#pragma once

#include <cstdint>

#include "app/desktop.h"
#include "palette/palette.h"

// The slider offsets last clicked on each bar, taken to be the painter's
// current colour. Kept whole, as the plan keeps them (a scale above 255
// gives offsets above 255).
struct PainterColour {
    int red;
    int green;
    int blue;
};

struct TraceProgressRecord {
    int groupIndex;        // the group being painted: its position in the painting order
    int runIndex;          // the next run of that group
    int strokesSinceSync;  // slider clicks and strokes since the last screen sync
    std::uint32_t startTick;  // of the part being painted (a continue starts a part)
    PainterColour painterColour;  // -1: the bar's offset is not known
    bool escapeStops;      // the stop watch holds Esc for this trace
    // The colour a synchronised stroke of the group being painted was seen
    // to turn its pixel to: how the painter shows the group's colour.
    Colour groupShownColour;
    bool groupShownKnown;
    // 0 while the copy is painted; 1 to kRepaintRounds while the pixels
    // the check found wrong are painted again.
    int round;
    // The top-level window under DestPoint when the part began: a repaint
    // presses nowhere else.
    std::uintptr_t painterWindow;
    // Slider clicks and strokes the trace will make, as far as the copy
    // and the repaints begun so far plan them, and those made: its progress.
    long long actionsPlanned;
    long long actionsDone;
    // The painting time of the parts before the one being painted.
    std::uint32_t earlierPartsMs;
    // Stopped by the user; a continue begins at resumeGroup's resumeRun.
    bool stoppedByUser;
    int resumeGroup;
    int resumeRun;
    // Pixels a repaint stroke was sent for; pixels the last check found
    // wrong (after the last round: those left wrong).
    int repaintedPixels;
    int wrongPixelsLeft;
};

// Repaint rounds after a copy, under "仕上げ確認", at most.
const int kRepaintRounds = 3;

// Written only by the trace (StartTrace, RunTraceStep, ClickOnBar, the stroke
// and the functions below); kept as it is after a trace ends.
extern TraceProgressRecord TraceProgress;

// Begins a trace of the freshly built ColourGroupList: resets
// TraceProgress, sets TraceMode to Tracing, holds the cursor
// (trace/cursor_hold.h), begins the stop watch (app/desktop.h) and clicks
// the first group's colour on all three bars (red, green, blue). Every end
// of the trace lets the cursor go. Every end of the trace that this driver makes ends the watch;
// the front end MUST end it too when it ends a trace itself (the right
// button, a pick command, the window closed). The Start command MUST call it
// right after BuildColourGroups. With an empty list, or with the slider
// lines cleared, nothing is clicked and no trace starts; a trace that was
// running ends (TraceMode Idle, no box). Groups with no run on the screen
// are passed over (see screen_clip.h); when no group has one, the trace
// ends at once with the completion box.
void StartTrace();

// Called by the message loop whenever it finds the queue empty. Returns at
// once unless TraceMode is Tracing; otherwise paints exactly one run that
// reaches the screen (passing over those that do not) and, after a group's
// last such run, selects the next colour or, after the list's last, waits
// for the painter to have drawn it (TraceLastStroke). Then, under
// "仕上げ確認", it reads the copy from the screen, and when the check finds
// pixels wrong (finish_check.h) and fewer than kRepaintRounds rounds have
// been painted, begins a round that paints them again as a plan of their
// own: the first colour clicked on all three bars, every click and stroke
// made only where the window under it is the painter's; a colour whose
// click cannot be made is passed over. Otherwise it completes the trace with
// the completion box: the time of all its parts, and under "仕上げ確認" the
// pixels painted again and those left wrong. Finding the slider lines
// cleared, it ends the trace (Idle, no box) without painting or clicking;
// the user asking to stop (UserAskedToStop) ends it as StopTraceByUser does.
void RunTraceStep();

// The user's stop of a running trace (the right button; RunTraceStep makes
// the others): TraceMode Idle, the watch ended, no box, and the trace kept
// to be continued from the run it was painting.
void StopTraceByUser();

// True when "はじめ" may continue the trace the user stopped: the source,
// the destination, the Palette and TraceOptions (as the Start command has
// just read them) are all as they were when it started, and no pick was
// made since (ForgetStoppedTrace).
bool CanContinueTrace();

// Continues the stopped trace: a new part from the run it stopped at (its
// colour clicked on all three bars), or, stopped while repainting, from a
// fresh check. The completion report counts the parts' painting time only.
void ContinueTrace();

// The stopped trace can no longer be continued: a pick was made, or the
// slider lines were cleared.
void ForgetStoppedTrace();

// One left click, without waiting: the slider click that selects offset
// on bar, made offset columns right of its first column on its row; past
// the screen's edge, at the nearest pixel of that row on the monitor that
// shows the bar's first column (see screen_clip.h). In a repaint round it
// is made only where the window there is the painter's. Counts towards
// strokesSinceSync. False when it was not made.
bool ClickOnBar(const ScreenRect& bar, int offset);
