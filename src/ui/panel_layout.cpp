/*
 * The panel's layout at any DPI, scaled from its one table at 96 DPI, and
 * the size of the font its texts are drawn in.
 */
#include "ui/panel_layout.h"

#include <algorithm>
#include <cstdint>

namespace {

struct ControlBox {
    int x;
    int y;
    int width;
    int height;
};

// The panel at 96 DPI, in client pixels, in id order.
// The check boxes stand 20 pixels apart, so each is 20 high (centred where
// a 24-high box at 2 pixels less would centre its text): taller boxes would
// overlap their neighbours. Their column begins below "RGB領域...", so that
// the line beside the palette mark can run on to the right edge.
const ControlBox kControlsAtBase[kControlCount] = {
    {16, 4, 128, 24},    // ID_SOURCE_REGION
    {16, 32, 128, 24},   // ID_DEST_POSITION
    {16, 60, 128, 24},   // ID_RGB_REGION
    {16, 152, 128, 24},  // ID_START
    {240, 124, 128, 20}, // ID_TRANSPARENT_TOP_LEFT
    {240, 144, 180, 20}, // ID_PAINTER_ADJUST
    {240, 164, 180, 20}, // ID_SYNC_COLOUR_SWITCH
    {240, 184, 200, 20}, // ID_SYNC_MOUSE_MOVE
    {240, 204, 200, 20}, // ID_SYNC_EVERY_PIXEL
    {176, 104, 32, 24},  // ID_WAIT_EDIT
    {240, 84, 128, 20},  // ID_FINISH_CHECK: the two that make the colours exact head the column
    {240, 104, 128, 20}, // ID_LEARN_COLOURS
};

const PanelPoint kSourceLineAtBase = {160, 6};
const PanelPoint kDestLineAtBase = {160, 34};
const PanelPoint kPaletteMarkAtBase = {160, 62};
// A gap after the mark even where it is drawn 16 pixels wide.
const PanelPoint kPaletteHintAtBase = {184, 62};
const PanelPoint kWaitLabelAtBase = {16, 105};
const PanelPoint kTraceLineAtBase = {16, 132};
const PixelBlock kTraceLineAreaAtBase = {0, 128, 240, 152};
const PanelPoint kProgressLineAtBase = {150, 155};
const PixelBlock kProgressAreaAtBase = {144, 152, 240, 176};
const PanelPoint kTimeLeftLineAtBase = {16, 177};
const PixelBlock kTimeLeftAreaAtBase = {0, 176, 240, 195};

PixelBlock ScaleRect(const PixelBlock& r, int dpi)
{
    return PixelBlock{ScaleToDpi(r.left, dpi), ScaleToDpi(r.top, dpi), ScaleToDpi(r.right, dpi),
                     ScaleToDpi(r.bottom, dpi)};
}

PanelPoint ScalePoint(PanelPoint p, int dpi)
{
    return PanelPoint{ScaleToDpi(p.x, dpi), ScaleToDpi(p.y, dpi)};
}

}  // namespace

int MulDivRounded(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const int64_t half = divisor / 2;
    const int64_t result = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    if (result > INT32_MAX || result < -INT32_MAX)
        return -1;
    return static_cast<int>(result);
}

int ScaleToDpi(int value, int dpi)
{
    return MulDivRounded(value, dpi, kBaseDpi);
}

PanelLayout LayOutPanel(int dpi, const PixelBlock& frameAtBase, const PixelBlock& frameAtDpi)
{
    PanelLayout layout = {};
    layout.dpi = dpi;
    const int baseClientWidth = kPanelOuterWidthAtBase - (frameAtBase.right - frameAtBase.left);
    const int baseClientHeight = kPanelOuterHeightAtBase - (frameAtBase.bottom - frameAtBase.top);
    layout.clientWidth = ScaleToDpi(baseClientWidth, dpi);
    layout.clientHeight = ScaleToDpi(baseClientHeight, dpi);
    layout.outerWidth = layout.clientWidth + (frameAtDpi.right - frameAtDpi.left);
    layout.outerHeight = layout.clientHeight + (frameAtDpi.bottom - frameAtDpi.top);
    for (int i = 0; i < kControlCount; ++i) {
        const ControlBox& c = kControlsAtBase[i];
        const int left = ScaleToDpi(c.x, dpi);
        const int top = ScaleToDpi(c.y, dpi);
        // Edges are scaled, not sizes, so that neighbours that touch at 96
        // DPI still touch. A box reaching past the client area's right edge
        // is cut there: beyond it nothing shows and nothing can be clicked.
        const int right = std::min(ScaleToDpi(c.x + c.width, dpi), layout.clientWidth);
        const int bottom = ScaleToDpi(c.y + c.height, dpi);
        layout.controls[i] = PixelBlock{left, top, right, bottom};
    }
    layout.sourceLine = ScalePoint(kSourceLineAtBase, dpi);
    layout.destLine = ScalePoint(kDestLineAtBase, dpi);
    layout.paletteMark = ScalePoint(kPaletteMarkAtBase, dpi);
    layout.paletteHint = ScalePoint(kPaletteHintAtBase, dpi);
    layout.waitLabel = ScalePoint(kWaitLabelAtBase, dpi);
    layout.traceLine = ScalePoint(kTraceLineAtBase, dpi);
    layout.traceLineArea = ScaleRect(kTraceLineAreaAtBase, dpi);
    layout.progressLine = ScalePoint(kProgressLineAtBase, dpi);
    layout.progressArea = ScaleRect(kProgressAreaAtBase, dpi);
    layout.timeLeftLine = ScalePoint(kTimeLeftLineAtBase, dpi);
    layout.timeLeftArea = ScaleRect(kTimeLeftAreaAtBase, dpi);
    layout.fill = PixelBlock{0, 0, layout.outerWidth, layout.outerHeight};
    return layout;
}

int PanelFontHeight(int stockHeight, int windowDpi, int systemDpi)
{
    if (windowDpi == systemDpi || systemDpi <= 0)
        return 0;
    return MulDivRounded(stockHeight, windowDpi, systemDpi);
}
