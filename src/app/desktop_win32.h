/*
 * The Win32 side of the desktop seam: the screen's measure and the screen
 * surfaces (app/screen_surfaces_win32.cpp), made at start-up, made again
 * after a display change and released after the message loop.
 * ScreenDC is the live display; SnapshotDC and SourceDC are screen-sized
 * memory copies of it, the first shown by the overlay and read by the
 * slider detection, the second read by the plan; FrameDC is a screen-sized
 * memory surface on which the overlay composes what it repaints.
 * CopyDeviceBlock reads any of them in one block.
 */
#pragma once

#include <windows.h>

#include <cstddef>

#include "app/desktop.h"

extern HDC ScreenDC;
extern HDC SnapshotDC;
extern HDC SourceDC;
extern HDC FrameDC;

// Measures the screen (app/screen.h): the virtual screen's rectangle from
// the system metrics and the monitors the system lists.
void MeasureScreen();

// Makes ScreenDC, then SnapshotDC, SourceDC and FrameDC, each with a bitmap
// of ScreenWidth x ScreenHeight compatible with the display. Returns false,
// having released whatever it made, when any of them could not be made:
// without them nothing true can be copied or shown.
bool CreateScreenSurfaces();

// After a display change, the screen measured again: makes all four anew
// for the new measure and then releases the old ones. keepFrozenImages
// (the screen's layout did not change) copies the frozen snapshot and
// source into the new surfaces. Returns false, the old surfaces kept as
// they were, when the new ones could not be made.
bool RemakeScreenSurfaces(bool keepFrozenImages);

// Selects the kept bitmaps back, deletes the bitmaps, then the memory
// contexts, then ScreenDC.
void ReleaseScreenSurfaces();

// Copies the width x height pixels of source from (left, top) into out as
// COLORREF values, row after row, each row stride colours after the one
// before. Returns false when the copy could not be made.
bool CopyDeviceBlock(HDC source, int left, int top, int width, int height, Colour* out,
                     std::size_t stride);

// Has a crash let the cursor go (LetCursorGo) before the system reports
// it: a crash during a trace must not leave the user's cursor held. The
// program's start-up MUST call it.
void LetCursorGoOnCrash();
