/*
 * The panel at the display's scale, run in prefixes of 96, 144 and 192 DPI:
 * the window laid out for its DPI, every control's text fitting its control
 * in the font the control draws with, the status lines fitting the client
 * area, and a change of scale while the program runs, to each of the other
 * two DPIs and back: the window's size asked for first, then the layout
 * and the font for the new DPI. Wine gives every monitor the one DPI, so
 * the changes are sent by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "app/shell_win32.h"
#include "app/texts.h"
#include "ui/control_ids.h"
#include "ui/dpi_win32.h"
#include "ui/panel_layout.h"
#include "ui/panel_win32.h"
#include "ui_harness_win32.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

namespace {

HWND Control(int id) { return GetDlgItem(ControlWindow, id); }

// The DPI the rig made this run's prefix with.
int RigDpi()
{
    const char* dpi = std::getenv("VELLIPA_WINE_DPI");
    return dpi && *dpi ? std::atoi(dpi) : 96;
}

// The extent of text in the font control draws with: the one it was given,
// or the stock font that a control without one uses; for the panel's own
// window, the font the panel draws its lines in.
SIZE TextExtentIn(HWND window, const char* text)
{
    HDC dc = GetDC(window);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0));
    HGDIOBJ kept = window == ControlWindow
                       ? SelectPanelFont(dc)
                       : SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    SIZE extent = {0, 0};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
    SelectObject(dc, kept);
    ReleaseDC(window, dc);
    return extent;
}

RECT ClientRectOf(HWND control)
{
    RECT r = {0, 0, 0, 0};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, ControlWindow, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class PanelAtDisplayScale : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

TEST(PanelLayoutOnWindows, MulDivRoundedAgreesWithTheSystem)
{
    int differing = 0;
    for (int number = -500; number <= 500; number += 7)
        for (int dpi : {72, 96, 120, 144, 168, 192, 240})
            for (int denominator : {96, -96, 7, 2})
                differing += MulDivRounded(number, dpi, denominator) != MulDiv(number, dpi, denominator);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(MulDivRounded(1 << 30, 8, 2), MulDiv(1 << 30, 8, 2));
    EXPECT_EQ(MulDivRounded(3, 4, 0), MulDiv(3, 4, 0));
}

TEST_F(PanelAtDisplayScale, WindowIsLaidOutForItsDpi)
{
    const PanelLayout& layout = CurrentPanelLayout();
    ASSERT_EQ(layout.dpi, RigDpi()) << "the window's DPI is not the prefix's";
    RECT outer = {0, 0, 0, 0};
    GetWindowRect(ControlWindow, &outer);
    RECT client = {0, 0, 0, 0};
    GetClientRect(ControlWindow, &client);
    // The frame measured for the layout is the one the system drew.
    EXPECT_TRUE(outer.right - outer.left == layout.outerWidth &&
                outer.bottom - outer.top == layout.outerHeight && client.right == layout.clientWidth &&
                client.bottom == layout.clientHeight)
        << "outer " << outer.right - outer.left << " x " << outer.bottom - outer.top << ", client "
        << client.right << " x " << client.bottom;
    for (int i = 0; i < kControlCount; ++i) {
        const RECT r = ClientRectOf(Control(kFirstControlId + i));
        const PixelBlock& expected = layout.controls[i];
        EXPECT_TRUE(r.left == expected.left && r.top == expected.top && r.right == expected.right &&
                    r.bottom == expected.bottom)
            << kFirstControlId + i << ": " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    }
}

// A push button's text stands inside its raised edge and focus mark; a
// check box's beside the box glyph and a gap; the edit box's inside its
// border. The glyph and the edges are measured at the control's DPI.
void ExpectEveryControlsTextFits(int dpi)
{
    RECT client = {0, 0, 0, 0};
    GetClientRect(ControlWindow, &client);
    auto metric = [dpi](int index) { return GetSystemMetricsForDpi(index, static_cast<UINT>(dpi)); };
    const int edgeX = metric(SM_CXEDGE);
    const int edgeY = metric(SM_CYEDGE);
    for (int id = kFirstControlId; id < kFirstControlId + kControlCount; ++id) {
        HWND control = Control(id);
        char text[64] = "";
        GetWindowTextA(control, text, sizeof text);
        const SIZE extent = TextExtentIn(control, text);
        SIZE needed = {extent.cx + 2 * (edgeX + 1), extent.cy + 2 * (edgeY + 1)};
        if (id == ID_WAIT_EDIT)
            needed = SIZE{extent.cx + 2 * edgeX, extent.cy + 2 * edgeY};
        else if ((GetWindowLongA(control, GWL_STYLE) & 0xF) == BS_AUTOCHECKBOX)
            needed = SIZE{metric(SM_CXMENUCHECK) + 2 * edgeX + extent.cx,
                          std::max<LONG>(extent.cy, metric(SM_CYMENUCHECK))};
        const RECT r = ClientRectOf(control);
        EXPECT_TRUE(needed.cx <= r.right - r.left && needed.cy <= r.bottom - r.top &&
                    r.right <= client.right && r.bottom <= client.bottom)
            << dpi << " dpi, " << id << ": text " << extent.cx << " x " << extent.cy << " needs "
            << needed.cx << " x " << needed.cy << ", has " << r.right - r.left << " x "
            << r.bottom - r.top;
    }
}

// Every line fits the client area at 96 DPI with four-digit numbers, as
// every point on a screen of fewer than 10000 pixels gives: so it must at
// every scale. Each result line stays within the height of the pick button
// it reports on, and the wait label ends before the wait box.
void ExpectStatusLinesFit(int dpi)
{
    const PanelLayout& layout = CurrentPanelLayout();
    struct Line {
        const char* text;
        PanelPoint at;
        int besideControl;
    };
    const Line lines[] = {
        {"(   0,   0)-(   0,   0)    1x   1", layout.sourceLine, ID_SOURCE_REGION},
        {"(-999,8888)-(8888,-999) 8888x8888", layout.sourceLine, ID_SOURCE_REGION},
        {"(8888,-999)", layout.destLine, ID_DEST_POSITION},
        {kTextPaletteFound, layout.paletteMark, ID_RGB_REGION},
        {kTextPaletteNotFound, layout.paletteMark, ID_RGB_REGION},
        {kTextPaletteBarsTooShort, layout.paletteHint, ID_RGB_REGION},
        {kTextWaitLabel, layout.waitLabel, ID_WAIT_EDIT},
    };
    for (const Line& line : lines) {
        const SIZE extent = TextExtentIn(ControlWindow, line.text);
        const RECT beside = ClientRectOf(Control(line.besideControl));
        const int right = line.at.x + extent.cx;
        const int bottom = line.at.y + extent.cy;
        const bool fits = right <= layout.clientWidth && bottom <= layout.clientHeight &&
                          (line.besideControl == ID_WAIT_EDIT
                               ? right <= beside.left
                               : line.at.x >= beside.right && line.at.y >= beside.top &&
                                     bottom <= beside.bottom);
        EXPECT_TRUE(fits) << dpi << " dpi, line " << &line - lines << ": " << extent.cx << " x "
                          << extent.cy << " at " << line.at.x << "," << line.at.y << " of "
                          << layout.clientWidth << " x " << layout.clientHeight;
    }
    // The trace line and the progress stay inside the areas repainted for
    // them alone; a copy of two hours and more has three-digit minutes.
    char timeLeft[64];
    std::snprintf(timeLeft, sizeof timeLeft, kTextTimeLeftFormat, 120, 59);
    const struct {
        const char* text;
        PanelPoint at;
        const PixelBlock& area;
    } traceLines[] = {
        {kTextTraceStopsOnEscape, layout.traceLine, layout.traceLineArea},
        {kTextTraceStopsOnRightClick, layout.traceLine, layout.traceLineArea},
        {kTextLearningStopsOnEscape, layout.traceLine, layout.traceLineArea},
        {kTextLearningStopsOnRightClick, layout.traceLine, layout.traceLineArea},
        {kTextStoppedPainterMoved, layout.traceLine, layout.traceLineArea},
        {"100%", layout.progressLine, layout.progressArea},
        {timeLeft, layout.timeLeftLine, layout.timeLeftArea},
    };
    for (const auto& line : traceLines) {
        const SIZE extent = TextExtentIn(ControlWindow, line.text);
        EXPECT_TRUE(line.at.x + extent.cx <= line.area.right && line.at.y + extent.cy <= line.area.bottom)
            << dpi << " dpi, trace line " << &line - traceLines << ": " << extent.cx << " x " << extent.cy;
    }
}

TEST_F(PanelAtDisplayScale, EveryControlsTextFitsItsControl)
{
    ExpectEveryControlsTextFits(RigDpi());
}

TEST_F(PanelAtDisplayScale, StatusLinesFitTheClientArea)
{
    ExpectStatusLinesFit(RigDpi());
}

TEST_F(PanelAtDisplayScale, ScaleChangeLaysThePanelOutAgainInAFontForTheNewDpi)
{
    const int dpi = RigDpi();
    LOGFONTA stock = {};
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof stock, &stock);
    HFONT fontBefore = nullptr;
    for (int next : {dpi == 96 ? 144 : 96, dpi == 192 ? 144 : 192, dpi}) {
        const PanelLayout expected = PanelLayoutAt(next);
        // As the system does: it asks for the size at the new DPI, then
        // suggests a rectangle of that size.
        SIZE asked = {0, 0};
        EXPECT_TRUE(SendMessageA(ControlWindow, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(next),
                                 reinterpret_cast<LPARAM>(&asked)) &&
                    asked.cx == expected.outerWidth && asked.cy == expected.outerHeight)
            << next << " dpi: asked size " << asked.cx << " x " << asked.cy;
        RECT suggested = {kPanelLeft + 10, kPanelTop + 5, kPanelLeft + 10 + expected.outerWidth,
                          kPanelTop + 5 + expected.outerHeight};
        SendMessageA(ControlWindow, WM_DPICHANGED, MAKEWPARAM(next, next),
                     reinterpret_cast<LPARAM>(&suggested));
        PumpFor(30);
        EXPECT_EQ(CurrentPanelLayout().dpi, next);
        RECT outer = {0, 0, 0, 0};
        GetWindowRect(ControlWindow, &outer);
        EXPECT_TRUE(EqualRect(&outer, &suggested)) << next << " dpi: " << outer.left << ","
                                                   << outer.top << "-" << outer.right << ","
                                                   << outer.bottom;
        for (int i = 0; i < kControlCount; ++i) {
            const RECT r = ClientRectOf(Control(kFirstControlId + i));
            EXPECT_EQ(r.left, expected.controls[i].left) << next << " dpi, " << kFirstControlId + i;
            EXPECT_EQ(r.bottom, expected.controls[i].bottom) << next << " dpi, " << kFirstControlId + i;
        }
        // No font at the rig's DPI, the system's, whose stock font the
        // controls keep; elsewhere the stock font with its height scaled to
        // next, the same in every control.
        HFONT font = PanelTextFont();
        LOGFONTA scaled = {};
        EXPECT_TRUE(next == dpi ? font == nullptr
                                : GetObjectA(font, sizeof scaled, &scaled) != 0 &&
                                      scaled.lfHeight == MulDiv(stock.lfHeight, next, dpi))
            << next << " dpi: font " << font << ", height " << scaled.lfHeight;
        for (int id = kFirstControlId; id < kFirstControlId + kControlCount; ++id)
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(Control(id), WM_GETFONT, 0, 0)), font)
                << next << " dpi, " << id;
        if (fontBefore) {
            EXPECT_NE(GetObjectType(fontBefore), static_cast<DWORD>(OBJ_FONT))
                << next << " dpi: the font of the DPI before is not deleted";
        }
        fontBefore = font;
        ExpectEveryControlsTextFits(next);
        ExpectStatusLinesFit(next);
        ExpectPanelLine(kTextWaitLabel, static_cast<int>(std::strlen(kTextWaitLabel)),
                        expected.waitLabel.x, expected.waitLabel.y,
                        expected.controls[ID_WAIT_EDIT - kFirstControlId].left);
    }
}

}  // namespace
