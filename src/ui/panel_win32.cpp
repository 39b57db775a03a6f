/*
 * The panel: the twelve controls made on the window's creation, the paint of
 * its result lines, and the Start command up to its hand-over to the plan
 * and the trace. Every formatted line passes through the shared text buffer
 * and is drawn from it at once. The controls and lines stand where the
 * layout for the window's DPI puts them. At the system's DPI no font is
 * set anywhere, so all text is in the system's stock font as the system
 * sizes it; at any other DPI the controls are given, and the lines drawn
 * in, the panel's own font: the stock font scaled to the window's DPI,
 * made again whenever the DPI changes.
 */
#include "ui/panel_win32.h"

#include "app/shell_win32.h"
#include "app/text_buffer.h"
#include "app/texts.h"
#include "copy/trace_options.h"
#include "palette/palette.h"
#include "plan/colour_groups.h"
#include "plan/paint_order.h"
#include "trace/trace_driver.h"
#include "ui/control_ids.h"
#include "ui/dpi_win32.h"
#include "ui/panel_layout.h"
#include "ui/pick_rules.h"
#include "ui/start_rule.h"
#include "ui/status_lines.h"
#include "ui/wait_text.h"

namespace {

struct ControlSpec {
    int id;
    const char* className;
    const char* text;
    DWORD style;
    bool checked;  // a check box ticked at start-up
};

const DWORD kPushButton = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
const DWORD kCheckBox = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;

// In id order; the controls are made in this order. "色合わせ" starts
// ticked: the learning happens once per palette pick, before its first
// copy, and makes every copy as exact as the painter can show it.
const ControlSpec kControls[kControlCount] = {
    {ID_SOURCE_REGION, "BUTTON", kTextSourceRegionButton, kPushButton, false},
    {ID_DEST_POSITION, "BUTTON", kTextDestPositionButton, kPushButton, false},
    {ID_RGB_REGION, "BUTTON", kTextRgbRegionButton, kPushButton, false},
    {ID_START, "BUTTON", kTextStartButton, kPushButton | WS_DISABLED, false},
    {ID_TRANSPARENT_TOP_LEFT, "BUTTON", kTextTransparentTopLeft, kCheckBox, false},
    {ID_PAINTER_ADJUST, "BUTTON", kTextPainterAdjust, kCheckBox, false},
    {ID_SYNC_COLOUR_SWITCH, "BUTTON", kTextSyncColourSwitch, kCheckBox, false},
    {ID_SYNC_MOUSE_MOVE, "BUTTON", kTextSyncMouseMove, kCheckBox, false},
    {ID_SYNC_EVERY_PIXEL, "BUTTON", kTextSyncEveryPixel, kCheckBox, false},
    {ID_WAIT_EDIT, "EDIT", kTextWaitInitial, WS_CHILD | WS_VISIBLE | WS_BORDER, false},
    {ID_FINISH_CHECK, "BUTTON", kTextFinishCheck, kCheckBox, false},
    {ID_LEARN_COLOURS, "BUTTON", kTextLearnColours, kCheckBox, true},
};

HWND controls[kControlCount] = {};
PanelLayout layout = {};
HFONT font = nullptr;

// Gives every control next (null: the stock font) and deletes the font
// they had, which then nothing uses. The controls are not redrawn here:
// every caller moves them, or they are not shown.
void ReplaceFont(HFONT next)
{
    for (HWND control : controls)
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(next), FALSE);
    if (font)
        DeleteObject(font);
    font = next;
}

void DrawLine(HDC dc, PanelPoint at, const char* text, int length)
{
    TextOutA(dc, at.x, at.y, text, length);
}

int FlagOf(int id)
{
    return IsBoxChecked(id) ? 1 : 0;
}

}  // namespace

HWND PanelControl(int id)
{
    const int index = id - kFirstControlId;
    return index >= 0 && index < kControlCount ? controls[index] : nullptr;
}

const PanelLayout& CurrentPanelLayout()
{
    return layout;
}

void CreatePanelControls(HWND window)
{
    layout = PanelLayoutAt(WindowDpi(window));
    for (int i = 0; i < kControlCount; ++i) {
        const ControlSpec& c = kControls[i];
        const PixelBlock& at = layout.controls[i];
        controls[i] = CreateWindowExA(0, c.className, c.text, c.style, at.left, at.top,
                                      at.right - at.left, at.bottom - at.top, window,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                                      ModuleInstance, nullptr);
        if (c.checked)
            SendMessageA(controls[i], BM_SETCHECK, BST_CHECKED, 0);
    }
    // At the system DPI the controls are left with the font they are made
    // with, untouched.
    if (HFONT scaled = MakePanelFont(layout.dpi))
        ReplaceFont(scaled);
}

