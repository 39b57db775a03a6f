/*
 * One mouse event at an absolute point, over the whole virtual desktop:
 * what the program's button events are, and what the test driver and the
 * benchmark's sender send as a user's hand. The event carries its own
 * position (see AbsoluteInputCoordinate for how the system maps it back to
 * a pixel), so it lands there whatever the system believes of the cursor;
 * mapped over a desktop of another size than the system's, it lands on
 * another pixel.
 */
#pragma once

#include <windows.h>

#include "app/cursor_placement.h"

// The mark vellipa.exe gives every event it sends (the event's extra
// information), so that the stop watch can tell its own input from a
// hand's where the system does not (app/stop_watch_win32.cpp).
const ULONG_PTR kOwnInputMark = 0x56454C4Cu;

// One event at normalised coordinates (0..65535 each across the whole
// virtual desktop; without MOUSEEVENTF_VIRTUALDESK they would span the
// primary monitor only).
inline void SendAbsoluteInput(long dx, long dy, DWORD flags, ULONG_PTR mark)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    input.mi.dwExtraInfo = mark;
    SendInput(1, &input, sizeof input);
}

// The virtual desktop as the system measures it at this moment: what the
// test driver and the benchmark's sender map a user's hand over.
// (vellipa.exe maps over the screen it measured, app/screen.h, which
// follows display changes.)
struct VirtualDesktop {
    int left, top, width, height;
};

inline VirtualDesktop ReadVirtualDesktop()
{
    return VirtualDesktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// One event at the pixel (x, y) of the desktop, mapped over it.
inline void SendAbsoluteMouse(const VirtualDesktop& desktop, int x, int y, DWORD flags)
{
    SendAbsoluteInput(AbsoluteInputCoordinate(x, desktop.left, desktop.width),
                      AbsoluteInputCoordinate(y, desktop.top, desktop.height), flags, 0);
}
