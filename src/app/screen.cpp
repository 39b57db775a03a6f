/*
 * The screen rectangle and the monitors as last measured, the test of
 * which pixels a monitor shows, and the mapping of the program's mouse
 * input over the rectangle.
 */
#include "app/screen.h"

#include <algorithm>

#include "app/cursor_placement.h"

int ScreenLeft = 0;
int ScreenTop = 0;
int ScreenWidth = 0;
int ScreenHeight = 0;

int MonitorCount = 0;
PixelBlock Monitors[kMaxMonitors] = {};

namespace {

bool Contains(const PixelBlock& area, int x, int y)
{
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

PixelBlock WholeScreen()
{
    return PixelBlock{ScreenLeft, ScreenTop, ScreenLeft + ScreenWidth, ScreenTop + ScreenHeight};
}

// The areas that show pixels: the listed monitors, or with none listed the
// whole screen, kept in `whole`. Returns how many there are.
int ShowingAreas(const PixelBlock*& areas, PixelBlock& whole)
{
    whole = WholeScreen();
    areas = MonitorCount > 0 ? Monitors : &whole;
    return MonitorCount > 0 ? MonitorCount : 1;
}

}  // namespace

void SetScreen(int left, int top, int width, int height)
{
    ScreenLeft = left;
    ScreenTop = top;
    ScreenWidth = width;
    ScreenHeight = height;
    MonitorCount = 0;
}

void SetMonitors(const PixelBlock* areas, int count)
{
    MonitorCount = 0;
    for (int i = 0; i < count && i < kMaxMonitors; ++i)
        Monitors[MonitorCount++] = areas[i];
}

bool IsShownByMonitor(int x, int y)
{
    const PixelBlock* areas = nullptr;
    PixelBlock whole;
    const int count = ShowingAreas(areas, whole);
    for (int i = 0; i < count; ++i)
        if (Contains(areas[i], x, y))
            return true;
    return false;
}

bool ShownSpanOfRow(int y, int first, int last, int& from, int& to)
{
    const PixelBlock* areas = nullptr;
    PixelBlock whole;
    const int count = ShowingAreas(areas, whole);
    bool shown = false;
    for (int i = 0; i < count; ++i) {
        const int left = std::max(first, areas[i].left);
        const int right = std::min(last, areas[i].right - 1);
        if (y < areas[i].top || y >= areas[i].bottom || left > right)
            continue;
        from = shown ? std::min(from, left) : left;
        to = shown ? std::max(to, right) : right;
        shown = true;
    }
    return shown;
}

ScreenPoint NearestShownPoint(int x, int y)
{
    const PixelBlock* areas = nullptr;
    PixelBlock whole;
    const int count = ShowingAreas(areas, whole);
    ScreenPoint nearest = {x, y};
    long long nearestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const PixelBlock& m = areas[i];
        if (m.left >= m.right || m.top >= m.bottom)
            continue;
        const ScreenPoint at = {std::max(m.left, std::min(x, m.right - 1)),
                                std::max(m.top, std::min(y, m.bottom - 1))};
        const long long dx = static_cast<long long>(at.x) - x;
        const long long dy = static_cast<long long>(at.y) - y;
        if (nearestDistance < 0 || dx * dx + dy * dy < nearestDistance) {
            nearest = at;
            nearestDistance = dx * dx + dy * dy;
        }
    }
    return nearest;
}

ScreenPoint NearestPointAlongRow(int fromX, int x, int y)
{
    if (!IsShownByMonitor(fromX, y))
        return NearestShownPoint(x, y);
    const PixelBlock monitor = MonitorAt(fromX, y);
    return ScreenPoint{std::max(monitor.left, std::min(x, monitor.right - 1)), y};
}

ScreenLayout CurrentScreenLayout()
{
    ScreenLayout layout = {ScreenLeft, ScreenTop, ScreenWidth, ScreenHeight, MonitorCount, {}};
    for (int i = 0; i < MonitorCount; ++i)
        layout.monitors[i] = Monitors[i];
    return layout;
}

bool operator==(const ScreenLayout& a, const ScreenLayout& b)
{
    if (a.left != b.left || a.top != b.top || a.width != b.width || a.height != b.height ||
        a.monitorCount != b.monitorCount)
        return false;
    for (int i = 0; i < a.monitorCount; ++i)
        if (a.monitors[i] != b.monitors[i])
            return false;
    return true;
}

ScreenPoint ScreenInputPoint(int x, int y)
{
    return ScreenPoint{static_cast<int>(AbsoluteInputCoordinate(x, ScreenLeft, ScreenWidth)),
                       static_cast<int>(AbsoluteInputCoordinate(y, ScreenTop, ScreenHeight))};
}

PixelBlock MonitorAt(int x, int y)
{
    for (int i = 0; i < MonitorCount; ++i)
        if (Contains(Monitors[i], x, y))
            return Monitors[i];
    return WholeScreen();
}

void BlankUnshownPixels(int left, int top, int width, int height, Colour* pixels,
                        std::size_t stride)
{
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (!IsShownByMonitor(left + column, top + row))
                pixels[static_cast<std::size_t>(row) * stride + column] = kNoPixel;
}
