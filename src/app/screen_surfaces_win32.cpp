/*
 * The screen's side of the desktop seam over Win32 GDI: the screen's
 * measure, the four screen surfaces (desktop_win32.h) and every pixel
 * read. This file only
 * translates; which pixels a monitor shows is app/screen.h's.
 *
 * The display's context takes screen coordinates, negative ones included;
 * the memory surfaces hold the screen rectangle from its origin, so a
 * point (x, y) of theirs is (x - ScreenLeft, y - ScreenTop).
 */
#include "app/desktop.h"
#include "app/desktop_win32.h"
#include "app/screen.h"

HDC ScreenDC = nullptr;
HDC SnapshotDC = nullptr;
HDC SourceDC = nullptr;
HDC FrameDC = nullptr;

namespace {

// A screen-sized memory surface: its context, its bitmap and the bitmap it
// held when made, to be selected back before the two are deleted.
struct MemorySurface {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ kept;
};

struct ScreenSurfaces {
    HDC screen;
    MemorySurface snapshot;
    MemorySurface source;
    MemorySurface frame;
};

ScreenSurfaces surfaces = {};

struct MonitorList {
    PixelBlock areas[kMaxMonitors];
    int count;
};

BOOL CALLBACK ListMonitor(HMONITOR, HDC, LPRECT area, LPARAM listParam)
{
    MonitorList* list = reinterpret_cast<MonitorList*>(listParam);
    if (list->count < kMaxMonitors)
        list->areas[list->count++] = PixelBlock{area->left, area->top, area->right, area->bottom};
    return TRUE;
}

bool MakeSurface(HDC screen, MemorySurface& surface)
{
    surface.dc = CreateCompatibleDC(screen);
    surface.bitmap = CreateCompatibleBitmap(screen, ScreenWidth, ScreenHeight);
    surface.kept = surface.dc && surface.bitmap ? SelectObject(surface.dc, surface.bitmap) : nullptr;
    return surface.kept != nullptr;
}

void FreeSurface(MemorySurface& surface)
{
    if (surface.kept)
        SelectObject(surface.dc, surface.kept);
    if (surface.bitmap)
        DeleteObject(surface.bitmap);
    if (surface.dc)
        DeleteDC(surface.dc);
    surface = MemorySurface{};
}

void FreeSurfaces(ScreenSurfaces& set)
{
    FreeSurface(set.frame);
    FreeSurface(set.snapshot);
    FreeSurface(set.source);
    if (set.screen)
        DeleteDC(set.screen);
    set = ScreenSurfaces{};
}

// All four made for the screen as now measured, or none of them.
bool MakeSurfaces(ScreenSurfaces& set)
{
    set = ScreenSurfaces{};
    set.screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (set.screen && MakeSurface(set.screen, set.snapshot) && MakeSurface(set.screen, set.source) &&
        MakeSurface(set.screen, set.frame))
        return true;
    FreeSurfaces(set);
    return false;
}

void PublishSurfaces()
{
    ScreenDC = surfaces.screen;
    SnapshotDC = surfaces.snapshot.dc;
    SourceDC = surfaces.source.dc;
    FrameDC = surfaces.frame.dc;
}

}  // namespace

