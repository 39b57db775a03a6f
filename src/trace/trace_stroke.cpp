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
#include "trace/canvas_grid.h"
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

// Reads pixel (x, y) until shows() holds for its colour, a sleep of
// syncWaitMs after each miss, at most kPixelPollLimit reads (the trace then
// goes on as though it held). False when the user asked to stop or took
// the mouse meanwhile.
template <typename Shows>
static bool PollPixel(int x, int y, int cursorRow, Shows shows)
{
    for (int pass = 0; pass < kPixelPollLimit; ++pass) {
        if (shows(ReadScreenPixel(x, y)))
            return true;
        if (StopWanted(cursorRow))
            return false;
        SleepMilliseconds(SyncWaitMilliseconds());
    }
    return true;
}

// Polls the watched pixel until it differs from before (the colour it then
// shows is the one the painter gives the stroke's group), or, where the
// learnt slider values give that colour, until it shows exactly it. False
// when the user asked to stop or took the mouse meanwhile.
static bool WaitForPixelChange(int watchedX, int y, Colour before, int cursorRow)
{
    return PollPixel(watchedX, y, cursorRow, [before](Colour now) {
        if (PainterState.groupShownFromTable ? now != PainterState.groupShownColour : now == before)
            return false;
        PainterState.groupShownColour = now;
        PainterState.groupShownKnown = true;
        return true;
    });
}

bool ReadCopyFromScreen(std::vector<Colour>& pixels)
{
    if (SourceWidth <= 0 || SourceHeight <= 0)
        return false;
    pixels.resize(static_cast<std::size_t>(SourceWidth) * static_cast<std::size_t>(SourceHeight));
    // One screen pixel per canvas pixel: each footprint's input point (the
    // block itself where each footprint is one pixel).
    const int left = ColumnSpan(0).first, top = RowSpan(0).first;
    const int width = ColumnSpan(SourceWidth - 1).last - left + 1;
    const int height = RowSpan(SourceHeight - 1).last - top + 1;
    std::vector<Colour> block(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!ReadScreenBlock(left, top, width, height, block.data()))
        return false;
    for (int row = 0; row < SourceHeight; ++row)
        for (int column = 0; column < SourceWidth; ++column)
            pixels[static_cast<std::size_t>(row) * SourceWidth + column] =
                block[static_cast<std::size_t>(RowInputY(row) - top) * width + (ColumnInputX(column) - left)];
    return true;
}

// True when the last stroke's watched pixel already shows the colour the
// stroke paints there (see TraceLastStroke).
static bool StrokeCannotShow(Colour before, int watchedColumn, int row)
{
    if (PainterState.groupShownKnown)
        return before == PainterState.groupShownColour;
    return before == ReadSourcePixel(SourceRect.left + watchedColumn, SourceRect.top + row);
}

