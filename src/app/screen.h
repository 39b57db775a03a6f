/*
 * The screen: the rectangle that bounds every monitor of the desktop (the
 * virtual screen), and the monitors themselves, measured at start-up and
 * again whenever the display changes. The frozen surfaces hold exactly this
 * rectangle and the overlay covers it. Its origin (ScreenLeft, ScreenTop)
 * is the primary monitor's top-left corner unless a monitor lies left of
 * or above the primary; it is then negative. With one monitor it is that
 * monitor, from (0, 0).
 *
 * Monitors of different sizes leave parts of the rectangle that no monitor
 * shows: there is no pixel there to read, and no input may go there.
 *
 * Written only where the screen is measured, at start-up and after a
 * display change (and by a test's simulated desktop): SetScreen, then
 * SetMonitors when the system lists its monitors.
 *
 * The program's own mouse input is mapped over this rectangle
 * (ScreenInputPoint), so that it follows every new measure.
 */
#pragma once

#include <cstddef>

#include "app/desktop.h"

extern int ScreenLeft;
extern int ScreenTop;
extern int ScreenWidth;
extern int ScreenHeight;

// More monitors than this are not kept; the screen rectangle still bounds
// them all, and a point shown only by one of those left out counts as
// shown by no monitor.
const int kMaxMonitors = 16;

extern int MonitorCount;
extern PixelBlock Monitors[kMaxMonitors];

// The screen rectangle, width x height from (left, top), with no monitor
// list: the whole rectangle then counts as one monitor.
void SetScreen(int left, int top, int width, int height);

// The monitors, as the system lists them: the first count of areas, of
// which only the first kMaxMonitors are kept. With a count of 0 the whole
// screen rectangle counts as one monitor, as after SetScreen.
void SetMonitors(const PixelBlock* areas, int count);

// True when a monitor shows the pixel (x, y): it lies in one of the
// listed monitors or, with none listed, in the screen rectangle.
bool IsShownByMonitor(int x, int y);

// The columns of row y from first to last (first <= last) that monitors
// show, as from..to: the first and the last such column. Columns between
// them that no monitor shows (a gap between two monitors on that row) lie
// inside from..to. False when no column of it is shown.
bool ShownSpanOfRow(int y, int first, int last, int& from, int& to);

// The pixel a monitor shows that lies nearest to (x, y): the point itself
// when a monitor shows it, else the nearest point of the nearest monitor
// (of the screen rectangle when no monitors are listed), as a system puts
// a cursor set there. A point as near to two monitors goes to the one
// listed first. (x, y) itself for an empty screen.
ScreenPoint NearestShownPoint(int x, int y);

// The pixel of row y nearest to (x, y) on the monitor that shows
// (fromX, y): for a point reached along a row from a pixel of the screen,
// such as a slider click from its bar's first column, which must stay on
// that bar's monitor even where another monitor's corner lies nearer.
// NearestShownPoint(x, y) when no monitor shows (fromX, y).
ScreenPoint NearestPointAlongRow(int fromX, int x, int y);

// The screen as measured: its rectangle and the monitors kept, to tell a
// display change that moved them from one that did not (a change of colour
// depth, say).
struct ScreenLayout {
    int left;
    int top;
    int width;
    int height;
    int monitorCount;
    PixelBlock monitors[kMaxMonitors];
};

ScreenLayout CurrentScreenLayout();
bool operator==(const ScreenLayout& a, const ScreenLayout& b);

// The normalised absolute coordinates (0..65535 each) of the pixel (x, y)
// for a mouse event over the whole screen, as the screen is measured now
// (AbsoluteInputCoordinate over the screen rectangle).
ScreenPoint ScreenInputPoint(int x, int y);

// The monitor that shows (x, y), or the whole screen rectangle when no
// monitors are listed or none of them shows the point.
PixelBlock MonitorAt(int x, int y);

// Sets every pixel of a block read from the screen that no monitor shows
// to kNoPixel: the block's top-left pixel is (left, top), it is width
// pixels wide and its rows lie stride colours apart in pixels.
void BlankUnshownPixels(int left, int top, int width, int height, Colour* pixels,
                        std::size_t stride);
