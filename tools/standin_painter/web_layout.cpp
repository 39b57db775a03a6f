/*
 * Where the web kind's parts lie in its client area (see web_painter.h):
 * fixed places for the tools, the canvas right of them and the sample
 * under everything, so that the canvas and sample sizes move nothing else.
 */
#include "web_painter.h"

#include <algorithm>

namespace standin {

namespace {

const int kEdge = 20;
// The boxes' first column: the label drag reaches 128 columns left of it.
const int kBoxLeft = 150;
const int kBoxTop = 30;
const int kChipSide = 12;
const int kChipPitch = 18;
const int kRowsAboveChips = 7;   // from the alpha box's ring
const int kCanvasGap = 20;       // from the hit areas to the canvas frame
const int kSampleGap = 20;

// The palette drags' columns, from the boxes' first column. The plain one
// encloses the hit areas; the dark one's three-quarter column is box column
// 47, left + (3 * (64 + 2)) / 4; the label one's is box column 5, where the
// label's letter has full ink on its middle row.
const int kPlainDragLeft = -8, kPlainDragRight = 56;
const int kDarkDragLeft = -2, kDarkDragRight = 64;
const int kLabelDragLeft = -128, kLabelDragRight = 50;
// Their rows, from the red box's top row: one row of room outside the red
// and blue rings, the middle row (top + bottom) >> 1 on the green box's
// row 6, a label row, and the alpha box's ring left out.
const int kDragTop = -2;
const int kDragBottom = 2 * kWebBoxPitch + kWebBoxHeight + 1;

Rect Box(int index)
{
    const int top = kBoxTop + index * kWebBoxPitch;
    return Rect{kBoxLeft, top, kBoxLeft + kWebBoxWidth - 1, top + kWebBoxHeight - 1};
}

Rect HitArea(const Rect& box)
{
    return Rect{box.left + kWebHitFirstColumn, box.top, box.left + kWebHitLastColumn, box.bottom};
}

Rect DragRect(int left, int right)
{
    return Rect{kBoxLeft + left, kBoxTop + kDragTop, kBoxLeft + right, kBoxTop + kDragBottom};
}

Rect Square(int left, int top)
{
    return Rect{left, top, left + kChipSide - 1, top + kChipSide - 1};
}

}  // namespace

PainterLayout MakeWebLayout(const PainterOptions& options)
{
    PainterLayout layout;
    for (int channel = kRed; channel <= kBlue; ++channel) {
        layout.bars[channel] = Box(channel);
        layout.barPress[channel] = HitArea(layout.bars[channel]);
    }
    layout.alphaBar = Box(3);
    layout.alphaPress = HitArea(layout.alphaBar);
    layout.paletteDrag = DragRect(kPlainDragLeft, kPlainDragRight);
    layout.paletteDragDark = DragRect(kDarkDragLeft, kDarkDragRight);
    layout.paletteDragLabel = DragRect(kLabelDragLeft, kLabelDragRight);

    const int chipTop = layout.alphaBar.bottom + 1 + kRowsAboveChips;
    layout.chips[0] = Square(kBoxLeft, chipTop);
    layout.chips[1] = Square(kBoxLeft + kChipPitch, chipTop);
    layout.swatch = Square(kBoxLeft + 2 * kChipPitch, chipTop);

    const int canvasLeft = layout.barPress[kRed].right + 1 + kCanvasGap + 1;
    layout.canvas = Rect{canvasLeft, kBoxTop, canvasLeft + options.canvasWidth - 1,
                         kBoxTop + options.canvasHeight - 1};
    const int sampleTop = std::max(layout.swatch.bottom + 1, layout.canvas.bottom + 1) + 1 + kSampleGap;
    layout.sample = Rect{kEdge, sampleTop, kEdge + options.sampleWidth - 1,
                         sampleTop + options.sampleHeight - 1};

    layout.clientWidth = std::max(layout.canvas.right + 1, layout.sample.right) + 1 + kEdge;
    layout.clientHeight = layout.sample.bottom + 1 + kEdge;
    return layout;
}

}  // namespace standin