// After the last stroke: until its watched pixel changes, or, when it
// cannot show, until the copy's area has stayed still for kFinishQuietMs
// (an area that cannot be read counts as still); at most
// kFinishWaitLimitMs. A stop asked for, or the cursor off the row, ends the
// wait.
static void WaitForPainterToFinish(int watchedX, int y, Colour before, int watchedColumn, int row,
                                   int cursorRow)
{
    const bool areaDecides = StrokeCannotShow(before, watchedColumn, row);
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
// end that lies outside that mark: from the clipped run's watched column
// toward its press. False when every painted pixel lies under it (a run of
// one or two pixels of one screen pixel each): the pointer is then put off
// the canvas after the release (PutCursorOffCanvas).
static bool WatchOutsidePointerMark(PlacedRun& run)
{
    const int step = run.pressColumn >= run.watchedColumn ? 1 : -1;
    const int markX = run.stroke.releaseX, markY = run.y;
    for (int column = run.watchedColumn;; column += step) {
        const ScreenPoint at = WatchedPixelOf(column, run.row);
        const bool underMark = (at.x == markX || at.x == markX - 1) && (at.y == markY || at.y == markY - 1);
        if (!underMark) {
            run.stroke.watchedX = at.x;
            run.watchedY = at.y;
            run.watchedColumn = column;
            return true;
        }
        if (column == run.pressColumn)
            return false;
    }
}

// A system hands a painter only the last of the moves it has not taken yet,
// and a browser one per frame: a stabilised pen must take every settling
// move. So each move waits until the painter shows the pointer there: a
// painter that marks the pointer flips the pixels up and left of it, and
// the probe is the one of them that the mark covers at this end of the
// pair only (the run's row above, which the stroke does not paint at one
// screen pixel per canvas pixel). Once a painter was seen to mark the
// pointer, a move waits for it up to kMarkedMoveLimitMs (a late frame), else
// CanvasGrid.moveShowsMs: a painter without a mark has its moves paced.
// False when the wait ran out.
static bool MovePenTakingIt(const PlacedRun& run, int x, std::uint32_t limitMs)
{
    const int pairLeft = std::min(run.settleX, run.stroke.releaseX);
    const int probeX = x == pairLeft ? x - 1 : x, probeY = run.y - 1;
    const Colour before = ReadScreenPixel(probeX, probeY);
    MoveCursorSynced(x, run.y);
    const std::uint32_t start = ReadTickCount();
    while (ReadScreenPixel(probeX, probeY) == before) {
        if (ReadTickCount() - start >= limitMs)
            return false;
        SleepMilliseconds(1);
    }
    PainterState.pointerMarkSeen = true;
    return true;
}

// A stabilised pen stops short of the release: moves between the run's
// last two pixels bring it to the last without passing it. The first move,
// from the press, is only paced: the painter may still show the mark where
// the last drag left it, at this release if the drag is the same (the
// learning's samples), so its probe tells nothing; one pair more makes up
// for it should it merge with the next. A move whose mark does not show
// (the probe off the canvas, say) paces the rest of the stroke's moves.
static void SettleStabilisedPen(const PlacedRun& run)
{
    bool waitForMark = PainterState.pointerMarkSeen;
    auto move = [&](int x) {
        const std::uint32_t limit = waitForMark ? kMarkedMoveLimitMs : CanvasGrid.moveShowsMs;
        waitForMark = MovePenTakingIt(run, x, limit) && waitForMark;
    };
    MovePenTakingIt(run, run.stroke.releaseX, CanvasGrid.moveShowsMs);
    const int moves = std::min(StabiliserSettleMoves(run.releaseColumn - run.pressColumn), kMaxSettleMoves) + 2;
    for (int settle = 0; settle + 1 < moves; settle += 2) {
        move(run.settleX);
        move(run.stroke.releaseX);
    }
}

void DragAlong(const PlacedRun& run)
{
    PressLeftButton();
    if (run.stroke.releaseX != run.stroke.pressX) {
        if (CanvasGrid.stabiliser > 0)
            SettleStabilisedPen(run);
        else
            MoveCursorSynced(run.stroke.releaseX, run.y);
    }
    ReleaseLeftButton();
}

// The counted sync's look, kSyncLookBack strokes after its stroke: one
// read, and a wait only when the pixel still shows what it showed before
// that stroke's press (any change counts: later strokes may have painted
// over it). False when the user asked to stop meanwhile.
static bool LookBackIfDue(int cursorRow)
{
    if (!PainterState.lookBackDue || ++PainterState.strokesSinceLookBack < kSyncLookBack)
        return true;
    PainterState.lookBackDue = false;
    const Colour before = PainterState.lookBackBefore;
    return PollPixel(PainterState.lookBackAt.x, PainterState.lookBackAt.y, cursorRow,
                     [before](Colour now) { return now != before; });
}

static StrokeResult SendStroke(int column, int row, int length, bool lastOfTrace)
{
    PlacedRun run;
    if (!PlaceRunOnScreen(column, row, length, ReleasePastPaint(), run) || !MayPressAt(run.stroke.pressX, run.y) ||
        !MayPressAt(run.stroke.releaseX, run.y))
        return StrokeResult::NotSent;
    const int y = run.y;
    ++PainterState.strokesSinceSync;
    MoveCursorSynced(run.stroke.pressX, y);
    if (UserAskedToStop() || !LookBackIfDue(y))
        return StrokeResult::StopBeforePress;
    CountActionMade();

    // Waited for at once: the end, a sync on every stroke, the driver's.
    const bool waitNow = lastOfTrace || TraceOptions.syncEveryPixel != 0 || PainterState.syncNextStroke;
    const bool synchronised = waitNow || PainterState.strokesSinceSync >= kSyncInterval;
    PainterState.syncNextStroke = false;
    const bool parkAfter = waitNow && PainterState.groupShownFromTable && !WatchOutsidePointerMark(run);
    const int watchedX = run.stroke.watchedX, watchedY = run.watchedY;
    Colour before = 0;
    if (synchronised)
        before = ReadScreenPixel(watchedX, watchedY);

    DragAlong(run);
    // The row the cursor was left on, where the hand's check expects it.
    const int cursorRow = parkAfter ? PutCursorOffCanvas() : y;

    if (!synchronised)
        return StrokeResult::Sent;
    PainterState.strokesSinceSync = 0;
    if (!waitNow) {
        PainterState.lookBackDue = true;
        PainterState.lookBackAt = ScreenPoint{watchedX, watchedY};
        PainterState.lookBackBefore = before;
        PainterState.strokesSinceLookBack = 0;
        return StrokeResult::Sent;
    }
    if (lastOfTrace) {
        WaitForPainterToFinish(watchedX, watchedY, before, run.watchedColumn, row, cursorRow);
        return StrokeResult::Sent;
    }
    if (!WaitForPixelChange(watchedX, watchedY, before, cursorRow) || StopWanted(cursorRow))
        return StrokeResult::StopAfterPress;
    return StrokeResult::Sent;
}

StrokeResult TraceStroke(int column, int row, int length)
{
    return SendStroke(column, row, length, false);
}

StrokeResult TraceLastStroke(int column, int row, int length)
{
    return SendStroke(column, row, length, true);
}
