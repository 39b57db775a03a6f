/*
 * The overlay: entry into a pick mode, the frames drawn while it lasts, the
 * four mouse messages and the return to the panel. There is no second
 * window; the control window itself changes style and size. Every point
 * comes from the cursor position when the message is handled, never from
 * the message, so every point is in screen coordinates; and from the
 * system's own report (ReadSystemCursorPosition), not the filtered one,
 * which takes a point the trace placed the cursor at lately for a late
 * echo: a pick made just after a trace, on the painter's canvas or
 * sliders, must not be mistaken for one. While the overlay
 * is up the window covers the screen rectangle without a frame, its client
 * origin at the screen's origin (ScreenLeft, ScreenTop), so that its client
 * coordinates are those of the frozen surfaces; the marks are drawn in
 * screen coordinates through a viewport origin.
 *
 * A mouse move invalidates only the pixels the marks change (pick_rules.h);
 * the paint composes the invalidated pixels on the frame surface, the
 * frozen image with the marks over it, and copies them to the window, so
 * that the window never shows a frame half drawn.
 */
#include "ui/overlay_win32.h"

#include "app/desktop.h"
#include "app/desktop_win32.h"
#include "app/screen.h"
#include "app/shell_win32.h"
#include "app/text_buffer.h"
#include "trace/trace_driver.h"
#include "ui/control_ids.h"
#include "ui/panel_win32.h"
#include "ui/pick_rules.h"

namespace {

const LONG kPanelStyle = static_cast<LONG>(kPanelWindowStyle);
const LONG kOverlayStyle = static_cast<LONG>(WS_POPUP);

// Every control but the wait box, which stays live over the frozen image.
void ShowPickHiddenControls(int showCommand)
{
    for (int id = kFirstControlId; id < kFirstControlId + kControlCount; ++id)
        if (id != ID_WAIT_EDIT)
            ShowWindow(PanelControl(id), showCommand);
}

// The common end of a pick (and of a trace cancelled by the right button).
void ReturnToIdle()
{
    TraceMode = Mode::Idle;
    ShowCursor(TRUE);
    LeavePickMode();
}

void DrawLine(HDC surface, int x0, int y0, int x1, int y1)
{
    MoveToEx(surface, x0, y0, nullptr);
    LineTo(surface, x1, y1);
}

void DrawCrosshair(HDC surface, ScreenPoint at)
{
    DrawLine(surface, at.x - kCrosshairArm, at.y, at.x + kCrosshairArm, at.y);
    DrawLine(surface, at.x, at.y - kCrosshairArm, at.x, at.y + kCrosshairArm);
}

// The closed outline; each corner is drawn once, as the start of a line.
void DrawBand(HDC surface, const ScreenRect& band)
{
    MoveToEx(surface, band.left, band.top, nullptr);
    LineTo(surface, band.right, band.top);
    LineTo(surface, band.right, band.bottom);
    LineTo(surface, band.left, band.bottom);
    LineTo(surface, band.left, band.top);
}

// Records the marks for the cursor as the shown ones and invalidates the
// pixels that differ from the frame before, without erasing.
void MoveMarksTo(HWND window, ScreenPoint cursor)
{
    PixelBlock changed[kMaxChangedBlocks];
    const int count = ShowMarks(MeasurePickMarks(FrameDC, cursor), changed);
    for (int i = 0; i < count; ++i) {
        const RECT block = {changed[i].left - ScreenLeft, changed[i].top - ScreenTop,
                            changed[i].right - ScreenLeft, changed[i].bottom - ScreenTop};
        InvalidateRect(window, &block, FALSE);
    }
}

// The frozen image and the shown marks on the frame surface, within the
// update region when there is one (otherwise within bounds), in client
// coordinates, which are the surface's own.
void ComposeFrame(HRGN update, const RECT& bounds)
{
    SelectClipRgn(FrameDC, update);
    BitBlt(FrameDC, bounds.left, bounds.top, bounds.right - bounds.left,
           bounds.bottom - bounds.top, SnapshotDC, bounds.left, bounds.top, SRCCOPY);
    SetViewportOrgEx(FrameDC, -ScreenLeft, -ScreenTop, nullptr);
    DrawPickMarks(FrameDC, ShownMarks);
    SetViewportOrgEx(FrameDC, 0, 0, nullptr);
    SelectClipRgn(FrameDC, nullptr);
}

}  // namespace

void BeginPick(Mode pickMode)
{
    EndTrace(TraceEnd::Abandoned);
    TraceMode = pickMode;
    DragAnchorSet = 0;
    ShowCursor(FALSE);
    EnterPickMode();
    ShownMarks.kind = MarkKind::None;
    MoveMarksTo(ControlWindow, ReadSystemCursorPosition());
    InvalidateRect(ControlWindow, nullptr, TRUE);
}

