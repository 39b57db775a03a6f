/*
 * The window's DPI and the panel frame's size at a DPI, from the newest
 * functions the system has, and the panel's font scaled to a DPI.
 */
#include "ui/dpi_win32.h"

#include "ui/panel_win32.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// A function of user32 by name, or null where this system lacks it.
template <typename Function>
Function User32Function(const char* name)
{
    HMODULE user32 = GetModuleHandleA("user32.dll");
    FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
    // Through the generic function pointer type, which converts to any other.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

// Without AdjustWindowRectExForDpi the frame comes at the system's own
// DPI, whatever dpi asks.
PixelBlock PanelFrameAt(int dpi)
{
    static const auto adjustForDpi =
        User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT outer = {0, 0, 0, 0};
    if (adjustForDpi)
        adjustForDpi(&outer, kPanelWindowStyle, FALSE, 0, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&outer, kPanelWindowStyle, FALSE, 0);
    return PixelBlock{outer.left, outer.top, outer.right, outer.bottom};
}

}  // namespace

int WindowDpi(HWND window)
{
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    const int dpi = getDpiForWindow ? static_cast<int>(getDpiForWindow(window)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

int SystemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kBaseDpi;
}

HFONT MakePanelFont(int windowDpi)
{
    LOGFONTA font = {};
    if (!GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font))
        return nullptr;
    font.lfHeight = PanelFontHeight(font.lfHeight, windowDpi, SystemDpi());
    if (font.lfHeight == 0)
        return nullptr;
    // The rest of the stock LOGFONT stays, its width too. The stock face is
    // a bitmap face, which the system scales by whole multiples; given a
    // width of 0 or a scaled one, Wine draws its double-byte characters
    // much wider or squeezed, while with the stock width it draws the face
    // exactly as it does as the stock font of a system at windowDpi.
    return CreateFontIndirectA(&font);
}

PanelLayout PanelLayoutAt(int dpi)
{
    return LayOutPanel(dpi, PanelFrameAt(kBaseDpi), PanelFrameAt(dpi));
}
