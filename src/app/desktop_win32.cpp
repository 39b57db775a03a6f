/*
 * The desktop seam over Win32 USER and KERNEL, less the screen's pixels
 * (app/screen_surfaces_win32.cpp): the cursor, the left button, the
 * cursor's hold, the clock, the windows under a point and the two boxes.
 * This file only translates: every decision about what to move, press or
 * hold is made by the portable logic.
 */
#include "app/desktop_win32.h"

#include <string>

#include "app/absolute_input_win32.h"
#include "app/cursor_placement.h"
#include "app/desktop.h"
#include "app/screen.h"
#include "app/shell_win32.h"
#include "ui/window_win32.h"

void SetCursorPosition(int x, int y)
{
    SetCursorPos(x, y);
    RecordPlacedCursor(ScreenPoint{x, y}, GetTickCount());
}

ScreenPoint ReadSystemCursorPosition()
{
    POINT at = {0, 0};
    GetCursorPos(&at);
    return ScreenPoint{at.x, at.y};
}

ScreenPoint ReadCursorPosition()
{
    return TakeCursorReport(ReadSystemCursorPosition(), GetTickCount());
}

// The button event carries its own absolute position, the point where the
// program last put the cursor (see app/cursor_placement.h): a bare one is
// taken wherever the system believes the cursor is, which under Wine lags.
// The position is mapped over the screen as last measured (app/screen.h),
// which a display change measures again.
static void InjectLeftButton(DWORD buttonFlag)
{
    ScreenPoint at = LastPlacedCursor();
    if (!CursorWasPlaced()) {
        POINT reported = {0, 0};
        GetCursorPos(&reported);
        at = ScreenPoint{reported.x, reported.y};
    }
    const ScreenPoint normalised = ScreenInputPoint(at.x, at.y);
    SendAbsoluteInput(normalised.x, normalised.y, buttonFlag, kOwnInputMark);
}

void PressLeftButton()
{
    InjectLeftButton(MOUSEEVENTF_LEFTDOWN);
}

void ReleaseLeftButton()
{
    InjectLeftButton(MOUSEEVENTF_LEFTUP);
}

// The hold this program set (as ClipCursor takes it: right and bottom
// exclusive), while it holds the cursor.
static bool cursorHeld = false;
static RECT heldClip = {0, 0, 0, 0};

void HoldCursorWithin(int left, int top, int right, int bottom)
{
    const RECT wanted = {left, top, right + 1, bottom + 1};
    RECT now = {0, 0, 0, 0};
    if (cursorHeld && EqualRect(&heldClip, &wanted) && GetClipCursor(&now) && EqualRect(&now, &wanted))
        return;
    ClipCursor(&wanted);
    cursorHeld = true;
    heldClip = wanted;
}

void LetCursorGo()
{
    if (!cursorHeld)
        return;
    cursorHeld = false;
    RECT now = {0, 0, 0, 0};
    if (GetClipCursor(&now) && EqualRect(&now, &heldClip))
        ClipCursor(nullptr);
}

// The system's own report of the crash follows.
static LONG WINAPI LetCursorGoBeforeCrashReport(EXCEPTION_POINTERS*)
{
    LetCursorGo();
    return EXCEPTION_CONTINUE_SEARCH;
}

void LetCursorGoOnCrash()
{
    SetUnhandledExceptionFilter(LetCursorGoBeforeCrashReport);
}

std::uint32_t ReadTickCount()
{
    return GetTickCount();
}

void SleepMilliseconds(std::uint32_t milliseconds)
{
    Sleep(milliseconds);
}

std::uintptr_t TopLevelWindowAt(int x, int y)
{
    const POINT at = {x, y};
    HWND window = WindowFromPoint(at);
    return reinterpret_cast<std::uintptr_t>(window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr);
}

bool AskYesNo(const char* text, const char* title)
{
    return MessageBoxA(ControlWindow, text, title, MB_YESNO | MB_DEFBUTTON1) == IDYES;
}

// The copy is done: the panel and the taskbar stop showing its progress
// and how to stop it before the box comes up beside them. The panel's
// paint formats its lines in the shared text buffer, which may hold the
// box's text: that is kept first.
void ShowCompletionBox(const char* text, const char* title)
{
    const std::string keptText(text);
    const std::string keptTitle(title);
    FollowTraceMode();
    UpdateWindow(ControlWindow);
    MessageBoxA(ControlWindow, keptText.c_str(), keptTitle.c_str(), MB_TOPMOST);
}