void EnterPickMode()
{
    // Taken while the panel is still on screen: the frozen image shows it.
    FreezeScreen(TraceMode == Mode::PickSource);
    ShowPickHiddenControls(SW_HIDE);
    RECT outer = {0, 0, 0, 0};
    GetWindowRect(ControlWindow, &outer);
    SavedPanelPosition = ScreenPoint{outer.left, outer.top};
    SetWindowLongA(ControlWindow, GWL_STYLE, kOverlayStyle);
    SetWindowPos(ControlWindow, HWND_TOP, ScreenLeft, ScreenTop, ScreenWidth, ScreenHeight,
                 SWP_SHOWWINDOW);
}

void LeavePickMode()
{
    SetWindowLongA(ControlWindow, GWL_STYLE, kPanelStyle);
    const PanelLayout& panel = CurrentPanelLayout();
    SetWindowPos(ControlWindow, HWND_TOP, SavedPanelPosition.x, SavedPanelPosition.y,
                 panel.outerWidth, panel.outerHeight, SWP_SHOWWINDOW);
    ShowPickHiddenControls(SW_SHOW);
    // Whatever the full-screen window covered is redrawn at once.
    InvalidateRect(nullptr, nullptr, TRUE);
}

void PaintPickFrame(HWND window)
{
    // The update region is read before BeginPaint empties it. Without a
    // region to read it into, the paint composes the whole bounding
    // rectangle of the update: slower, never wrong.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    if (update && GetUpdateRgn(window, update, FALSE) == ERROR) {
        DeleteObject(update);
        update = nullptr;
    }
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window, &paint);
    const RECT& bounds = paint.rcPaint;
    ComposeFrame(update, bounds);
    // The paint's surface is clipped to the update region: only the
    // composed pixels reach the window, all in this one copy.
    BitBlt(target, bounds.left, bounds.top, bounds.right - bounds.left,
           bounds.bottom - bounds.top, FrameDC, bounds.left, bounds.top, SRCCOPY);
    EndPaint(window, &paint);
    if (update)
        DeleteObject(update);
}

PickMarks MeasurePickMarks(HDC surface, ScreenPoint cursor)
{
    PickMarks marks = MarksAt(cursor);
    const int length = FormatMarksLabel(marks);
    SIZE extent = {0, 0};
    GetTextExtentPoint32A(surface, TextBuffer, length, &extent);
    PlacePickLabel(marks, extent.cx, extent.cy);
    return marks;
}

void DrawPickMarks(HDC surface, const PickMarks& marks)
{
    if (marks.kind == MarkKind::None)
        return;
    // R2_NOT inverts every pixel a line covers, so the marks show on any
    // background; the pen's colour does not show. A stock pen: drawing a
    // frame allocates nothing.
    SetROP2(surface, R2_NOT);
    HGDIOBJ keptPen = SelectObject(surface, GetStockObject(WHITE_PEN));
    if (marks.kind == MarkKind::Crosshair)
        DrawCrosshair(surface, marks.cursor);
    else
        DrawBand(surface, marks.band);
    SelectObject(surface, keptPen);
    SetROP2(surface, R2_COPYPEN);

    // The surface's own defaults: black text in an opaque white box, which
    // the label's leading and trailing blanks pad.
    const int length = FormatMarksLabel(marks);
    TextOutA(surface, marks.label.left, marks.label.top, TextBuffer, length);
}

void CancelPick()
{
    if (IsPickMode(TraceMode))
        ReturnToIdle();
}

LRESULT OnMouseMove(HWND window)
{
    if (IsPickMode(TraceMode))
        MoveMarksTo(window, ReadSystemCursorPosition());
    return 0;
}

LRESULT OnLeftButtonDown()
{
    if (TraceMode == Mode::PickDestination) {
        // The destination is taken on the press; the release that follows
        // arrives in Idle and is ignored.
        ApplyDestinationPress(ReadSystemCursorPosition());
        UpdateStartButton();
        ReturnToIdle();
    } else if (TraceMode == Mode::PickSource || TraceMode == Mode::PickPalette) {
        RecordDragPress(ReadSystemCursorPosition());
    }
    return 0;
}

LRESULT OnLeftButtonUp()
{
    if (!IsPickMode(TraceMode))
        return 0;
    ApplyDragRelease(ReadSystemCursorPosition(), IsBoxChecked(ID_PAINTER_ADJUST));
    UpdateStartButton();
    ReturnToIdle();
    return 0;
}

LRESULT OnRightButtonDown()
{
    EndTrace(TraceEnd::Stopped);  // a trace so stopped can be continued
    if (TraceMode != Mode::Idle)
        ReturnToIdle();
    return 0;
}
