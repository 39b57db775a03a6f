/*
 * The control window's procedure: the one entry besides the message loop.
 * It dispatches every message of the control window, panel and overlay.
 * Also how the window follows the display and the trace, which the message
 * loop calls as well: FollowDisplay and FollowTraceMode.
 */
#pragma once

#include <windows.h>

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The display measured again: after WM_DISPLAYCHANGE (announced), and by
// the message loop whenever DisplayCheckDue. A change is followed as
// FollowDisplayChange decides (ui/display_change.h); then the screen's
// surfaces are made anew, a pick under way is cancelled and the start
// button follows the picks. Without the surfaces nothing true can be read
// or shown: the program then ends, as it does when it cannot make them at
// start-up.
void FollowDisplay(HWND window, bool announced);

// After every message and idle step, and before the completion box: the
// cursor hold follows the trace (trace/cursor_hold.h), and the panel's
// trace line and progress and the taskbar button are shown again when a
// trace has started or ended, and while one runs every kProgressRefreshMs
// (trace/progress.h).
void FollowTraceMode();
