/*
 * One stroke of a trace: a horizontal left-button drag along one screen row,
 * made of injected cursor moves and button events, with the screen sync that
 * waits until the painter shows the stroke and the cursor check that ends
 * the trace when the user has taken the mouse. Only the trace driver calls
 * it, one stroke per idle pass.
 */
#pragma once

#include <vector>

#include "app/desktop.h"

// A stroke whose own increment brings strokesSinceSync to this or more
// waits for the screen.
const int kSyncInterval = 64;
// Most cursor reads after one cursor move, and most re-reads of the watched
// pixel after a synchronised release.
const int kCursorPollLimit = 256;
const int kPixelPollLimit = 256;
// A cursor reported more rows than this above or below the stroke's row
// has been moved by the user ...
const int kRowTolerance = 4;
// ... once more than this many milliseconds have passed since the trace's
// start tick (before that the cursor may still be settling).
const unsigned kGracePeriodMs = 2000;

// The end's wait for the painter (TraceLastStroke) lasts at most this long.
// When the last stroke cannot show, the copy's area is read this often, and
// once it has stayed still this long the painter is taken as finished.
const unsigned kFinishWaitLimitMs = 10000;
const unsigned kFinishAreaReadMs = 100;
const unsigned kFinishQuietMs = 1000;

// True when the user has asked the running trace to stop (ReadStopRequest):
// Esc pressed, or, more than the grace period after the trace's start tick,
// a button pressed by a hand, or the mouse moved by one while the trace
// holds the cursor (TraceCursorHold). A hand seen within the grace period
// is forgotten once a later one is seen.
bool UserAskedToStop();

// Injects one drag from (x, y) to (x + length, y), synchronises with the
// screen when due, and sets TraceMode to Idle when the user has asked to
// stop (UserAskedToStop) or the cursor is found off the row after the
// grace period. Asked before the press, it presses nothing; once pressed,
// the drag is always released. In a repaint round (TraceProgress.round) it
// presses only when the window under both its ends is the painter's
// (TraceProgress.painterWindow). True when the drag was sent; a sent drag
// counts in TraceProgress.actionsDone. Reads and writes TraceProgress's
// strokesSinceSync; reads TraceOptions' syncOnMouseMove, syncEveryPixel,
// painterAdjust and syncWaitMs. A run that passes the screen's edge is cut
// there, and one wholly off it sends and counts nothing (screen_clip.h).
// Under painterAdjust the sync watches the run's last painted pixel, one
// column left of the release.
bool TraceStroke(int x, int y, int length);

// The list's last stroke, sent as TraceStroke sends any, but always
// synchronised, and its poll waits for the painter by the clock rather than
// by reads, with a sleep of at least 1 ms between two looks whatever
// syncWaitMs is, at most kFinishWaitLimitMs: until the stroke's pixel
// changes. A stroke whose pixel already shows the colour it paints cannot
// change it; the wait then lasts until the copy's area has stayed still for
// kFinishQuietMs. That colour is the one the group's strokes were seen to
// show (TraceProgress), or, before any was seen, the source pixel's own. A
// stop asked for meanwhile ends the wait, not the trace: the copy has been
// sent whole. Asked before the press, it ends the trace as TraceStroke does.
//
// A painter that draws into its window only when it has no input left
// shows nothing while it works through queued input: the area stays still
// then, so only a stroke that cannot show relies on it.
bool TraceLastStroke(int x, int y, int length);

// The copy's pixels as the screen shows them now, one per source index
// (DestPoint's row after row, SourceWidth wide), read in one block; pixels
// off the screen read kNoPixel. False when there is no copy or the screen
// cannot be read.
bool ReadCopyFromScreen(std::vector<Colour>& pixels);

// Sets the cursor and, under syncOnMouseMove, waits (at most
// kCursorPollLimit reads, a sleep of syncWaitMs after each miss) until the
// system's own report (ReadSystemCursorPosition) shows column x, or until
// the user asks to stop.
void MoveCursorSynced(int x, int y);

// The sleep between two polls: syncWaitMs, with a negative wait taken as 0
// (handed to the platform as an unsigned count it would never end).
unsigned SyncWaitMilliseconds();
