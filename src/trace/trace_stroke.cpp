/*
 * The stroke and its screen sync (see trace_stroke.h). The order of the
 * platform calls is part of the contract: the watched pixel is read after
 * the cursor has reached the run's start and before the press, and every
 * poll sleeps only after a miss.
 */
#include "trace/trace_stroke.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/desktop.h"
#include "copy/selection.h"
#include "copy/trace_options.h"
#include "palette/palette.h"
#include "plan/colour_groups.h"
#include "trace/progress.h"
#include "trace/screen_clip.h"
#include "trace/user_stop.h"

PainterStateRecord PainterState = {};

int PutCursorOffCanvas()
{
    SetCursorPosition(Palette.red.left, Palette.red.top);
    return Palette.red.top;
}

unsigned SyncWaitMilliseconds()
{
    return TraceOptions.syncWaitMs < 0 ? 0u : static_cast<unsigned>(TraceOptions.syncWaitMs);
}

void MoveCursorSynced(int x, int y)
{
    SetCursorPosition(x, y);
    if (TraceOptions.syncOnMouseMove == 0)
        return;
    // The system's own report: the filtered one answers the point just
    // placed for any late echo and would match at once. Only the column is
    // compared: the row of a horizontal stroke never changes between its
    // two moves.
    for (int read = 0; read < kCursorPollLimit; ++read) {
        if (ReadSystemCursorPosition().x == x || UserAskedToStop())
            return;
        SleepMilliseconds(SyncWaitMilliseconds());
    }
}

bool MayPressAt(int x, int y)
{
    return !PainterState.pressOnlyOnWindow || TopLevelWindowAt(x, y) == PainterState.window;
}

// Polls the watched pixel until it differs from before (the colour it then
// shows is the one the painter gives the stroke's group), or, where the
// learnt slider values give that colour, until it shows exactly it. False
// when the user asked to stop or took the mouse meanwhile.
static bool WaitForPixelChange(int watchedX, int y, Colour before, int cursorRow)
{
    for (int pass = 0; pass < kPixelPollLimit; ++pass) {
        const Colour now = ReadScreenPixel(watchedX, y);
        if (PainterState.groupShownFromTable ? now == PainterState.groupShownColour : now != before) {
            PainterState.groupShownColour = now;
            PainterState.groupShownKnown = true;
            return true;
        }
        if (StopWanted(cursorRow))
            return false;
        SleepMilliseconds(SyncWaitMilliseconds());
    }
    return true;
}

bool ReadCopyFromScreen(std::vector<Colour>& pixels)
{
    if (SourceWidth <= 0 || SourceHeight <= 0)
        return false;
    pixels.resize(static_cast<std::size_t>(SourceWidth) * static_cast<std::size_t>(SourceHeight));
    return ReadScreenBlock(DestPoint.x, DestPoint.y, SourceWidth, SourceHeight, pixels.data());
}

// True when the last stroke's watched pixel already shows the colour the
// stroke paints there (see TraceLastStroke).
static bool StrokeCannotShow(int watchedX, int y, Colour before)
{
    if (PainterState.groupShownKnown)
        return before == PainterState.groupShownColour;
    return before == ReadSourcePixel(SourceRect.left + watchedX - DestPoint.x,
                                     SourceRect.top + y - DestPoint.y);
}

