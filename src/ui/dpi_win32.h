/*
 * The display scale the panel is laid out for, and the font its texts are
 * drawn in at that scale. The window's own DPI (its monitor's) comes from
 * GetDpiForWindow, and the frame at a DPI from AdjustWindowRectExForDpi;
 * both are newer than Windows 7, so they are looked up in user32 when the
 * program runs, and on a system without them the screen's LOGPIXELSY and
 * AdjustWindowRectEx stand in. The program imports neither.
 */
#pragma once

#include <windows.h>

#include "ui/panel_layout.h"

// The DPI of the monitor window is on.
int WindowDpi(HWND window);

// The DPI the system sized its stock font for: the one it had when the
// user signed in, whatever the monitors' scales are now. The screen's
// LOGPIXELSY gives it to a program aware of each monitor's DPI.
int SystemDpi();

// A font for the panel's texts in a window at windowDpi, which the caller
// owns: the stock font with its height scaled to windowDpi. Null where the
// stock font serves as it is (at the system DPI), and where the scaled
// font cannot be made; the texts then stay in the stock font.
HFONT MakePanelFont(int windowDpi);

// The panel layout at dpi, with the panel style's frames measured at 96
// DPI and at dpi.
PanelLayout PanelLayoutAt(int dpi);
