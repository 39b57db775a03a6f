/*
 * The web kind's input rules (see web_painter.h): slider presses and drags
 * in steps of five, the colour chips, the pen that paints as the pointer
 * moves, and the cursor mark that follows the pointer over the canvas.
 */
#include "web_painter.h"

#include <algorithm>

namespace standin {

namespace {

const int kChipValues[2] = {0, 255};

bool SetChannel(PainterState& state, int channel, int value)
{
    const bool changed = state.channels[channel] != value;
    state.channels[channel] = value;
    return changed;
}

CanvasPoint ToCanvas(const PainterState& state, int x, int y)
{
    return CanvasPoint{x - state.layout.canvas.left, y - state.layout.canvas.top};
}

void FollowPointer(PainterState& state, int x, int y)
{
    state.markShown = Contains(state.layout.canvas, x, y);
    state.markX = x;
    state.markY = y;
}

// A move with a slider's press held: the channel follows the pointer's
// column while it stays within the hit area's columns.
void DragSlider(PainterState& state, int x)
{
    const int channel = state.sliderDrag;
    const Rect& hit = state.layout.barPress[channel];
    if (x >= hit.left && x <= hit.right)
        state.channels[channel] = WebSliderValueAt(x - state.layout.bars[channel].left);
}

}  // namespace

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
    const CanvasPoint to = ToCanvas(state, x, y);
    if (!state.dragging || (to.x == state.pathEnd.x && to.y == state.pathEnd.y))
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