void MeasureScreen()
{
    SetScreen(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
              GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    MonitorList list = {};
    EnumDisplayMonitors(nullptr, nullptr, ListMonitor, reinterpret_cast<LPARAM>(&list));
    SetMonitors(list.areas, list.count);
}

bool CreateScreenSurfaces()
{
    const bool made = MakeSurfaces(surfaces);
    PublishSurfaces();
    return made;
}

bool RemakeScreenSurfaces(bool keepFrozenImages)
{
    ScreenSurfaces fresh;
    if (!MakeSurfaces(fresh))
        return false;
    // The layout is the old one: the old surfaces have the new ones' size.
    if (keepFrozenImages && surfaces.snapshot.dc) {
        BitBlt(fresh.snapshot.dc, 0, 0, ScreenWidth, ScreenHeight, surfaces.snapshot.dc, 0, 0, SRCCOPY);
        BitBlt(fresh.source.dc, 0, 0, ScreenWidth, ScreenHeight, surfaces.source.dc, 0, 0, SRCCOPY);
    }
    FreeSurfaces(surfaces);
    surfaces = fresh;
    PublishSurfaces();
    return true;
}

void ReleaseScreenSurfaces()
{
    FreeSurfaces(surfaces);
    PublishSurfaces();
}

Colour ReadScreenPixel(int x, int y)
{
    return IsShownByMonitor(x, y) ? GetPixel(ScreenDC, x, y) : kNoPixel;
}

void FreezeScreen(bool alsoSource)
{
    BitBlt(SnapshotDC, 0, 0, ScreenWidth, ScreenHeight, ScreenDC, ScreenLeft, ScreenTop, SRCCOPY);
    if (alsoSource)
        BitBlt(SourceDC, 0, 0, ScreenWidth, ScreenHeight, ScreenDC, ScreenLeft, ScreenTop,
               SRCCOPY);
}

Colour ReadSnapshotPixel(int x, int y)
{
    return IsShownByMonitor(x, y) ? GetPixel(SnapshotDC, x - ScreenLeft, y - ScreenTop) : kNoPixel;
}

Colour ReadSourcePixel(int x, int y)
{
    return IsShownByMonitor(x, y) ? GetPixel(SourceDC, x - ScreenLeft, y - ScreenTop) : kNoPixel;
}

// One BitBlt into a top-down 32-bit DIB section, whose memory then holds
// the pixels as 0x00RRGGBB; a COLORREF wants red in the low byte, so red
// and blue swap.
bool CopyDeviceBlock(HDC source, int left, int top, int width, int height, Colour* out,
                     size_t stride)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC copyDC = CreateCompatibleDC(source);
    if (!section || !copyDC || !bits) {
        if (section)
            DeleteObject(section);
        if (copyDC)
            DeleteDC(copyDC);
        return false;
    }
    HGDIOBJ kept = SelectObject(copyDC, section);
    const BOOL copied = BitBlt(copyDC, 0, 0, width, height, source, left, top, SRCCOPY);
    GdiFlush();
    if (copied) {
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        for (int row = 0; row < height; ++row) {
            Colour* line = out + static_cast<size_t>(row) * stride;
            const DWORD* from = pixels + static_cast<size_t>(row) * width;
            for (int column = 0; column < width; ++column) {
                const DWORD p = from[column];
                line[column] = ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
            }
        }
    }
    SelectObject(copyDC, kept);
    DeleteDC(copyDC);
    DeleteObject(section);
    return copied != FALSE;
}

// Only the part of the block that lies on the screen rectangle is copied,
// and of that only what a monitor shows is kept. `device` holds the screen
// rectangle from its own origin at (deviceLeft, deviceTop) in screen
// coordinates: the screen's origin for the memory surfaces, 0 for the
// display, which takes screen coordinates as they are.
static bool ReadScreenShapedBlock(HDC device, int deviceLeft, int deviceTop, int left, int top,
                                  int width, int height, Colour* out)
{
    if (width <= 0 || height <= 0)
        return true;
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i)
        out[i] = kNoPixel;
    const int clipLeft = left < ScreenLeft ? ScreenLeft : left;
    const int clipTop = top < ScreenTop ? ScreenTop : top;
    const int screenRight = ScreenLeft + ScreenWidth;
    const int screenBottom = ScreenTop + ScreenHeight;
    const int clipRight = left + width > screenRight ? screenRight : left + width;
    const int clipBottom = top + height > screenBottom ? screenBottom : top + height;
    if (clipLeft >= clipRight || clipTop >= clipBottom)
        return true;
    Colour* onScreen = out + static_cast<size_t>(clipTop - top) * width + (clipLeft - left);
    if (!CopyDeviceBlock(device, clipLeft - deviceLeft, clipTop - deviceTop, clipRight - clipLeft,
                         clipBottom - clipTop, onScreen, static_cast<size_t>(width)))
        return false;
    BlankUnshownPixels(clipLeft, clipTop, clipRight - clipLeft, clipBottom - clipTop, onScreen,
                       static_cast<size_t>(width));
    return true;
}

bool ReadSourceBlock(int left, int top, int width, int height, Colour* out)
{
    return ReadScreenShapedBlock(SourceDC, ScreenLeft, ScreenTop, left, top, width, height, out);
}

bool ReadScreenBlock(int left, int top, int width, int height, Colour* out)
{
    return ReadScreenShapedBlock(ScreenDC, 0, 0, left, top, width, height, out);
}
