/*
 * The benchmarks' control window (see bench_window_win32.h).
 */
#include "bench_window_win32.h"

#include "app/shell_win32.h"
#include "app/texts.h"
#include "ui/panel_layout.h"
#include "ui/panel_win32.h"

bool StartBenchControlWindow(WNDPROC procedure)
{
    ModuleInstance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ModuleInstance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = kTextWindowClass;
    RegisterClassExA(&windowClass);
    ControlWindow = CreateWindowExA(0, kTextWindowClass, kTextWindowTitle, kPanelWindowStyle, 0, 0,
                                    kPanelOuterWidthAtBase, kPanelOuterHeightAtBase, nullptr, nullptr,
                                    ModuleInstance, nullptr);
    if (!ControlWindow)
        return false;
    SizePanelWindow(ControlWindow);
    ShowWindow(ControlWindow, SW_SHOWNORMAL);
    UpdateWindow(ControlWindow);
    return true;
}

void PumpBenchMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