void SizePanelWindow(HWND window)
{
    SetWindowPos(window, nullptr, 0, 0, layout.outerWidth, layout.outerHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LayOutPanelAgain(int dpi)
{
    layout = PanelLayoutAt(dpi);
    ReplaceFont(MakePanelFont(dpi));
    for (int i = 0; i < kControlCount; ++i) {
        const PixelBlock& at = layout.controls[i];
        MoveWindow(controls[i], at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
    }
}

HFONT PanelTextFont()
{
    return font;
}

void ReleasePanelFont()
{
    ReplaceFont(nullptr);
}

void PaintPanel(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT panel = {layout.fill.left, layout.fill.top, layout.fill.right, layout.fill.bottom};
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &panel, face);
    DeleteObject(face);
    SetBkMode(dc, TRANSPARENT);
    // Without a font of its own the panel draws in the paint context's
    // default font, the stock one.
    HGDIOBJ keptFont = font ? SelectObject(dc, font) : nullptr;

    int length = FormatSourceLine();
    DrawLine(dc, layout.sourceLine, TextBuffer, length);
    length = FormatDestLine();
    DrawLine(dc, layout.destLine, TextBuffer, length);
    DrawLine(dc, layout.paletteMark, PaletteMark(), kPaletteMarkLength);
    length = FormatPaletteHint();
    DrawLine(dc, layout.paletteHint, TextBuffer, length);
    DrawLine(dc, layout.waitLabel, kTextWaitLabel, lstrlenA(kTextWaitLabel));
    length = FormatTraceLine(TraceIsLearning());
    DrawLine(dc, layout.traceLine, TextBuffer, length);
    length = FormatProgressLine();
    DrawLine(dc, layout.progressLine, TextBuffer, length);
    length = FormatTimeLeftLine();
    DrawLine(dc, layout.timeLeftLine, TextBuffer, length);
    if (keptFont)
        SelectObject(dc, keptFont);
    EndPaint(window, &paint);
}

static void InvalidateArea(HWND window, const PixelBlock& a)
{
    if (IsPickMode(TraceMode))
        return;  // the panel is repainted whole when the pick ends
    const RECT area = {a.left, a.top, a.right, a.bottom};
    InvalidateRect(window, &area, TRUE);
}

void InvalidateTraceLine(HWND window)
{
    InvalidateArea(window, layout.traceLineArea);
}

void InvalidateProgress(HWND window)
{
    InvalidateArea(window, layout.progressArea);
    InvalidateArea(window, layout.timeLeftArea);
}

bool IsBoxChecked(int id)
{
    return SendMessageA(PanelControl(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RunStartCommand()
{
    TraceOptions.syncOnColourSwitch = FlagOf(ID_SYNC_COLOUR_SWITCH);
    TraceOptions.syncOnMouseMove = FlagOf(ID_SYNC_MOUSE_MOVE);
    TraceOptions.painterAdjust = FlagOf(ID_PAINTER_ADJUST);
    TraceOptions.syncEveryPixel = FlagOf(ID_SYNC_EVERY_PIXEL);
    GetWindowTextA(PanelControl(ID_WAIT_EDIT), TextBuffer, kTextBufferSize);
    TraceOptions.syncWaitMs = ReadWaitText(TextBuffer);
    // The plan reads "左上色を透過" from the options record rather than from
    // the box, so it is taken here, just before the build.
    TraceOptions.transparentTopLeft = FlagOf(ID_TRANSPARENT_TOP_LEFT);
    TraceOptions.finishCheck = FlagOf(ID_FINISH_CHECK);
    TraceOptions.learnColours = FlagOf(ID_LEARN_COLOURS);
    // A copy the user stopped goes on from where it stopped when nothing it
    // is made of has changed since, and the user wants it so.
    if (CanContinueTrace()) {
        if (AskYesNo(kTextContinueQuestion, kTextContinueTitle)) {
            ContinueTrace();
            return;
        }
        ForgetStoppedTrace();
    }
#ifdef VELLIPA_LIST_ORDER  // bench/trace-bench's vellipa-list-order.exe paints the list's own order
    KeepListOrder = true;
#endif
    BuildColourGroups();
    OrderColourGroups(ColourGroupList);
    StartTrace();
}

void UpdateStartButton()
{
    EnableWindow(PanelControl(ID_START), StartConditionsHold() ? TRUE : FALSE);
}

void OnPainterAdjustCommand(HWND window)
{
    ClearSliderLines();
    UpdateStartButton();
    InvalidateRect(window, nullptr, TRUE);
}
