/*
 * The overlay's drag state and its plain rules.
 */
#include "ui/pick_rules.h"

#include <algorithm>

#include "app/screen.h"
#include "app/text_buffer.h"
#include "app/texts.h"
#include "palette/palette.h"
#include "trace/trace_driver.h"

ScreenPoint DragAnchor = {0, 0};
int DragAnchorSet = 0;
ScreenPoint SavedPanelPosition = {0, 0};
PickMarks ShownMarks = {MarkKind::None, {0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};

namespace {

PixelBlock Row(int y, int left, int right) { return PixelBlock{left, y, right + 1, y + 1}; }
PixelBlock Column(int x, int top, int bottom) { return PixelBlock{x, top, x + 1, bottom + 1}; }

// The blocks holding every pixel the marks draw. A line leaves out its end
// point, so the crosshair's arms reach kCrosshairArm - 1 pixels right and
// down but kCrosshairArm left and up; the band's outline is its
// rectangle's edge rows and columns.
int MarkBlocks(const PickMarks& marks, PixelBlock* blocks)
{
    const ScreenPoint c = marks.cursor;
    const ScreenRect b = marks.band;
    switch (marks.kind) {
    case MarkKind::None:
        return 0;
    case MarkKind::Crosshair:
        blocks[0] = Row(c.y, c.x - kCrosshairArm, c.x + kCrosshairArm - 1);
        blocks[1] = Column(c.x, c.y - kCrosshairArm, c.y + kCrosshairArm - 1);
        blocks[2] = marks.label;
        return 3;
    case MarkKind::Band:
        blocks[0] = Row(b.top, b.left, b.right);
        blocks[1] = Row(b.bottom, b.left, b.right);
        blocks[2] = Column(b.left, b.top, b.bottom);
        blocks[3] = Column(b.right, b.top, b.bottom);
        blocks[4] = marks.label;
        return 5;
    }
    return 0;
}

}  // namespace

bool IsPickMode(Mode mode)
{
    return mode == Mode::PickSource || mode == Mode::PickDestination || mode == Mode::PickPalette;
}

ScreenRect NormaliseDrag(ScreenPoint anchor, ScreenPoint cursor)
{
    return ScreenRect{std::min(anchor.x, cursor.x), std::min(anchor.y, cursor.y),
                      std::max(anchor.x, cursor.x), std::max(anchor.y, cursor.y)};
}

void RecordDragPress(ScreenPoint cursor)
{
    if (DragAnchorSet)
        return;
    DragAnchor = cursor;
    DragAnchorSet = 1;
}

void ApplyDragRelease(ScreenPoint cursor, bool painterAdjustChecked)
{
    if (!DragAnchorSet)
        return;
    ForgetStoppedTrace();
    const ScreenRect dragged = NormaliseDrag(DragAnchor, cursor);
    if (TraceMode == Mode::PickSource)
        SourceRect = dragged;
    else if (TraceMode == Mode::PickPalette)
        DetectPalette(dragged.left, dragged.top, dragged.right, dragged.bottom, painterAdjustChecked);
}

void ApplyDestinationPress(ScreenPoint cursor)
{
    ForgetStoppedTrace();
    DestPoint = cursor;
}

void ForgetPicks()
{
    SourceRect = ScreenRect{0, 0, 0, 0};
    DestPoint = ScreenPoint{0, 0};
    ClearSliderLines();
    ForgetStoppedTrace();
}

PickMarks MarksAt(ScreenPoint cursor)
{
    PickMarks marks = {MarkKind::Crosshair, cursor, {0, 0, 0, 0}, {0, 0, 0, 0}};
    if (DragAnchorSet) {
        marks.kind = MarkKind::Band;
        marks.band = NormaliseDrag(DragAnchor, cursor);
    }
    return marks;
}

int FormatMarksLabel(const PickMarks& marks)
{
    if (marks.kind != MarkKind::Band)
        return FormatText(kTextPointLabelFormat, marks.cursor.x, marks.cursor.y);
    const ScreenRect& band = marks.band;
    return FormatText(kTextRectLabelFormat, band.left, band.top, band.right, band.bottom,
                      band.right - band.left + 1, band.bottom - band.top + 1);
}

int FormatPickLabel(int x, int y)
{
    return FormatMarksLabel(MarksAt(ScreenPoint{x, y}));
}

void PlacePickLabel(PickMarks& marks, int width, int height)
{
    const int left = PickLabelLeft(marks.cursor.x, marks.cursor.y, width);
    const int top = PickLabelTop(marks.cursor.y, height);
    marks.label = PixelBlock{left, top, left + width, top + height};
}

int ShowMarks(const PickMarks& next, PixelBlock changed[kMaxChangedBlocks])
{
    if (ShownMarks == next)
        return 0;
    const int shownCount = MarkBlocks(ShownMarks, changed);
    const int count = shownCount + MarkBlocks(next, changed + shownCount);
    ShownMarks = next;
    return count;
}

int PickLabelLeft(int x, int y, int labelWidth)
{
    if (x + labelWidth + kLabelGap <= MonitorAt(x, y).right)
        return x + kLabelGap;
    return x - kLabelGap - labelWidth;
}

int PickLabelTop(int y, int labelHeight)
{
    return y - labelHeight;
}
