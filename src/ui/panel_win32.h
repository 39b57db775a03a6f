/*
 * The control window's panel face: its twelve child controls, its paint, the
 * Start command and the start button's rule. Shown while TraceMode is Idle
 * or Tracing.
 */
#pragma once

#include <windows.h>

#include "ui/panel_layout.h"

// The panel window's style: a caption with the close box, and a frame that
// cannot be sized.
const DWORD kPanelWindowStyle = WS_CAPTION | WS_SYSMENU;

// The handle of the panel control with this id (ID_SOURCE_REGION to
// ID_LEARN_COLOURS); null before the controls are made.
HWND PanelControl(int id);

// Makes the twelve controls as children of window, in id order, with the
// module instance, laid out for the window's DPI, "色合わせ" ticked; called
// once, on the window's create message.
void CreatePanelControls(HWND window);

// The layout the panel stands in now: that of its window's DPI.
const PanelLayout& CurrentPanelLayout();

// Gives the panel window the outer size of the current layout, keeping its
// place. The window is made at the 96-DPI size; its creator MUST call this
// before showing it.
void SizePanelWindow(HWND window);

// Lays the twelve controls out again for dpi (moved, resized, repainted, in
// the font for dpi). The window's own size is its caller's.
void LayOutPanelAgain(int dpi);

// The font the panel's texts are in now, given to the controls and
// selected for the lines it paints; null while the stock font serves.
HFONT PanelTextFont();

// Gives the controls back the stock font and deletes the panel's own; on
// the window's destroy message.
void ReleasePanelFont();

// Paints the panel: the button-face background over the layout's fill
// area, then the three result lines and the palette's hint, the wait box's
// label, the trace line and the progress.
void PaintPanel(HWND window);

// Has the trace line, or the progress beside "はじめ", repainted (after a
// trace has started or ended, or made progress); the overlay, when it is
// up, is left alone.
void InvalidateTraceLine(HWND window);
void InvalidateProgress(HWND window);

// True exactly when the check box answers BM_GETCHECK with BST_CHECKED.
bool IsBoxChecked(int id);

// "はじめ": reads the options from the controls; when the trace the user
// stopped can be continued, asks "続きから塗りますか？" and, for はい,
// continues it; otherwise builds the plan, orders it and hands it to the
// trace. Forgets why the last trace stopped (TraceStopCause). Repaints
// nothing and disables nothing.
void RunStartCommand();

// Enables or disables "はじめ" by the start rule, whatever its state was.
// Called only at the end of a pick with the left button and after the
// slider lines are cleared by "しぃペインター".
void UpdateStartButton();

// Every command of "しぃペインター", whatever its new state: the slider
// lines are cleared, the start button is updated (and so disabled) and the
// panel repaints its palette mark.
void OnPainterAdjustCommand(HWND window);
