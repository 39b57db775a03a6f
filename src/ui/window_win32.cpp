/*
 * The control window's procedure: a short switch on the message that calls
 * one handler per message, and for commands a switch on the control id
 * alone (the low 16 bits of the first parameter; the notification code in
 * the high 16 bits is ignored). While TraceMode is Idle or Tracing the
 * window is the panel; in a pick mode it is the overlay. Closing the window
 * ends the program through the quit message; the default procedure
 * destroys the window on its close box. A change of the display's scale
 * (the window moved to a monitor of another scale, or the user changed it)
 * lays the panel out again, in a font for the new scale; asked before such
 * a change how large the window is to be, the panel answers with its
 * layout's outer size at the new scale. A change of the display is
 * followed as display_change.h decides: the screen measured again, its
 * surfaces made anew, a pick under way ended without its result. After
 * every message and step the window follows the trace (FollowTraceMode).
 */
#include "ui/window_win32.h"

#include "app/desktop_win32.h"
#include "app/screen.h"
#include "app/shell_win32.h"
#include "copy/trace_mode.h"
#include "trace/cursor_hold.h"
#include "trace/progress.h"
#include "trace/trace_driver.h"
#include "ui/control_ids.h"
#include "ui/display_change.h"
#include "ui/dpi_win32.h"
#include "ui/overlay_win32.h"
#include "ui/panel_win32.h"
#include "ui/pick_rules.h"
#include "ui/taskbar_win32.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

static LRESULT OnCreate(HWND window)
{
    CreatePanelControls(window);
    return 0;
}

static LRESULT OnDestroy()
{
    ReleasePanelFont();
    PostQuitMessage(0);
    return 0;
}

static LRESULT OnPaint(HWND window)
{
    if (IsPickMode(TraceMode))
        PaintPickFrame(window);
    else
        PaintPanel(window);
    return 0;
}

// The new DPI is in both halves of wParam, and lParam points at the outer
// rectangle the system suggests for it. The overlay keeps covering the
// screen; the panel comes back at its new size when the pick ends.
static LRESULT OnDpiChanged(HWND window, WPARAM wParam, LPARAM lParam)
{
    LayOutPanelAgain(HIWORD(wParam));
    if (!IsPickMode(TraceMode)) {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

// Sent before WM_DPICHANGED, with the new DPI in wParam and lParam
// pointing at a SIZE to fill; unanswered, the system scales the old outer
// size, frame and caption included, which misses the layout's by a few
// pixels. The overlay takes the system's size: it is not used.
static LRESULT OnGetDpiScaledSize(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (IsPickMode(TraceMode))
        return DefWindowProcA(window, WM_GETDPISCALEDSIZE, wParam, lParam);
    const PanelLayout next = PanelLayoutAt(static_cast<int>(wParam));
    SIZE* size = reinterpret_cast<SIZE*>(lParam);
    size->cx = next.outerWidth;
    size->cy = next.outerHeight;
    return TRUE;
}

void FollowDisplay(HWND window, bool announced)
{
    const ScreenLayout before = CurrentScreenLayout();
    MeasureScreen();
    const DisplayChange change = FollowDisplayChange(before, announced);
    if (change == DisplayChange::None)
        return;
    if (!RemakeScreenSurfaces(change == DisplayChange::SameLayout)) {
        DestroyWindow(window);
        return;
    }
    CancelPick();
    UpdateStartButton();
    InvalidateRect(window, nullptr, TRUE);
}

void FollowTraceMode()
{
    const bool tracing = TraceMode == Mode::Tracing;
    ApplyCursorHold();
    if (!ProgressRefreshDue(tracing))
        return;
    InvalidateTraceLine(ControlWindow);
    InvalidateProgress(ControlWindow);
    if (tracing)
        ShowTaskbarProgress(ControlWindow, TraceProgress.actionsDone, TraceProgress.actionsPlanned);
    else
        ClearTaskbarProgress(ControlWindow);
}

// Sent to every top-level window once the display has changed.
static LRESULT OnDisplayChange(HWND window)
{
    FollowDisplay(window, true);
    return 0;
}

static LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_SOURCE_REGION:
        BeginPick(Mode::PickSource);
        return 0;
    case ID_DEST_POSITION:
        BeginPick(Mode::PickDestination);
        return 0;
    case ID_RGB_REGION:
        BeginPick(Mode::PickPalette);
        return 0;
    case ID_START:
        RunStartCommand();
        // A start that starts no trace still takes back why the last one stopped.
        InvalidateTraceLine(window);
        return 0;
    case ID_PAINTER_ADJUST:
        OnPainterAdjustCommand(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(window);
    case WM_DESTROY:
        return OnDestroy();
    case WM_PAINT:
        return OnPaint(window);
    case WM_COMMAND:
        return OnCommand(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(window);
    case WM_LBUTTONDOWN:
        return OnLeftButtonDown();
    case WM_LBUTTONUP:
        return OnLeftButtonUp();
    case WM_RBUTTONDOWN:
        return OnRightButtonDown();
    case WM_GETDPISCALEDSIZE:
        return OnGetDpiScaledSize(window, wParam, lParam);
    case WM_DPICHANGED:
        return OnDpiChanged(window, wParam, lParam);
    case WM_DISPLAYCHANGE:
        return OnDisplayChange(window);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
