/*
 * The stand-in painter's behaviour: slider presses, drags and the picture
 * of its client area.
 */
#include "painter_model.h"

#include <algorithm>
#include <cstdlib>

#include "app/painter_contract.h"
#include "web_painter.h"

namespace standin {

namespace {

const Colour kBackground = 0x00E0E0E0u;
const Colour kFrame = 0x00606060u;

void Fill(std::vector<std::uint32_t>& pixels, int width, const Rect& r, Colour c)
{
    const std::uint32_t value = DibPixel(c);
    for (int y = r.top; y <= r.bottom; ++y)
        std::fill(pixels.begin() + (y * width + r.left), pixels.begin() + (y * width + r.right + 1),
                  value);
}

void Blit(std::vector<std::uint32_t>& pixels, int width, const Rect& r,
          const std::vector<Colour>& picture)
{
    const int pictureWidth = WidthOf(r);
    for (int y = 0; y < HeightOf(r); ++y)
        for (int x = 0; x < pictureWidth; ++x)
            pixels[(r.top + y) * width + r.left + x] = DibPixel(picture[y * pictureWidth + x]);
}

void PaintPixel(std::vector<Colour>& canvas, int width, int height, int x, int y, Colour c)
{
    if (x >= 0 && y >= 0 && x < width && y < height)
        canvas[y * width + x] = c;
}

}  // namespace

std::uint32_t DibPixel(Colour c)
{
    return static_cast<std::uint32_t>(RedOf(c)) << 16 | static_cast<std::uint32_t>(GreenOf(c)) << 8 |
           static_cast<std::uint32_t>(BlueOf(c));
}

Colour DibColour(std::uint32_t pixel)
{
    return MakeColour(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                      static_cast<int>(pixel & 0xFF));
}

int SliderValueAt(int offset, int barWidth)
{
    const int v = std::min(std::max(offset, 0), barWidth);
    return (v * 255 + barWidth / 2) / barWidth;
}

void ResetPainter(PainterState& state, const PainterOptions& options)
{
    state.options = options;
    state.layout = MakeLayout(options);
    state.channels[kRed] = state.channels[kGreen] = state.channels[kBlue] = 0;
    state.dragging = false;
    state.pressPoint = CanvasPoint{0, 0};
    state.pressColour = 0;
    state.pathEnd = CanvasPoint{0, 0};
    state.pathPainted = false;
    state.canvas.assign(static_cast<size_t>(options.canvasWidth) * options.canvasHeight,
                        kCanvasWhite);
    state.pressesTaken = 0;
    state.lastPressDropped = false;
    state.sliderDrag = -1;
    state.markShown = false;
    state.markX = state.markY = 0;
    state.smoothX = state.smoothY = 0;
}

int SeededDropPress(int seed)
{
    std::uint64_t z = static_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>(z % kSeededDropWindow) + 1;
}

bool DropsPress(const PainterOptions& options, long long press)
{
    return (options.dropEvery > 0 && press % options.dropEvery == 0) ||
           (options.dropSeed >= 0 && press == SeededDropPress(options.dropSeed));
}

Colour CurrentColour(const PainterState& state)
{
    return MakeColour(state.channels[kRed], state.channels[kGreen], state.channels[kBlue]);
}

bool PressAt(PainterState& state, int x, int y)
{
    state.lastPressDropped = DropsPress(state.options, ++state.pressesTaken);
    state.sliderDrag = -1;
    if (state.lastPressDropped) {
        state.dragging = false;
        return false;
    }
    const PainterLayout& layout = state.layout;
    if (state.options.web) {
        x = PageOfScreen(x, state.options.displayScale);
        y = PageOfScreen(y, state.options.displayScale);
    }
    if (Contains(layout.canvas, x, y)) {
        state.dragging = true;
        state.pressPoint = state.options.web ? WebCanvasPoint(state, PagePoint{x, y, 1})
                                             : CanvasPoint{x - layout.canvas.left, y - layout.canvas.top};
        state.pressColour = CurrentColour(state);
        state.pathEnd = state.pressPoint;
        state.pathPainted = false;
        state.smoothX = state.pressPoint.x;
        state.smoothY = state.pressPoint.y;
        return false;
    }
    if (state.options.web)
        return WebPressAt(state, x, y);
    for (int channel = kRed; channel <= kBlue; ++channel) {
        if (Contains(layout.barPress[channel], x, y)) {
            const int value = SliderValueAt(x - layout.bars[channel].left, state.options.barWidth);
            const bool changed = value != state.channels[channel];
            state.channels[channel] = value;
            return changed;
        }
    }
    return false;
}

bool PressDot(const PainterState& state, Stroke& dot)
{
    if (!state.options.web || !state.dragging)
        return false;
    dot = Stroke{state.pressPoint, state.pressPoint, state.pressColour, true};
    return true;
}

bool MoveAt(PainterState& state, int x, int y, Stroke& piece)
{
    if (state.options.web)
        return WebMoveAt(state, x, y, piece);
    const CanvasPoint to = CanvasPoint{x - state.layout.canvas.left, y - state.layout.canvas.top};
    if (!state.options.paintPath || !state.dragging ||
        (to.x == state.pathEnd.x && to.y == state.pathEnd.y))
        return false;
    piece = Stroke{state.pathEnd, to, state.pressColour, false};
    state.pathEnd = to;
    state.pathPainted = true;
    return true;
}

bool ReleaseAt(PainterState& state, int x, int y, Stroke& stroke)
{
    if (state.options.web)
        return WebReleaseAt(state, x, y, stroke);
    if (!state.dragging)
        return false;
    state.dragging = false;
    stroke.from = state.options.paintPath ? state.pathEnd : state.pressPoint;
    stroke.to = CanvasPoint{x - state.layout.canvas.left, y - state.layout.canvas.top};
    stroke.colour = state.pressColour;
    stroke.paintsRelease = state.options.paintReleasePixel;
    stroke.paintsPress = !(state.options.paintPath && state.pathPainted &&
                           stroke.from.x == stroke.to.x && stroke.from.y == stroke.to.y);
    return true;
}

void PaintStroke(std::vector<Colour>& canvas, int width, int height, const Stroke& stroke)
{
    // Bresenham over all octants; the release point is the last one visited.
    int x = stroke.from.x;
    int y = stroke.from.y;
    const int dx = std::abs(stroke.to.x - x);
    const int dy = -std::abs(stroke.to.y - y);
    const int stepX = x < stroke.to.x ? 1 : -1;
    const int stepY = y < stroke.to.y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        const bool atRelease = x == stroke.to.x && y == stroke.to.y;
        const bool atPress = x == stroke.from.x && y == stroke.from.y;
        const bool painted = atRelease ? stroke.paintsRelease || (atPress && stroke.paintsPress)
                                       : !atPress || stroke.paintsPress;
        if (painted)
            PaintPixel(canvas, width, height, x, y, stroke.colour);
        if (atRelease)
            return;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void RenderClient(const PainterState& state, const std::vector<Colour>& sample,
                  std::vector<std::uint32_t>& pixels)
{
    const PainterLayout& layout = state.layout;
    const int width = layout.clientWidth;
    const bool web = state.options.web;
    pixels.assign(static_cast<size_t>(width) * layout.clientHeight,
                  DibPixel(web ? kWebPage : kBackground));
    if (web) {
        DrawWebTools(state, pixels);
    } else {
        Fill(pixels, width, layout.bars[kRed], kRedBarColour);
        Fill(pixels, width, layout.bars[kGreen], kGreenBarColour);
        Fill(pixels, width, layout.bars[kBlue], kBlueBarColour);
        Fill(pixels, width, layout.swatch, CurrentColour(state));
    }
    Blit(pixels, width, layout.sample, sample);
    const Rect& c = layout.canvas;
    Fill(pixels, width, Rect{c.left - 1, c.top - 1, c.right + 1, c.bottom + 1}, kFrame);
    if (web && state.options.zoom > 1) {
        DrawZoomedCanvas(state, pixels);
    } else {
        Blit(pixels, width, c, state.canvas);
    }
    if (web) {
        ScaleToScreen(state, pixels);
        XorCursorMark(state, pixels);
    }
}

}  // namespace standin
