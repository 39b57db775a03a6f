/*
 * The trace's progress and its pace (see progress.h).
 */
#include "trace/progress.h"

#include <algorithm>

#include "app/desktop.h"

TraceProgressRecord TraceProgress = {};

void ResetProgress()
{
    TraceProgress = TraceProgressRecord{};
}

void CountActionsPlanned(long long actions)
{
    TraceProgress.actionsPlanned += actions;
}

void CountActionMade()
{
    ++TraceProgress.actionsDone;
}

void StartPartClock()
{
    TraceProgress.startTick = ReadTickCount();
}

void StopPartClock()
{
    TraceProgress.earlierPartsMs = PaintingTimeMs();
}

std::uint32_t PaintingTimeMs()
{
    return TraceProgress.earlierPartsMs + (ReadTickCount() - TraceProgress.startTick);
}

int ProgressPercent()
{
    const TraceProgressRecord& p = TraceProgress;
    if (p.actionsPlanned <= 0)
        return -1;
    return static_cast<int>(std::min(100LL, p.actionsDone * 100 / p.actionsPlanned));
}

long long SecondsLeft()
{
    const TraceProgressRecord& p = TraceProgress;
    const long long elapsedMs = PaintingTimeMs();
    if (p.actionsDone <= 0 || elapsedMs < 1000)
        return -1;
    const long long left = std::max(0LL, p.actionsPlanned - p.actionsDone);
    return elapsedMs * left / p.actionsDone / 1000;
}

bool ProgressRefreshDue(bool tracing)
{
    static bool wasTracing = false;
    static std::uint32_t shown = 0;
    const std::uint32_t now = ReadTickCount();
    const bool due = tracing != wasTracing || (tracing && now - shown >= kProgressRefreshMs);
    wasTracing = tracing;
    if (due)
        shown = now;
    return due;
}
