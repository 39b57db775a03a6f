/*
 * The overlay benchmark: times overlay frames on whatever screen the system
 * shows, one mouse move each, as a pick makes them. It starts the control
 * window as the program does, enters a source pick and, for each case,
 * moves the cursor a few pixels at a time and hands the window one mouse
 * move per frame, timing
 *   - paint: the move's handling and the paint it causes;
 *   - shown: that, plus the pass of the message loop after it (where Wine
 *     copies the window's new pixels to the display) and the read of one
 *     pixel of the mark back from the display, which waits for the display
 *     to have them.
 * The cases: the crosshair, a rubber band of about 400 x 300 and a band
 * from near the screen's top-left corner to near its bottom-right.
 *
 *   overlay-bench [FRAMES]       (FRAMES per case, 200 by default)
 *
 * Prints one Markdown row per case: the screen's size, the case, the
 * frames, paint's median, shown's median, 95th percentile and maximum in
 * milliseconds, and how many frames the display did not show the mark's
 * pixel inverted. Exit code 0 when every frame showed it.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/desktop_win32.h"
#include "app/screen.h"
#include "app/shell_win32.h"
#include "bench_window_win32.h"
#include "copy/trace_mode.h"
#include "ui/overlay_win32.h"
#include "ui/panel_win32.h"
#include "ui/pick_rules.h"
#include "ui/window_win32.h"

HINSTANCE ModuleInstance = nullptr;
HWND ControlWindow = nullptr;

namespace {

const int kWarmUpFrames = 20;

bool deliveringMove = false;

// The system's own mouse moves (a cursor warp's late echo among them) are
// held back: the benchmark hands the window every move itself, so that each
// timed frame is exactly one move.
LRESULT CALLBACK BenchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE && !deliveringMove)
        return 0;
    return ControlWindowProc(window, message, wParam, lParam);
}

bool StartOverlay()
{
    if (!StartBenchControlWindow(BenchWindowProc))
        return false;
    MeasureScreen();
    if (!CreateScreenSurfaces())
        return false;
    BeginPick(Mode::PickSource);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1000) {
        PumpBenchMessages();
        Sleep(10);
    }
    return true;
}

// Waits until the system reports the cursor at (x, y), for at most a
// second, taking (and dropping) the moves that come with it.
void PlaceCursor(int x, int y)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        SetCursorPos(x, y);
        PumpBenchMessages();
        POINT at = {0, 0};
        GetCursorPos(&at);
        if (at.x == x && at.y == y)
            return;
        Sleep(10);
    }
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

struct FrameTime {
    double paint;
    double shown;
    bool markShown;
};

COLORREF Inverse(COLORREF c) { return ~c & 0x00FFFFFF; }

// One frame for the cursor at `cursor`; `probe` is a pixel of the mark
// that the frame inverts.
FrameTime TimeFrame(HDC display, POINT cursor, POINT probe)
{
    PlaceCursor(cursor.x, cursor.y);
    const COLORREF frozen = GetPixel(SnapshotDC, probe.x - ScreenLeft, probe.y - ScreenTop);
    LARGE_INTEGER start, painted, shown;
    QueryPerformanceCounter(&start);
    deliveringMove = true;
    SendMessageA(ControlWindow, WM_MOUSEMOVE, 0, 0);
    deliveringMove = false;
    UpdateWindow(ControlWindow);
    QueryPerformanceCounter(&painted);
    // The queue runs empty here, and Wine then hands the window's changed
    // pixels to the display; the read below waits for the display.
    PumpBenchMessages();
    const COLORREF onDisplay = GetPixel(display, probe.x, probe.y);
    QueryPerformanceCounter(&shown);
    return FrameTime{Milliseconds(start, painted), Milliseconds(start, shown),
                     onDisplay == Inverse(frozen)};
}

struct Case {
    const char* name;
    bool band;
    POINT anchor;  // band only
    POINT base;    // where the cursor's walk starts
};

// The cursor walks 3 pixels right and 2 down per frame, and back every 20
// frames, as a hand moving the mouse steadily.
POINT WalkStep(POINT base, int frame)
{
    const int phase = frame % 40;
    const int step = phase < 20 ? phase : 40 - phase;
    return POINT{base.x + 3 * step, base.y + 2 * step};
}

// A pixel the frame inverts: on the crosshair's left arm, or halfway down
// the band's side at the cursor; clear of the label, which stands above
// the cursor row on one side of the cursor.
POINT ProbeFor(const Case& c, POINT cursor)
{
    if (!c.band)
        return POINT{cursor.x - 6, cursor.y};
    return POINT{cursor.x, (c.anchor.y + cursor.y) / 2};
}

double Percentile(std::vector<double> values, int percent)
{
    std::sort(values.begin(), values.end());
    const size_t index = (values.size() - 1) * static_cast<size_t>(percent) / 100;
    return values[index];
}

int RunCase(HDC display, const Case& c, int frames)
{
    DragAnchor = ScreenPoint{c.anchor.x, c.anchor.y};
    DragAnchorSet = c.band ? 1 : 0;
    std::vector<double> paint, shown;
    int notShown = 0;
    for (int frame = 0; frame < kWarmUpFrames + frames; ++frame) {
        const POINT cursor = WalkStep(c.base, frame);
        const FrameTime t = TimeFrame(display, cursor, ProbeFor(c, cursor));
        if (frame < kWarmUpFrames)
            continue;
        paint.push_back(t.paint);
        shown.push_back(t.shown);
        notShown += t.markShown ? 0 : 1;
    }
    std::printf("| %d x %d | %s | %d | %.2f | %.2f | %.2f | %.2f | %d |\n", ScreenWidth,
                ScreenHeight, c.name, frames, Percentile(paint, 50), Percentile(shown, 50),
                Percentile(shown, 95), Percentile(shown, 100), notShown);
    std::fflush(stdout);
    return notShown;
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    if (!StartOverlay()) {
        std::fprintf(stderr, "overlay-bench: the window or the screen surfaces could not be made\n");
        return 1;
    }
    const int left = ScreenLeft, top = ScreenTop, w = ScreenWidth, h = ScreenHeight;
    const POINT middle = {left + w / 2, top + h / 2};
    const Case cases[] = {
        {"crosshair", false, {0, 0}, middle},
        {"band 400 x 300", true, {middle.x - 400, middle.y - 300}, middle},
        {"band across the screen", true, {left + 20, top + 20}, {left + w - 160, top + h - 100}},
    };
    HDC display = GetDC(nullptr);
    int notShown = 0;
    for (const Case& c : cases)
        notShown += RunCase(display, c, frames);
    ReleaseDC(nullptr, display);
    DestroyWindow(ControlWindow);
    PumpBenchMessages();
    ReleaseScreenSurfaces();
    return notShown == 0 ? 0 : 1;
}
