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

// One event at the pixel (x, y), mapped over the virtual desktop as the
// system measures it at this moment: what the test driver and the
// benchmark's sender send as a user's hand. (vellipa.exe maps over the
// screen it measured, app/screen.h, which follows display changes.)
inline void SendAbsoluteMouse(int x, int y, DWORD flags)
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    SendAbsoluteInput(AbsoluteInputCoordinate(x, left, GetSystemMetrics(SM_CXVIRTUALSCREEN)),
                      AbsoluteInputCoordinate(y, top, GetSystemMetrics(SM_CYVIRTUALSCREEN)), flags, 0);
}