// After the last stroke: until its watched pixel changes, or, when it
// cannot show, until the copy's area has stayed still for kFinishQuietMs
// (an area that cannot be read counts as still); at most
// kFinishWaitLimitMs. A stop asked for, or the cursor off the row, ends the
// wait.
static void WaitForPainterToFinish(int watchedX, int y, Colour before, int cursorRow)
{
    const bool areaDecides = StrokeCannotShow(watchedX, y, before);
    std::uint32_t start = 0;
    std::uint32_t lastAreaRead = 0;
    std::uint32_t lastChange = 0;
    std::vector<Colour> area;
    std::vector<Colour> areaNow;
    bool areaKnown = false;
    for (int pass = 0;; ++pass) {
        const Colour shown = ReadScreenPixel(watchedX, y);
        if (PainterState.groupShownFromTable ? shown == PainterState.groupShownColour && !areaDecides
                                             : shown != before)
            return;
        if (StopWanted(cursorRow))
            return;
        const std::uint32_t now = ReadTickCount();
        if (pass == 0)
            start = now;
        if (now - start >= kFinishWaitLimitMs)
            return;
        if (areaDecides && (!areaKnown || now - lastAreaRead >= kFinishAreaReadMs)) {
            lastAreaRead = now;
            if (ReadCopyFromScreen(areaNow) && (!areaKnown || areaNow != area)) {
                area.swap(areaNow);
                lastChange = now;
                areaKnown = true;
            } else if (now - lastChange >= kFinishQuietMs) {
                return;
            }
        }
        SleepMilliseconds(std::max(SyncWaitMilliseconds(), 1u));
    }
}

// The pixel a sync watches when it waits for the learnt colour: a painter
// may mark the pointer by flipping the 2 x 2 pixels up and left of it, and
// the pointer rests where the drag was released (a system may even replay
// a move there). So the watched pixel is the painted one nearest the run's
// end that lies outside that mark: from the clipped run's watched pixel
// toward its press. False when every painted pixel lies under it (a run of
// one or two pixels): the pointer is then put off the canvas after the
// release (PutCursorOffCanvas).
static bool WatchOutsidePointerMark(const ScreenStroke& stroke, int& watchedX)
{
    const int step = stroke.pressX >= stroke.watchedX ? 1 : -1;
    for (int x = stroke.watchedX;; x += step) {
        if (x != stroke.releaseX && x != stroke.releaseX - 1) {
            watchedX = x;
            return true;
        }
        if (x == stroke.pressX)
            return false;
    }
}

static StrokeResult SendStroke(int x, int y, int length, bool lastOfTrace)
{
    ScreenStroke stroke;
    if (!ClipRunToScreen(x, y, length, ReleasePastPaint(), stroke) || !MayPressAt(stroke.pressX, y) ||
        !MayPressAt(stroke.releaseX, y))
        return StrokeResult::NotSent;
    ++PainterState.strokesSinceSync;
    MoveCursorSynced(stroke.pressX, y);
    if (UserAskedToStop())
        return StrokeResult::StopBeforePress;
    CountActionMade();

    const bool synchronised = lastOfTrace || PainterState.strokesSinceSync >= kSyncInterval ||
                              TraceOptions.syncEveryPixel != 0;
    int watchedX = stroke.watchedX;
    const bool parkAfter = synchronised && PainterState.groupShownFromTable &&
                           !WatchOutsidePointerMark(stroke, watchedX);
    Colour before = 0;
    if (synchronised)
        before = ReadScreenPixel(watchedX, y);

    PressLeftButton();
    if (stroke.releaseX != stroke.pressX)
        MoveCursorSynced(stroke.releaseX, y);
    ReleaseLeftButton();
    // The row the cursor was left on, where the hand's check expects it.
    const int cursorRow = parkAfter ? PutCursorOffCanvas() : y;

    if (!synchronised)
        return StrokeResult::Sent;
    PainterState.strokesSinceSync = 0;
    if (lastOfTrace) {
        WaitForPainterToFinish(watchedX, y, before, cursorRow);
        return StrokeResult::Sent;
    }
    if (!WaitForPixelChange(watchedX, y, before, cursorRow) || StopWanted(cursorRow))
        return StrokeResult::StopAfterPress;
    return StrokeResult::Sent;
}

StrokeResult TraceStroke(int x, int y, int length)
{
    return SendStroke(x, y, length, false);
}

StrokeResult TraceLastStroke(int x, int y, int length)
{
    return SendStroke(x, y, length, true);
}
