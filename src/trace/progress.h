/*
 * A trace's progress: the slider clicks and strokes it plans and those it
 * has made, and how long it has painted; from them the share done and the
 * time left that the panel and the taskbar show, and how often they are
 * shown. A copy may be painted in parts (a stop, then a continue); only
 * the parts' painting time counts, not the time between them.
 *
 * Written only through the functions here, by the trace: StartTrace resets
 * it, the driver adds what a repaint round plans, and the slider click and
 * the stroke count themselves as they press.
 */
#pragma once

#include <cstdint>

struct TraceProgressRecord {
    // Slider clicks and strokes the trace will make, as far as the copy and
    // the repaints begun so far plan them, and those made.
    long long actionsPlanned;
    long long actionsDone;
    std::uint32_t startTick;       // of the part being painted
    std::uint32_t earlierPartsMs;  // the painting time of the parts before it
};

extern TraceProgressRecord TraceProgress;

// A new copy: nothing planned, made or painted yet.
void ResetProgress();

// More slider clicks and strokes planned (the copy's, a repaint round's);
// one more made, counted as it is pressed.
void CountActionsPlanned(long long actions);
void CountActionMade();

// A part begins now (its clicks count in its time), or the part being
// painted stops: its time joins that of the parts before it.
void StartPartClock();
void StopPartClock();

// The painting time of every part so far, the one being painted up to now.
std::uint32_t PaintingTimeMs();

// The share of the planned clicks and strokes made, in percent, at most
// 100; -1 while nothing is planned.
int ProgressPercent();

// The seconds the planned clicks and strokes not yet made will take at the
// rate so far; -1 until a second has been painted and one of them made.
long long SecondsLeft();

// The panel and the taskbar show the progress at most this often.
const std::uint32_t kProgressRefreshMs = 250;

// True when the window should show the progress again, given whether a
// trace runs now: when a trace has started or ended since the last time,
// and while it runs once kProgressRefreshMs have passed.
bool ProgressRefreshDue(bool tracing);
