/*
 * The stop watch of the desktop seam (app/desktop.h) over Win32: a thread
 * of its own that holds the Esc hot key and takes the mouse's raw input for
 * as long as a trace runs. A hot key registered without a window, and raw
 * input for a window of the thread's own, both reach that thread at once,
 * also while the trace's thread is inside a stroke, and neither holds back
 * anybody's input.
 *
 * Raw input comes from devices and from injected input alike. On Windows
 * injected input has no device handle; Wine gives it the real mouse's, so
 * vellipa.exe also marks every event it sends (kOwnInputMark) and a marked
 * event is never a hand. Cursor placements make no raw input at all, but a
 * system may replay them as a device's moves while the cursor is not held
 * (Wine does): the trace weighs moves and presses apart (StopRequest).
 *
 * A low-level mouse hook would see the same, but under Wine it makes every
 * injected event wait for the hook's thread, and the program's button
 * events then land at the cursor's earlier point.
 */
#include <windows.h>

#include <atomic>

#include "app/absolute_input_win32.h"
#include "app/desktop.h"

#ifndef MOD_NOREPEAT
#define MOD_NOREPEAT 0x4000
#endif

namespace {

const int kEscapeHotKey = 1;
const char kWatchWindowClass[] = "Vellipa stop watch";
// How long the trace's thread waits for the watch thread to be ready and,
// at the end, to have given everything back; both take a few milliseconds.
const DWORD kWatchThreadWaitMs = 2000;

// Shared by the two threads: each field under `shared`. What the watch
// has seen so far, in the form the trace reads it.
CRITICAL_SECTION shared;
bool sharedReady = false;
StopRequest seen = {false, false, 0, false, 0};

// The watch thread and what it could take; on the trace's thread only,
// but for escapeTaken, which the watch thread sets before it is ready.
HANDLE watchThread = nullptr;
DWORD watchThreadId = 0;
std::atomic<bool> escapeTaken(false);

void RecordHandEvent(bool pressed)
{
    const std::uint32_t now = GetTickCount();
    EnterCriticalSection(&shared);
    if (pressed) {
        seen.handPressed = true;
        seen.lastPressTick = now;
    } else {
        seen.handMoved = true;
        seen.lastMoveTick = now;
    }
    LeaveCriticalSection(&shared);
}

void OnRawInput(HRAWINPUT handle)
{
    RAWINPUT input;
    UINT size = sizeof input;
    if (GetRawInputData(handle, RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1) ||
        input.header.dwType != RIM_TYPEMOUSE)
        return;
    const RAWMOUSE& mouse = input.data.mouse;
    if (input.header.hDevice == nullptr || mouse.ulExtraInformation == kOwnInputMark)
        return;
    if (mouse.usButtonFlags != 0)
        RecordHandEvent(true);
    else if (mouse.lLastX != 0 || mouse.lLastY != 0)
        RecordHandEvent(false);
}

LRESULT CALLBACK WatchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUT)
        OnRawInput(reinterpret_cast<HRAWINPUT>(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// A message-only window of the watch thread's own, registered for the
// mouse's raw input whichever window has the focus; null when it cannot be.
HWND StartRawInput()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WatchWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWatchWindowClass;
    RegisterClassA(&windowClass);  // fails harmlessly from the second watch on
    HWND window = CreateWindowExA(0, kWatchWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    if (window == nullptr)
        return nullptr;
    const RAWINPUTDEVICE mouse = {0x01, 0x02, RIDEV_INPUTSINK, window};  // generic desktop, mouse
    if (!RegisterRawInputDevices(&mouse, 1, sizeof mouse)) {
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

void StopRawInput(HWND window)
{
    if (window == nullptr)
        return;
    const RAWINPUTDEVICE mouse = {0x01, 0x02, RIDEV_REMOVE, nullptr};
    RegisterRawInputDevices(&mouse, 1, sizeof mouse);
    DestroyWindow(window);
}

DWORD WINAPI WatchForStop(LPVOID readyEvent)
{
    // A queue of its own before the trace's thread can post the end to it.
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    HWND rawInputWindow = StartRawInput();
    const bool escape = RegisterHotKey(nullptr, kEscapeHotKey, MOD_NOREPEAT, VK_ESCAPE) != FALSE;
    escapeTaken = escape;
    SetEvent(static_cast<HANDLE>(readyEvent));

    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_HOTKEY && message.wParam == kEscapeHotKey) {
            EnterCriticalSection(&shared);
            seen.escapePressed = true;
            LeaveCriticalSection(&shared);
        }
        DispatchMessageA(&message);
    }
    if (escape)
        UnregisterHotKey(nullptr, kEscapeHotKey);
    StopRawInput(rawInputWindow);
    return 0;
}

}  // namespace

bool BeginStopWatch()
{
    EndStopWatch();
    if (!sharedReady) {
        InitializeCriticalSection(&shared);
        sharedReady = true;
    }
    EnterCriticalSection(&shared);
    seen = StopRequest{false, false, 0, false, 0};
    LeaveCriticalSection(&shared);
    escapeTaken = false;

    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (ready == nullptr)
        return false;
    watchThread = CreateThread(nullptr, 0, WatchForStop, ready, 0, &watchThreadId);
    if (watchThread != nullptr)
        WaitForSingleObject(ready, kWatchThreadWaitMs);
    CloseHandle(ready);
    return escapeTaken;
}

StopRequest ReadStopRequest()
{
    if (watchThread == nullptr)
        return StopRequest{false, false, 0, false, 0};
    EnterCriticalSection(&shared);
    const StopRequest now = seen;
    LeaveCriticalSection(&shared);
    return now;
}

void EndStopWatch()
{
    if (watchThread == nullptr)
        return;
    PostThreadMessageA(watchThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(watchThread, kWatchThreadWaitMs);
    CloseHandle(watchThread);
    watchThread = nullptr;
}
