/*
 * The stop watch of the desktop seam (app/desktop.h) over Win32, for as
 * long as a trace runs: the Esc hot key, held by a thread of its own, to
 * which a hot key registered without a window is posted at once, also
 * while the trace's thread is inside a stroke; and the mouse's raw input,
 * taken by a message-only window of the trace's thread, which every read
 * of the watch looks at. Neither holds back anybody's input.
 *
 * Raw input comes from devices and from injected input alike. On Windows
 * injected input has no device handle; Wine gives it the real mouse's, so
 * vellipa.exe also marks every event it sends (kOwnInputMark) and a marked
 * event is never a hand. Cursor placements make no raw input on Windows,
 * but Wine reports some of them as a device's moves: while the cursor is
 * held, its own warps, and otherwise another program's late replays of
 * them. The cursor after such a move stands on a point the program placed
 * it at, so a move is a hand's only when the cursor, read as the move
 * comes, stands elsewhere; the placements are recorded on the trace's
 * thread (app/cursor_placement.h), which makes that test when it reads.
 * A move the trace has already covered with a placement of its own is
 * missed; a hand that has taken the mouse makes many.
 */
#include <windows.h>

#include <atomic>

#include "app/absolute_input_win32.h"
#include "app/cursor_placement.h"
#include "app/desktop.h"

#ifndef MOD_NOREPEAT
#define MOD_NOREPEAT 0x4000
#endif

namespace {

const int kEscapeHotKey = 1;
const char kRawInputWindowClass[] = "Vellipa stop watch";
// How long the trace's thread waits for the Esc thread to be ready and, at
// the end, to have given Esc back; both take a few milliseconds.
const DWORD kEscapeThreadWaitMs = 2000;

// The Esc thread: on the trace's thread but for the two flags it sets.
HANDLE escapeThread = nullptr;
DWORD escapeThreadId = 0;
std::atomic<bool> escapeTaken(false);
std::atomic<bool> escapeSeen(false);

// On the trace's thread: the raw input window and the hand it has seen.
HWND rawInputWindow = nullptr;
StopRequest handSeen = {false, false, 0, false, 0};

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
    const std::uint32_t now = GetTickCount();
    if (mouse.usButtonFlags != 0) {
        handSeen.handPressed = true;
        handSeen.lastPressTick = now;
        return;
    }
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    if ((mouse.lLastX == 0 && mouse.lLastY == 0) || WasPlacedRecently(ScreenPoint{cursor.x, cursor.y}, now))
        return;
    handSeen.handMoved = true;
    handSeen.lastMoveTick = now;
}

LRESULT CALLBACK RawInputWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUT)
        OnRawInput(reinterpret_cast<HRAWINPUT>(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// A message-only window of the calling thread, registered for the mouse's
// raw input whichever window has the focus; null when it cannot be.
HWND StartRawInput()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RawInputWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kRawInputWindowClass;
    RegisterClassA(&windowClass);  // fails harmlessly from the second watch on
    HWND window = CreateWindowExA(0, kRawInputWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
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

void StopRawInput()
{
    if (rawInputWindow == nullptr)
        return;
    const RAWINPUTDEVICE mouse = {0x01, 0x02, RIDEV_REMOVE, nullptr};
    RegisterRawInputDevices(&mouse, 1, sizeof mouse);
    DestroyWindow(rawInputWindow);
    rawInputWindow = nullptr;
}

// Takes the raw input waiting for the window, and only that: no message
// sent to the program is dispatched from inside a stroke.
void TakeRawInput()
{
    MSG message;
    while (PeekMessageA(&message, rawInputWindow, WM_INPUT, WM_INPUT, PM_REMOVE | PM_QS_INPUT))
        DispatchMessageA(&message);
}

DWORD WINAPI HoldEscape(LPVOID readyEvent)
{
    // A queue of its own before the trace's thread can post the end to it.
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    const bool escape = RegisterHotKey(nullptr, kEscapeHotKey, MOD_NOREPEAT, VK_ESCAPE) != FALSE;
    escapeTaken = escape;
    SetEvent(static_cast<HANDLE>(readyEvent));
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        if (message.message == WM_HOTKEY && message.wParam == kEscapeHotKey)
            escapeSeen = true;
    if (escape)
        UnregisterHotKey(nullptr, kEscapeHotKey);
    return 0;
}

void StartEscapeThread()
{
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (ready == nullptr)
        return;
    escapeThread = CreateThread(nullptr, 0, HoldEscape, ready, 0, &escapeThreadId);
    if (escapeThread != nullptr)
        WaitForSingleObject(ready, kEscapeThreadWaitMs);
    CloseHandle(ready);
}

}  // namespace

bool BeginStopWatch()
{
    EndStopWatch();
    handSeen = StopRequest{false, false, 0, false, 0};
    escapeTaken = false;
    escapeSeen = false;
    rawInputWindow = StartRawInput();
    StartEscapeThread();
    return escapeTaken;
}

StopRequest ReadStopRequest()
{
    if (rawInputWindow == nullptr && escapeThread == nullptr)
        return StopRequest{false, false, 0, false, 0};
    if (rawInputWindow != nullptr)
        TakeRawInput();
    StopRequest request = handSeen;
    request.escapePressed = escapeSeen;
    return request;
}

void EndStopWatch()
{
    StopRawInput();
    if (escapeThread == nullptr)
        return;
    PostThreadMessageA(escapeThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(escapeThread, kEscapeThreadWaitMs);
    CloseHandle(escapeThread);
    escapeThread = nullptr;
}
