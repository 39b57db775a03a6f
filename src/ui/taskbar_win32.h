/*
 * The trace's progress on the control window's taskbar button, where the
 * system has a taskbar that shows progress (Windows 7 and later). On any
 * other system, or when anything fails, the button shows nothing more.
 */
#pragma once

#include <windows.h>

// Shows done of total on window's button (total > 0).
void ShowTaskbarProgress(HWND window, long long done, long long total);

// Takes the progress off window's button again.
void ClearTaskbarProgress(HWND window);

// Lets go of the taskbar (at exit).
void ReleaseTaskbar();
