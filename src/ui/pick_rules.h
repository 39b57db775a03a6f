/*
 * The overlay's plain rules: what a left press or release does to the
 * picked areas, how a drag becomes a rectangle, where the coordinate label
 * stands, and which pixels a mouse move changes, so that the overlay
 * repaints only those. The Win32 overlay reads the cursor, measures the
 * label, calls these, and draws.
 *
 * Every point given here MUST be the cursor position read when the message
 * is handled, in screen coordinates (negative left of or above the primary
 * monitor).
 */
#pragma once

#include "app/desktop.h"
#include "app/screen.h"
#include "copy/selection.h"
#include "copy/trace_mode.h"

// Where the left button went down in PickSource or PickPalette, and whether
// it holds the press of the current pick (0 or 1). Cleared on every entry to
// a pick mode and set by its first press; nothing else clears it, so it
// stays 1 after a finished drag until the next entry.
extern ScreenPoint DragAnchor;
extern int DragAnchorSet;

// The screen position of the panel's outer rectangle at the latest entry to
// a pick mode; the return to the panel puts it back there. A display change
// moves it onto a monitor (display_change.h).
extern ScreenPoint SavedPanelPosition;

// How far the crosshair's arms reach from the cursor, and the gap between
// the cursor and the label's near side.
const int kCrosshairArm = 12;
const int kLabelGap = 12;

bool IsPickMode(Mode mode);

// The rectangle of a drag from anchor to cursor: minima as left and top,
// maxima as right and bottom; both end points lie inside it.
ScreenRect NormaliseDrag(ScreenPoint anchor, ScreenPoint cursor);

// A left press in PickSource or PickPalette: anchors the drag at cursor,
// unless the pick already holds a press.
void RecordDragPress(ScreenPoint cursor);

// A left release in a pick mode. With a press recorded, the drag's
// rectangle becomes SourceRect in PickSource, or is searched for the
// painter's sliders in PickPalette (painterAdjustChecked: the state of the
// "しぃペインター" box now); in PickDestination nothing is set; and a trace
// the user stopped can no longer be continued, nor does the panel say any
// more why the last one stopped (TraceStopCause). Without a press nothing
// is set. The caller then updates the start button and returns to the panel.
void ApplyDragRelease(ScreenPoint cursor, bool painterAdjustChecked);

// A left press in PickDestination: the destination is the cursor; the last
// trace is forgotten as after a drag.
void ApplyDestinationPress(ScreenPoint cursor);

// Forgets the three picks (the source, the destination and the slider
// lines) and the last trace, which was made of them.
void ForgetPicks();

// What one overlay frame draws over the frozen image: nothing, the
// crosshair at the cursor, or the rubber band (inclusive, as NormaliseDrag
// gives it); and the label's opaque box by the cursor.
enum class MarkKind { None, Crosshair, Band };
struct PickMarks {
    MarkKind kind;
    ScreenPoint cursor;
    ScreenRect band;
    PixelBlock label;
};

inline bool operator==(const PickMarks& a, const PickMarks& b)
{
    return a.kind == b.kind && a.cursor == b.cursor && a.band == b.band && a.label == b.label;
}

// The marks the overlay shows, or shows once the pending paint is done:
// those of the latest mouse move of the pick. Every paint of the overlay
// draws these, not the marks for wherever the cursor is by then, so that
// a paint never draws outside what the moves invalidated. Kind None on
// entry to a pick, before its first frame.
extern PickMarks ShownMarks;

// The marks for the cursor: the rubber band from DragAnchor while a press
// is recorded, otherwise the crosshair. The label's box is placed by
// PlacePickLabel once the label is measured.
PickMarks MarksAt(ScreenPoint cursor);

// Formats the marks' label into TextBuffer and returns its length:
// " (%d,%d) " for the crosshair, " (%d,%d)-(%d,%d) %dx%d " for the band,
// its corners and its inclusive width and height.
int FormatMarksLabel(const PickMarks& marks);

// The label for cursor (x, y) under the current drag anchor, as
// FormatMarksLabel(MarksAt(cursor)) formats it.
int FormatPickLabel(int x, int y);

// Puts the label's box, width x height pixels, where PickLabelLeft and
// PickLabelTop place it for the marks' cursor.
void PlacePickLabel(PickMarks& marks, int width, int height);

// The most blocks ShowMarks lists: a crosshair's two arms, or a band's four
// sides, and a label, for the marks shown and the next ones.
const int kMaxChangedBlocks = 10;

// Makes next the shown marks and lists in changed the blocks that hold
// every pixel the frame of the marks shown so far and the frame of next
// may differ in: the pixels either set of marks draws. Returns how many,
// 0 when next equals the shown marks. The frozen image shows through
// everywhere else in both frames.
int ShowMarks(const PickMarks& next, PixelBlock changed[kMaxChangedBlocks]);

// The label's left edge for a label labelWidth pixels wide and the cursor
// at (x, y): right of the cursor, x + 12, while x + labelWidth + 12 does
// not pass the right edge of the monitor under the cursor (MonitorAt);
// otherwise flipped to the left of the cursor, x - 12 - labelWidth. So the
// label stays on its monitor and never reaches into the next one.
int PickLabelLeft(int x, int y, int labelWidth);

// The label's top: just above the cursor row, y - labelHeight. There is no
// vertical flip, so near the top of the screen the label is cut off.
int PickLabelTop(int y, int labelHeight);
