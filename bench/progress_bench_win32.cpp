/*
 * The progress benchmark: what showing a trace's progress costs. It starts
 * the control window as the program does, sets a trace's progress as a
 * running copy has it, and times updates as the message loop makes them
 * while a trace runs: the progress lines invalidated and painted, and the
 * share set on the taskbar button.
 *
 *   progress-bench [UPDATES]       (UPDATES timed, 400 by default)
 *
 * Prints the median and the mean time of one update in milliseconds, and
 * the share of a trace's time that the program's four updates a second
 * take at the mean. Exit code 0.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/shell_win32.h"
#include "bench_window_win32.h"
#include "copy/trace_mode.h"
#include "trace/progress.h"
#include "ui/panel_win32.h"
#include "ui/taskbar_win32.h"
#include "ui/window_win32.h"

HINSTANCE ModuleInstance = nullptr;
HWND ControlWindow = nullptr;

namespace {

const int kUpdatesPerSecond = 4;  // as the message loop shows them at most
const int kWarmUpUpdates = 20;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency)
{
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv)
{
    const int updates = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
    if (!StartBenchControlWindow(ControlWindowProc)) {
        std::fprintf(stderr, "progress-bench: no control window\n");
        return 1;
    }
    // A copy of 25,000 clicks and strokes, 10 s into it.
    PumpBenchMessages();
    TraceMode = Mode::Tracing;
    TraceProgress.actionsPlanned = 25000;
    TraceProgress.startTick = GetTickCount() - 10000;
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < kWarmUpUpdates + updates; ++i) {
        TraceProgress.actionsDone = 2000 + 40 * i;
        QueryPerformanceCounter(&before);
        InvalidateProgress(ControlWindow);
        UpdateWindow(ControlWindow);
        ShowTaskbarProgress(ControlWindow, TraceProgress.actionsDone, TraceProgress.actionsPlanned);
        GdiFlush();
        QueryPerformanceCounter(&after);
        if (i >= kWarmUpUpdates)
            times.push_back(Milliseconds(before, after, frequency));
        PumpBenchMessages();
    }
    TraceMode = Mode::Idle;
    ClearTaskbarProgress(ControlWindow);
    double sum = 0;
    for (double t : times)
        sum += t;
    const double mean = sum / static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    std::printf("updates %zu, median %.3f ms, mean %.3f ms, share of a trace's time %.3f %%\n",
                times.size(), times[times.size() / 2], mean, mean * kUpdatesPerSecond / 10.0);
    DestroyWindow(ControlWindow);
    ReleaseTaskbar();
    return 0;
}
