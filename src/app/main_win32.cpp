/*
 * The program's entry and its only loop: registers the window class,
 * creates the control window, puts the picked geometry and the mode into
 * their start state, measures the screen, makes the four screen surfaces
 * (app/desktop_win32.h) and runs a message loop that never waits. Whenever
 * the queue is empty the loop calls the trace driver's idle step once;
 * that call is what drives a trace. After each message and each step the
 * window follows the trace (FollowTraceMode: the cursor hold, and the
 * progress on the panel and the taskbar at its pace), and every
 * kDisplayCheckMs the display is measured again (ui/display_change.h). A
 * crash lets the cursor go before the system reports it. The exit code is
 * the quit message's, or 1 when the window or the surfaces cannot be made.
 */
#include <windows.h>

#include "app/desktop.h"
#include "app/desktop_win32.h"
#include "app/shell_win32.h"
#include "app/texts.h"
#include "copy/selection.h"
#include "copy/trace_mode.h"
#include "copy/trace_options.h"
#include "palette/palette.h"
#include "trace/cursor_hold.h"
#include "trace/progress.h"
#include "trace/trace_driver.h"
#include "ui/display_change.h"
#include "ui/panel_win32.h"
#include "ui/taskbar_win32.h"
#include "ui/window_win32.h"

HINSTANCE ModuleInstance = nullptr;
HWND ControlWindow = nullptr;

static const int kIconResource = 107;

static void RegisterControlWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ControlWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = kTextWindowClass;
    RegisterClassExA(&windowClass);
}

static void SetStartState()
{
    SourceRect = ScreenRect{0, 0, 0, 0};
    DestPoint = ScreenPoint{0, 0};
    ClearSliderLines();
    TraceMode = Mode::Idle;
}

// A display change the system did not announce is found within
// kDisplayCheckMs.
static void WatchDisplay()
{
    if (DisplayCheckDue())
        FollowDisplay(ControlWindow, false);
}

static int RunMessageLoop()
{
    for (;;) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            RunTraceStep();
        }
        FollowTraceMode();
        WatchDisplay();
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    LetCursorGoOnCrash();
    RegisterControlWindowClass(instance);
    ModuleInstance = instance;
    // Made at the 96-DPI size; the panel takes its DPI's before it is shown.
    ControlWindow = CreateWindowExA(0, kTextWindowClass, kTextWindowTitle, kPanelWindowStyle,
                                    CW_USEDEFAULT, CW_USEDEFAULT, kPanelOuterWidthAtBase,
                                    kPanelOuterHeightAtBase, nullptr, nullptr, instance, nullptr);
    if (!ControlWindow)
        return 1;
    SizePanelWindow(ControlWindow);
    ShowWindow(ControlWindow, showCommand);
    UpdateWindow(ControlWindow);

    SetStartState();
    MeasureScreen();
    if (!CreateScreenSurfaces()) {
        // Every source pixel would read as a wrong colour, and a trace of
        // them would still end as a success: refuse to run at all.
        DestroyWindow(ControlWindow);
        return 1;
    }
    TraceOptions.syncWaitMs = 0;

    const int exitCode = RunMessageLoop();
    EndStopWatch();
    ReleaseTaskbar();
    LetCursorGo();
    ReleaseScreenSurfaces();
    return exitCode;
}
