/*
 * When the user wants the running trace to stop, the one rule for it: Esc
 * pressed; or, once the grace period after the part's start has passed, a
 * device's button pressed, the mouse moved by a device while the trace
 * holds the cursor (a move alone proves a hand only then, app/desktop.h),
 * or the cursor found off the row of the stroke being painted. Within the
 * grace period the cursor may still be settling and the hand may still be
 * letting go of "はじめ".
 *
 * The stop watch of the desktop seam is begun here for every part of a
 * trace; EndTrace (trace_driver.h) ends it.
 */
#pragma once

#include <cstdint>

// A cursor reported more rows than this above or below the stroke's row
// has been moved by the user ...
const int kRowTolerance = 4;
// ... once more than this many milliseconds have passed since the part's
// start tick (TraceProgress.startTick).
const std::uint32_t kGracePeriodMs = 2000;

// Begins the stop watch for a part of the trace and notes in
// EscapeStopsTrace whether Esc stops it (another program may hold Esc; the
// hand stops it anyway).
void BeginStopWatchForTrace();
extern bool EscapeStopsTrace;

// True when the user has asked to stop (ReadStopRequest): Esc, or after
// the grace period a device's press, or its move while the cursor is held
// (TraceCursorHold). A hand seen within the grace period is forgotten once
// a later one is seen.
bool UserAskedToStop();

// True when the user asked to stop, or the cursor stands more than
// kRowTolerance rows off row y after the grace period. The tick count is
// read only when the cursor is off the row.
bool StopWanted(int y);
