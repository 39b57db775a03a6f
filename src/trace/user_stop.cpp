/*
 * The rule for the user's stop (see user_stop.h).
 */
#include "trace/user_stop.h"

#include <cstdlib>

#include "app/desktop.h"
#include "trace/cursor_hold.h"
#include "trace/progress.h"

bool EscapeStopsTrace = false;

namespace {

// Signed: a hand seen just before the start tick was taken is within the
// grace period, not 49 days after it.
bool AfterGracePeriod(std::uint32_t tick)
{
    const std::int32_t sinceStart = static_cast<std::int32_t>(tick - TraceProgress.startTick);
    return sinceStart > static_cast<std::int32_t>(kGracePeriodMs);
}

// True when the cursor stands off the stroke's row y and the grace period
// is over.
bool UserHasTakenTheMouse(int y)
{
    const ScreenPoint cursor = ReadCursorPosition();
    if (std::abs(cursor.y - y) <= kRowTolerance)
        return false;
    // Unsigned 32-bit difference: right across the tick count's wrap.
    const std::uint32_t elapsed = ReadTickCount() - TraceProgress.startTick;
    return elapsed > kGracePeriodMs;
}

}  // namespace

void BeginStopWatchForTrace()
{
    EscapeStopsTrace = BeginStopWatch();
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

bool StopWanted(int y)
{
    return UserAskedToStop() || UserHasTakenTheMouse(y);
}
