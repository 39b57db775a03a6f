/*
 * The control window's overlay face: while TraceMode is a pick mode the
 * window covers the whole screen without border or caption and shows the
 * frozen screen with a crosshair or a rubber band and a coordinate label at
 * the cursor. One left-button gesture sets the area; the right button
 * cancels, also during a trace.
 */
#pragma once

#include <windows.h>

#include "copy/trace_mode.h"
#include "ui/pick_rules.h"

// A pick button's command, in any mode (a running trace is abandoned,
// EndTrace):
// sets TraceMode to pickMode, clears the drag anchor, hides the system
// cursor, enters the overlay, takes the crosshair at the cursor as its
// marks and invalidates it whole with erasing. pickMode MUST be
// PickSource, PickDestination or PickPalette.
void BeginPick(Mode pickMode);

// Freezes the screen (into the source surface too in PickSource), hides the
// ten buttons and check boxes, saves the panel's position and turns the
// control window into a full-screen popup. TraceMode MUST already be the
// new pick mode.
void EnterPickMode();

// Gives the control window back its caption style, the saved position and
// the panel's outer size at its current DPI, shows the ten controls again
// and has every window on the desktop repainted.
void LeavePickMode();

// Paints the overlay's update region: the frozen screen with the shown
// marks, composed on the frame surface and copied to the window in one
// block.
void PaintPickFrame(HWND window);

// The marks for the cursor, with the label measured on surface.
PickMarks MeasurePickMarks(HDC surface, ScreenPoint cursor);

// Draws the marks onto surface, which holds the frozen image there: the
// crosshair or the rubber band with inverted pixels, and the label. Uses
// the shared text buffer.
void DrawPickMarks(HDC surface, const PickMarks& marks);

// Ends a pick without setting anything, the panel back where it was (a
// display change cancels the pick under way). Nothing when no pick runs.
void CancelPick();

// The four mouse messages; each reads the cursor itself and returns 0. A
// move in a pick mode invalidates only the pixels its marks change.
LRESULT OnMouseMove(HWND window);
LRESULT OnLeftButtonDown();
LRESULT OnLeftButtonUp();
LRESULT OnRightButtonDown();
