/*
 * The trace driver: paints the ColourGroupList into the target painter,
 * group after group front to back (the list stands in its painting order,
 * plan/paint_order.h) and run after run, one run per idle pass of the
 * message loop. It selects each group's colour by clicking the painter's
 * slider bars, only those whose value changes, and reports the painting
 * time when the last run is painted.
 *
 * A copy may be painted in parts: the user (or a display change) stops it,
 * and "はじめ" continues it from the run it was painting. Under "仕上げ確認"
 * the copy is checked on the screen once painted (finish_check.h), and the
 * pixels found wrong are painted again as a list of their own, at most
 * kRepaintRounds times. Every end of a trace goes through EndTrace.
 *
 * Its records: where the copy is (TracePosition, here), what the painter
 * has been told (PainterState, trace_stroke.h), the counts and times
 * (TraceProgress, progress.h), the repaint rounds (Repaint, here). All are
 * written only by the trace and kept as they are after a trace ends.
 */
#pragma once

#include "palette/palette.h"

// Where the copy is: the group being painted, by its position in the list
// being painted (the copy's or a repaint round's), and its next run.
struct TracePositionRecord {
    int groupIndex;
    int runIndex;
};

extern TracePositionRecord TracePosition;

// Repaint rounds after a copy, under "仕上げ確認", at most.
const int kRepaintRounds = 3;

// The check and its repaint rounds.
struct RepaintRecord {
    // 0 while the copy is painted; 1 to kRepaintRounds while the pixels
    // the check found wrong are painted again.
    int round;
    // Pixels a repaint stroke was sent for, each once, counted when a
    // round ends; pixels the last check found wrong (after the last round:
    // those left wrong).
    int repaintedPixels;
    int wrongPixelsLeft;
};

extern RepaintRecord Repaint;

// True while the trace the user stopped is kept to be continued
// (CanContinueTrace).
extern bool TraceStoppedByUser;

// Why the last trace stopped, for the panel: by the user (or the front
// end), or because the painter's bars were no longer where they were found
// (the window or page moved), or because the painter smooths the pointer
// so strongly that a stroke cannot be brought to its end (canvas_grid.h),
// found before the copy paints anything. None once a new trace starts or
// the stopped one is forgotten.
enum class StopCause { None, User, PainterMoved, StabiliserTooStrong };
extern StopCause TraceStopCause;

// True while the running trace learns what the slider positions select
// ("色合わせ"), before it paints the copy.
bool TraceIsLearning();

// How a trace ended.
enum class TraceEnd {
    Completed,  // painted (and checked) whole: the completion box
    Stopped,    // stopped by the user or the front end: kept to be continued
    Abandoned,  // given up (nothing left to paint or to click with, a pick begun)
};

// Ends the running trace: TraceMode Idle, the stop watch ended and the
// cursor let go, whichever way it ended; then, Stopped, the trace kept to
// be continued from the run it was painting (that run painted again), the
// part's painting time added to the earlier parts'; Completed, the
// completion box: the painting time of every part and, under "仕上げ確認",
// the pixels painted again and those left wrong, shown once the watch has
// given Esc back and the cursor is the user's again. With no trace running
// it only ends the watch and the hold, so that a stop from the front end
// during a step, followed by the step's own, counts the part's time once,
// and a stopped trace stays stopped. The front end MUST end every trace it
// ends through this (the right button and a display change stop one; a
// pick begun abandons it).
void EndTrace(TraceEnd how);

// Begins a trace of the freshly built ColourGroupList: resets the progress
// and the check, sets TraceMode to Tracing, holds the cursor
// (trace/cursor_hold.h), begins the stop watch (user_stop.h) and clicks
// the first group's colour on all three bars (red, green, blue). Under
// "色合わせ", with nothing learnt for the Palette, the trace first learns
// the slider values (colour_learning.h), a sample per step, and then
// builds and orders the list again with them and clicks its first colour. The Start
// command MUST call it right after BuildColourGroups and OrderColourGroups.
// With an empty list, or with the slider lines cleared, nothing is clicked
// and no trace starts; a trace that was running is abandoned (no box).
// Groups with no run on the screen are passed over (see screen_clip.h);
// when no group has one, the trace ends at once with the completion box.
void StartTrace();

// Called by the message loop whenever it finds the queue empty. Returns at
// once unless TraceMode is Tracing; while learning takes one sample;
// otherwise paints exactly one run that
// reaches the screen (passing over those that do not) and, after a group's
// last such run, selects the next colour or, after the list's last, waits
// for the painter to have drawn it (TraceLastStroke). Then, under
// "仕上げ確認", it reads the copy from the screen, and when the check finds
// pixels wrong (finish_check.h) and fewer than kRepaintRounds rounds have
// been painted, begins a round that paints them again as a list of their
// own: the first colour clicked on all three bars, every click and stroke
// made only where the painter's window is (MayPressAt); a colour whose
// click cannot be made is passed over. Otherwise it completes the trace.
// Finding the slider lines cleared, it abandons the trace without painting
// or clicking; the user asking to stop (user_stop.h), before or during the
// stroke, stops it; so do bars no longer where they were found, checked
// before every colour's clicks and at least every second
// (BarsStillInPlace), with TraceStopCause PainterMoved.
void RunTraceStep();

// True when "はじめ" may continue the trace the user stopped: the source,
// the destination, the Palette and TraceOptions (as the Start command has
// just read them) are all as they were when it started (copy_inputs.h),
// and no pick was made since (ForgetStoppedTrace).
bool CanContinueTrace();

// Continues the stopped trace: a new part from the run it stopped at (its
// colour clicked on all three bars), or, stopped while repainting, from a
// fresh check; the round it stopped in is not used up; stopped while
// learning the slider values, from the sample it stopped at. The completion
// report counts the parts' painting time only.
void ContinueTrace();

// The stopped trace can no longer be continued: a pick was made, or the
// slider lines were cleared; and why it stopped is no longer news.
void ForgetStoppedTrace();

// One left click, without waiting: the slider click that selects offset
// on bar, made offset columns right of its first column on its row; past
// the screen's edge, at the nearest pixel of that row on the monitor that
// shows the bar's first column (see screen_clip.h); only where MayPressAt
// allows. Counts towards strokesSinceSync and the progress. False when it
// was not made.
bool ClickOnBar(const ScreenRect& bar, int offset);

// ClickOnBar on the red, green and blue bars, in that order, at one offset
// (the learning's samples); stops at the first click not made.
bool ClickAllBars(int offset);
