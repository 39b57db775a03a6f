/*
 * The web kind's input rules (see web_painter.h): slider presses and drags
 * in steps of five, the colour chips, the pen that paints as the pointer
 * moves, and the cursor mark that follows the pointer over the canvas;
 * the zoom's and the display scale's mapping from screen to canvas, and the
 * stabiliser.
 */
#include "web_painter.h"

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

const int kChipValues[2] = {0, 255};

bool SetChannel(PainterState& state, int channel, int value)
{
    const bool changed = state.channels[channel] != value;
    state.channels[channel] = value;
    return changed;
}

// Rounds towards minus infinity, also for points left of the canvas.
int FloorDivide(long long numerator, long long denominator)
{
    const long long quotient = numerator / denominator;
    return static_cast<int>(quotient * denominator > numerator ? quotient - 1 : quotient);
}

// floor((x - first) / Z + view - side / (2 Z)) for x = at / per, kept
// exact in whole numbers.
int ZoomedCoordinate(int at, int per, int first, int side, int zoom)
{
    if (zoom == 1)
        return FloorDivide(at - static_cast<long long>(first) * per, per);
    const long long view = side / 2;
    return FloorDivide(2LL * (at - static_cast<long long>(first) * per) + per * (2 * view * zoom - side),
                       2LL * zoom * per);
}

// A client (screen) point as a page fraction, for the pen's moves.
PagePoint FractionalPage(const PainterState& state, int x, int y)
{
    return PagePoint{x * 100, y * 100, state.options.displayScale};
}

CanvasPoint ToCanvas(const PainterState& state, int x, int y)
{
    return WebCanvasPoint(state, FractionalPage(state, x, y));
}

// The mark sits at the screen point; it shows over the canvas box's page pixels.
void FollowPointer(PainterState& state, int x, int y)
{
    const int percent = state.options.displayScale;
    state.markShown = Contains(state.layout.canvas, PageOfScreen(x, percent), PageOfScreen(y, percent));
    state.markX = x;
    state.markY = y;
}

double StabiliserWeight(const PainterOptions& options)
{
    const double k = options.stabilise / 100.0;
    return options.zoom > 1 ? k * 0.8 : k;
}

// The point the pen goes to instead of p: s = (1 - k) p + k s'.
CanvasPoint Stabilised(PainterState& state, const CanvasPoint& p)
{
    const double k = StabiliserWeight(state.options);
    if (k == 0)
        return p;
    state.smoothX = (1 - k) * p.x + k * state.smoothX;
    state.smoothY = (1 - k) * p.y + k * state.smoothY;
    return CanvasPoint{static_cast<int>(std::floor(state.smoothX + 0.5)),
                       static_cast<int>(std::floor(state.smoothY + 0.5))};
}

// A move with a slider's press held: the channel follows the pointer's
// column while it stays within the hit area's columns.
void DragSlider(PainterState& state, int screenX)
{
    const int x = PageOfScreen(screenX, state.options.displayScale);
    const int channel = state.sliderDrag;
    const Rect& hit = state.layout.barPress[channel];
    if (x >= hit.left && x <= hit.right)
        state.channels[channel] = WebSliderValueAt(x - state.layout.bars[channel].left);
}

}  // namespace

CanvasPoint WebCanvasPoint(const PainterState& state, const PagePoint& at)
{
    const PainterOptions& o = state.options;
    const Rect& box = state.layout.canvas;
    return CanvasPoint{ZoomedCoordinate(at.x, at.per, box.left, o.canvasWidth, o.zoom),
                       ZoomedCoordinate(at.y, at.per, box.top, o.canvasHeight, o.zoom)};
}

int WebSliderValueAt(int column)
{
    return std::min(std::max(5 * (column + 1), 0), 255);
}

bool WebPressAt(PainterState& state, int x, int y)
{
    state.dragging = false;
    const PainterLayout& layout = state.layout;
    for (int channel = kRed; channel <= kBlue; ++channel) {
        if (Contains(layout.barPress[channel], x, y)) {
            state.sliderDrag = channel;
            return SetChannel(state, channel, WebSliderValueAt(x - layout.bars[channel].left));
        }
    }
    for (int chip = 0; chip < 2; ++chip) {
        if (Contains(layout.chips[chip], x, y)) {
            bool changed = false;
            for (int channel = kRed; channel <= kBlue; ++channel)
                changed = SetChannel(state, channel, kChipValues[chip]) || changed;
            return changed;
        }
    }
    return false;
}

bool WebMoveAt(PainterState& state, int x, int y, Stroke& piece)
{
    FollowPointer(state, x, y);
    if (state.sliderDrag >= 0) {
        DragSlider(state, x);
        return false;
    }
    if (!state.dragging)
        return false;
    const CanvasPoint to = Stabilised(state, ToCanvas(state, x, y));
    if (to.x == state.pathEnd.x && to.y == state.pathEnd.y)
        return false;
    // Drawn from the new point back to the last one: Bresenham's pixels
    // depend on the direction.
    piece = Stroke{to, state.pathEnd, state.pressColour, true};
    state.pathEnd = to;
    state.pathPainted = true;
    return true;
}

bool WebReleaseAt(PainterState& state, int x, int y, Stroke& stroke)
{
    state.sliderDrag = -1;
    state.markShown = false;
    if (!state.dragging)
        return false;
    state.dragging = false;
    // The drag ends here, for the log, and paints nothing more.
    const CanvasPoint at = ToCanvas(state, x, y);
    stroke = Stroke{at, at, state.pressColour, false, false};
    return true;
}

}  // namespace standin
