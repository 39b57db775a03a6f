/*
 * What a change of the display does to the program, decided in one place.
 * A change is announced by the system (WM_DISPLAYCHANGE), or, where the
 * system does not announce every change (Wine over X sends nothing for a
 * mode set outside it), found by the message loop measuring the display
 * every kDisplayCheckMs. The Win32 side (FollowDisplay, ui/window_win32.h)
 * measures the screen, calls FollowDisplayChange, and then does what it
 * returns: makes the screen's surfaces anew, keeping the frozen images
 * when the layout stayed as it was, and cancels a pick under way.
 */
#pragma once

#include <cstdint>

#include "app/screen.h"

// How often the message loop measures the display.
const std::uint32_t kDisplayCheckMs = 2000;

// True when kDisplayCheckMs have passed since it last said so: time to
// measure the display again.
bool DisplayCheckDue();

enum class DisplayChange {
    None,         // measured unannounced, and nothing had moved: nothing to do
    SameLayout,   // announced, the layout as it was (the colour depth, say)
    LayoutMoved,  // a new size, a monitor added, taken away or moved
};

// After the screen was measured again (app/screen.h), its layout before
// given, and whether the system announced a change. A change stops a
// running trace as the user's stop does (its points may no longer be
// where they were) and moves the panel's saved position onto a monitor.
// When the layout moved, the three picks and a trace the user stopped are
// forgotten too: the windows they were made on may have moved with the
// layout, and a click at an old point could land on anything.
DisplayChange FollowDisplayChange(const ScreenLayout& before, bool announced);
