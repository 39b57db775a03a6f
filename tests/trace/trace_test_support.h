/*
 * Shared set-up of the trace tests: a fresh simulated desktop, cleared
 * options, and the trace's records as a stroke or a step finds them
 * mid-trace.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "copy/trace_mode.h"
#include "copy/trace_options.h"
#include "sim/sim_desktop.h"
#include "trace/progress.h"
#include "trace/trace_driver.h"
#include "trace/trace_stroke.h"

typedef std::vector<std::string> CallLog;

// A 400 x 300 white desktop at tick `ticks`, all options off, a trace
// running since tick `startTick` with `strokesSinceSync` on the counter.
inline void ResetTrace(int strokesSinceSync, std::uint32_t ticks = 0, std::uint32_t startTick = 0)
{
    Sim().Reset(400, 300, 0x00FFFFFFu, ticks);
    TraceOptions = TraceOptionsRecord{0, 0, 0, 0, 0, 0, 0, 0};
    TracePosition = TracePositionRecord{};
    PainterState = PainterStateRecord{};
    TraceProgress = TraceProgressRecord{};
    PainterState.strokesSinceSync = strokesSinceSync;
    TraceProgress.startTick = startTick;
    TraceMode = Mode::Tracing;
}

// As ResetTrace, with the next stroke waiting for the screen at once, as
// the driver asks of a colour's last run under "色切替時に同期".
inline void ResetTraceWaitingNext(std::uint32_t ticks = 0, std::uint32_t startTick = 0)
{
    ResetTrace(0, ticks, startTick);
    PainterState.syncNextStroke = true;
}

inline int CountCalls(const CallLog& log, const std::string& prefix)
{
    int count = 0;
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

// Moves the cursor by hand, once, when the button is released.
class HandOnRelease : public SimListener {
public:
    HandOnRelease(int x, int y) : to_{x, y} {}
    void OnLeftUp(ScreenPoint) override { Sim().MoveCursorByHand(to_.x, to_.y); }

private:
    ScreenPoint to_;
};

// Stands between the simulated desktop and the painter (if any) while it
// lives: passes every event on to the painter, then acts after this many
// further platform calls, or with 0 after every one. The calls its own act
// makes are not counted and do not act again.
class ActAfterCalls : public SimListener {
public:
    ActAfterCalls(int calls, std::function<void()> act, SimListener* painter = nullptr)
        : callsLeft_(calls), everyCall_(calls == 0), act_(std::move(act)), painter_(painter)
    {
        Sim().SetListener(this);
    }
    ~ActAfterCalls() override { Sim().SetListener(painter_); }
    void OnLeftDown(ScreenPoint at) override
    {
        if (painter_)
            painter_->OnLeftDown(at);
    }
    void OnLeftUp(ScreenPoint at) override
    {
        if (painter_)
            painter_->OnLeftUp(at);
    }
    void OnPlatformCall() override
    {
        if (painter_)
            painter_->OnPlatformCall();
        if (acting_ || (!everyCall_ && (callsLeft_ <= 0 || --callsLeft_ > 0)))
            return;
        acting_ = true;
        act_();
        acting_ = false;
    }

private:
    int callsLeft_;
    bool everyCall_;
    std::function<void()> act_;
    SimListener* painter_;
    bool acting_ = false;
};

// Presses Esc after this many further platform calls.
class EscapeAfterCalls : public ActAfterCalls {
public:
    explicit EscapeAfterCalls(int calls, SimListener* painter = nullptr)
        : ActAfterCalls(calls, [] { Sim().PressEscape(); }, painter)
    {
    }
};
