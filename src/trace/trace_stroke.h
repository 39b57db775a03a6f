/*
 * One stroke of a trace: a horizontal left-button drag along one screen row,
 * made of injected cursor moves and button events, with the screen sync that
 * waits until the painter shows the stroke, and after the copy's last
 * stroke the wait until the painter has finished. A stroke says what
 * became of it (StrokeResult); the driver decides what follows. Only the
 * trace driver calls it, one stroke per idle pass.
 *
 * Also here, for the stroke and the driver's slider clicks alike: what the
 * trace has told the painter and seen it show (PainterState), where the
 * trace may press (MayPressAt), the cursor move that waits for the system
 * to report it, and the copy as the screen shows it (ReadCopyFromScreen),
 * which the end's wait and the check read.
 */
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "app/desktop.h"

// A settling move waits at most this long for a painter that marks the
// pointer to show the mark there (CanvasGrid.moveShowsMs for one not seen
// to).
const unsigned kMarkedMoveLimitMs = 1000;

// A stroke whose own increment brings strokesSinceSync to this or more
// is watched on the screen. That sync does not wait at once: a painter in a
// browser shows paint only at its next frame, and a wait for each would
// cost a frame every kSyncInterval actions. Its pixel is looked at
// kSyncLookBack strokes later, when the painter has most likely shown it,
// and only if it has not does the trace wait for it. So the painter is
// never more than kSyncInterval actions behind, and kSyncLookBack strokes
// more (with the clicks between them).
const int kSyncInterval = 64;
const int kSyncLookBack = 16;
// Most cursor reads after one cursor move, and most re-reads of the watched
// pixel after a synchronised release.
const int kCursorPollLimit = 256;
const int kPixelPollLimit = 256;

// The end's wait for the painter (TraceLastStroke) lasts at most this long.
// When the last stroke cannot show, the copy's area is read this often, and
// once it has stayed still this long the painter is taken as finished.
const unsigned kFinishWaitLimitMs = 10000;
const unsigned kFinishAreaReadMs = 100;
const unsigned kFinishQuietMs = 1000;

// The slider offsets last clicked on each bar, taken to be the painter's
// current colour. Kept whole, as the plan keeps them (a scale above 255
// gives offsets above 255, a learnt table offsets left of x0);
// kOffsetUnknown where the bar's offset is not known.
const int kOffsetUnknown = INT_MIN;
struct PainterColour {
    int red;
    int green;
    int blue;
};

// What the trace has told the painter since the part began, and what it
// has seen it show. Written by the driver (the colour, the window, a new
// part or group) and the stroke (the sync).
struct PainterStateRecord {
    PainterColour colour;
    int strokesSinceSync;  // slider clicks and strokes since the last screen sync
    // The colour a synchronised stroke of the group being painted was seen
    // to turn its pixel to: how the painter shows the group's colour.
    Colour groupShownColour;
    bool groupShownKnown;
    // The colour comes from the learnt slider values ("色合わせ") rather
    // than from a sync: a sync waits until its pixel shows exactly it.
    bool groupShownFromTable;
    // The top-level window under DestPoint when the part began, and whether
    // the trace presses only where it shows (in a repaint round, so that a
    // window laid over the canvas since the copy began is not painted
    // through).
    std::uintptr_t window;
    bool pressOnlyOnWindow;
    // The painter was seen to mark the pointer where a settling move put it
    // (see the stroke's settling moves under a stabiliser).
    bool pointerMarkSeen;
    // The next stroke waits for the screen whatever the count: the driver's
    // sync on a colour's last run, or on the last colour's first.
    bool syncNextStroke;
    // The counted sync's pixel, to be looked at kSyncLookBack strokes
    // later: where, what it showed before the press, and the strokes sent
    // since.
    bool lookBackDue;
    ScreenPoint lookBackAt;
    Colour lookBackBefore;
    int strokesSinceLookBack;
};

extern PainterStateRecord PainterState;

// What became of a stroke.
enum class StrokeResult {
    NotSent,          // nothing of the run lies on the screen (or on the painter's window)
    Sent,             // dragged, and seen on the screen when it was synchronised
    StopBeforePress,  // the user asked to stop before the press: nothing was pressed
    StopAfterPress,   // dragged whole, and then the user asked to stop or took the mouse
};

// Injects one drag along the run of `length` pixels from (column, row) of
// the copy, from its first pixel's input point to the one `length` columns
// right (canvas_grid.h), and synchronises with the screen when due: at
// once under syncEveryPixel or when the driver set syncNextStroke; when its
// own increment brings strokesSinceSync to kSyncInterval or more, by a look
// kSyncLookBack strokes later (made at the start of that stroke, before
// its press, and waiting only if the pixel has not changed). A stop (StopWanted,
// user_stop.h) seen before the press presses nothing; once pressed, the
// drag is always released. It presses only where MayPressAt allows, at both
// ends. Reads TraceOptions' syncOnMouseMove, syncEveryPixel and syncWaitMs.
// A run that passes the screen's edge is cut there, and one wholly off it
// sends nothing (screen_clip.h). The sync watches the run's last painted
// pixel (ReleasePastPaint columns left of the release). Under a stabiliser
// the drag settles on its release before it is released.
StrokeResult TraceStroke(int column, int row, int length);

// The list's last stroke, sent as TraceStroke sends any, but always
// synchronised, and its poll waits for the painter by the clock rather than
// by reads, with a sleep of at least 1 ms between two looks whatever
// syncWaitMs is, at most kFinishWaitLimitMs: until the stroke's pixel
// changes. A stroke whose pixel already shows the colour it paints cannot
// change it; the wait then lasts until the copy's area has stayed still for
// kFinishQuietMs. That colour is the one the group's strokes were seen to
// show (PainterState), or, before any was seen, the source pixel's own. A
// stop asked for meanwhile ends the wait, and the stroke counts as Sent:
// the copy has been sent whole. Asked before the press, it stops as
// TraceStroke does.
//
// A painter that draws into its window only when it has no input left
// shows nothing while it works through queued input: the area stays still
// then, so only a stroke that cannot show relies on it.
StrokeResult TraceLastStroke(int column, int row, int length);

// The drag of a placed run: pressed, moved to its release, settled there
// under a stabiliser (canvas_grid.h) and released; no sync.
struct PlacedRun;
void DragAlong(const PlacedRun& run);

// True when the trace may press at (x, y): anywhere, or under
// pressOnlyOnWindow only where PainterState's window shows.
bool MayPressAt(int x, int y);

// The copy's pixels as the screen shows them now, one per source index
// (row after row, SourceWidth wide), each at its footprint's input point,
// read in one block; pixels
// off the screen read kNoPixel. False when there is no copy or the screen
// cannot be read.
bool ReadCopyFromScreen(std::vector<Colour>& pixels);

// Sets the cursor and, under syncOnMouseMove, waits (at most
// kCursorPollLimit reads, a sleep of syncWaitMs after each miss) until the
// system's own report (ReadSystemCursorPosition) shows column x, or until
// the user asks to stop.
void MoveCursorSynced(int x, int y);

// Puts the cursor off the canvas, where the painter draws no mark round
// it: on the red bar's click row at its x0, where a hover selects nothing
// and the cursor hold always reaches. Returns that row.
int PutCursorOffCanvas();

// The sleep between two polls: syncWaitMs, with a negative wait taken as 0
// (handed to the platform as an unsigned count it would never end).
unsigned SyncWaitMilliseconds();
