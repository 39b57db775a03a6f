/*
 * The stroke and its screen sync (see trace_stroke.h). The order of the
 * platform calls is part of the contract: the watched pixel is read after
 * the cursor has reached the run's start and before the press, and every
 * poll sleeps only after a miss.
 */
#include "trace/trace_stroke.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/desktop.h"
#include "plan/colour_groups.h"
#include "trace/cursor_hold.h"
#include "trace/screen_clip.h"
#include "trace/trace_driver.h"
#include "copy/selection.h"
#include "copy/trace_mode.h"
#include "copy/trace_options.h"

unsigned SyncWaitMilliseconds()
{
    return TraceOptions.syncWaitMs < 0 ? 0u : static_cast<unsigned>(TraceOptions.syncWaitMs);
}

// Signed: a hand seen just before the start tick was taken is within the
// grace period, not 49 days after it.
static bool AfterGracePeriod(std::uint32_t tick)
{
    const std::int32_t sinceStart = static_cast<std::int32_t>(tick - TraceProgress.startTick);
    return sinceStart > static_cast<std::int32_t>(kGracePeriodMs);
}

bool UserAskedToStop()
{
    const StopRequest request = ReadStopRequest();
    if (request.escapePressed)
        return true;
    if (request.handPressed && AfterGracePeriod(request.lastPressTick))
        return true;
    ScreenRect hold;
    return request.handMoved && AfterGracePeriod(request.lastMoveTick) && TraceCursorHold(hold);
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

// True when the cursor stands off the stroke's row and the grace period is
// over. The tick count is read only in the first case.
static bool UserHasTakenTheMouse(int y)
{
    const ScreenPoint cursor = ReadCursorPosition();
    if (std::abs(cursor.y - y) <= kRowTolerance)
        return false;
    // Unsigned 32-bit difference: right across the tick count's wrap.
    const std::uint32_t elapsed = ReadTickCount() - TraceProgress.startTick;
    return elapsed > kGracePeriodMs;
}

// Whether the trace must stop: the user asked to, or took the mouse off
// the stroke's row y.
static bool StopWanted(int y)
{
    return UserAskedToStop() || UserHasTakenTheMouse(y);
}

// Polls the watched pixel until it differs from before; the colour it then
// shows is the one the painter gives the stroke's group. Returns false when
// the user asked to stop or took the mouse meanwhile (the trace has then
// ended).
static bool WaitForPixelChange(int watchedX, int y, Colour before)
{
    for (int pass = 0; pass < kPixelPollLimit; ++pass) {
        const Colour now = ReadScreenPixel(watchedX, y);
        if (now != before) {
            TraceProgress.groupShownColour = now;
            TraceProgress.groupShownKnown = true;
            return true;
        }
        if (StopWanted(y)) {
            TraceMode = Mode::Idle;
            return false;
        }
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
    if (TraceProgress.groupShownKnown)
        return before == TraceProgress.groupShownColour;
    return before == ReadSourcePixel(SourceRect.left + watchedX - DestPoint.x,
                                     SourceRect.top + y - DestPoint.y);
}

// After the last stroke: until its watched pixel changes, or, when it
// cannot show, until the copy's area has stayed still for kFinishQuietMs
// (an area that cannot be read counts as still); at most
// kFinishWaitLimitMs. A stop asked for, or the cursor off the row, ends the
// wait and leaves the trace running.
static void WaitForPainterToFinish(int watchedX, int y, Colour before)
{
    const bool areaDecides = StrokeCannotShow(watchedX, y, before);
    std::uint32_t start = 0;
    std::uint32_t lastAreaRead = 0;
    std::uint32_t lastChange = 0;
    std::vector<Colour> area;
    std::vector<Colour> areaNow;
    bool areaKnown = false;
    for (int pass = 0;; ++pass) {
        if (ReadScreenPixel(watchedX, y) != before)
            return;
        if (StopWanted(y))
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

// A repaint presses only where the painter's window is: a window laid
// over the canvas since the copy began is not painted through.
static bool OnPainterWindow(const ScreenStroke& stroke, int y)
{
    return TraceProgress.round == 0 ||
           (TopLevelWindowAt(stroke.pressX, y) == TraceProgress.painterWindow &&
            TopLevelWindowAt(stroke.releaseX, y) == TraceProgress.painterWindow);
}

static bool SendStroke(int x, int y, int length, bool lastOfTrace)
{
    ScreenStroke stroke;
    if (!ClipRunToScreen(x, y, length, ReleasePastPaint(), stroke) ||
        !OnPainterWindow(stroke, y))
        return false;
    ++TraceProgress.strokesSinceSync;
    MoveCursorSynced(stroke.pressX, y);
    if (UserAskedToStop()) {
        TraceMode = Mode::Idle;
        return false;
    }
    ++TraceProgress.actionsDone;

    const bool synchronised = lastOfTrace || TraceProgress.strokesSinceSync >= kSyncInterval ||
                              TraceOptions.syncEveryPixel != 0;
    Colour before = 0;
    if (synchronised)
        before = ReadScreenPixel(stroke.watchedX, y);

    PressLeftButton();
    if (stroke.releaseX != stroke.pressX)
        MoveCursorSynced(stroke.releaseX, y);
    ReleaseLeftButton();

    if (!synchronised)
        return true;
    TraceProgress.strokesSinceSync = 0;
    if (lastOfTrace) {
        WaitForPainterToFinish(stroke.watchedX, y, before);
        return true;
    }
    if (WaitForPixelChange(stroke.watchedX, y, before) && StopWanted(y))
        TraceMode = Mode::Idle;
    return true;
}

bool TraceStroke(int x, int y, int length)
{
    return SendStroke(x, y, length, false);
}

bool TraceLastStroke(int x, int y, int length)
{
    return SendStroke(x, y, length, true);
}
