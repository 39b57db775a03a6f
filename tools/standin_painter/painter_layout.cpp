/*
 * The stand-in painter's fixed layout, derived from its options only, so
 * that two runs with the same options put every pixel in the same place.
 */
#include "painter_layout.h"

#include <algorithm>
#include <cstdio>

#include "web_painter.h"

namespace standin {

namespace {

const int kEdge = 20;          // space round the contents
const int kBarTop = 16;
const int kBarHeight = 10;
const int kBarGap = 6;
const int kDragMarginRows = 6;
const int kDragMarginColumns = 4;
const int kSwatchGap = 14;
const int kSwatchWidth = 32;
const int kRowGap = 18;        // between the bars and the pictures
const int kPictureGap = 20;    // between the sample and the canvas, beside or below

Rect Offset(const Rect& r, int dx, int dy)
{
    return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void AppendRect(std::string& out, const char* key, const Rect& r)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s=%d,%d,%d,%d\n", key, r.left, r.top, r.right, r.bottom);
    out += line;
}

void AppendNumber(std::string& out, const char* key, int value)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s=%d\n", key, value);
    out += line;
}

// A page rectangle where the screen shows it, moved to the client's origin.
Rect OnScreen(const Rect& page, const PainterOptions& options, int dx, int dy)
{
    return Offset(ScreenRectOf(page, options.displayScale), dx, dy);
}

void AppendWebView(std::string& out, const PainterOptions& options)
{
    if (options.displayScale == 100 && options.zoom == 1)
        return;
    AppendNumber(out, "display_scale", options.displayScale);
    if (options.zoom == 1)
        return;
    AppendNumber(out, "zoom", options.zoom);
    char line[64];
    std::snprintf(line, sizeof line, "view=%d,%d\n", options.canvasWidth / 2, options.canvasHeight / 2);
    out += line;
}

}  // namespace

int PageOfScreen(int screen, int percent)
{
    return screen * 100 / percent;  // client points are never negative
}

int ScreenSideOf(int pageSide, int percent)
{
    return (pageSide * percent + 50) / 100;
}

Rect ScreenRectOf(const Rect& page, int percent)
{
    // The first s with s * 100 / P >= left, and the last with it < right + 1.
    auto first = [percent](int column) { return (column * percent + 99) / 100; };
    return Rect{first(page.left), first(page.top), first(page.right + 1) - 1, first(page.bottom + 1) - 1};
}

PainterLayout MakeLayout(const PainterOptions& options)
{
    if (options.web)
        return MakeWebLayout(options);
    PainterLayout layout;
    layout.alphaBar = layout.alphaPress = kNoRect;
    layout.chips[0] = layout.chips[1] = kNoRect;
    layout.paletteDragDark = layout.paletteDragLabel = kNoRect;
    const int barLeft = kEdge;
    const int barRight = barLeft + options.barWidth - 1;
    for (int channel = kRed; channel <= kBlue; ++channel) {
        const int top = kBarTop + channel * (kBarHeight + kBarGap);
        layout.bars[channel] = Rect{barLeft, top, barRight, top + kBarHeight - 1};
        layout.barPress[channel] =
            Rect{barLeft - kBarPressReach, top, barRight + kBarPressReach, top + kBarHeight - 1};
    }
    layout.paletteDrag = Rect{barLeft - kDragMarginColumns, kBarTop - kDragMarginRows,
                              barRight + kDragMarginColumns,
                              layout.bars[kBlue].bottom + kDragMarginRows};
    const int swatchLeft = layout.paletteDrag.right + kSwatchGap;
    layout.swatch = Rect{swatchLeft, kBarTop, swatchLeft + kSwatchWidth - 1, layout.bars[kBlue].bottom};

    const int picturesTop = layout.paletteDrag.bottom + kRowGap;
    layout.sample = Rect{kEdge, picturesTop, kEdge + options.sampleWidth - 1,
                         picturesTop + options.sampleHeight - 1};
    const int canvasLeft = options.canvasBelow ? kEdge : layout.sample.right + 1 + kPictureGap;
    const int canvasTop = options.canvasBelow ? layout.sample.bottom + 1 + kPictureGap : picturesTop;
    layout.canvas = Rect{canvasLeft, canvasTop, canvasLeft + options.canvasWidth - 1,
                         canvasTop + options.canvasHeight - 1};

    layout.clientWidth = std::max({layout.swatch.right, layout.sample.right, layout.canvas.right}) + 1 + kEdge;
    layout.clientHeight = std::max(layout.sample.bottom, layout.canvas.bottom) + 1 + kEdge;
    return layout;
}

std::string FormatGeometry(const PainterLayout& layout, const PainterOptions& options,
                           int clientScreenX, int clientScreenY, const Rect& windowRect)
{
    const int dx = clientScreenX;
    const int dy = clientScreenY;
    auto screen = [&](const Rect& r) { return OnScreen(r, options, dx, dy); };
    std::string out;
    AppendRect(out, "window", windowRect);
    AppendRect(out, "client",
               Rect{dx, dy, dx + ScreenSideOf(layout.clientWidth, options.displayScale) - 1,
                    dy + ScreenSideOf(layout.clientHeight, options.displayScale) - 1});
    AppendRect(out, "sample", screen(layout.sample));
    AppendRect(out, "canvas", screen(layout.canvas));
    AppendRect(out, "swatch", screen(layout.swatch));
    AppendRect(out, "red_bar", screen(layout.bars[kRed]));
    AppendRect(out, "green_bar", screen(layout.bars[kGreen]));
    AppendRect(out, "blue_bar", screen(layout.bars[kBlue]));
    AppendRect(out, "palette_drag", screen(layout.paletteDrag));
    AppendNumber(out, "bar_left", screen(layout.bars[kRed]).left);
    AppendNumber(out, "bar_width", WidthOf(screen(layout.bars[kRed])));
    AppendNumber(out, "paint_release", options.paintReleasePixel || options.web ? 1 : 0);
    if (options.web) {
        AppendRect(out, "alpha_bar", screen(layout.alphaBar));
        AppendRect(out, "red_hit", screen(layout.barPress[kRed]));
        AppendRect(out, "green_hit", screen(layout.barPress[kGreen]));
        AppendRect(out, "blue_hit", screen(layout.barPress[kBlue]));
        AppendRect(out, "black_chip", screen(layout.chips[0]));
        AppendRect(out, "white_chip", screen(layout.chips[1]));
        AppendRect(out, "palette_drag_dark", screen(layout.paletteDragDark));
        AppendRect(out, "palette_drag_label", screen(layout.paletteDragLabel));
        AppendWebView(out, options);
        out += "web=1\n";
    }
    out += "ready=1\n";
    return out;
}

}  // namespace standin
