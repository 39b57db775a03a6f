/*
 * The overlay's plain rules: drags normalised into inclusive rectangles,
 * what a press and a release do in each pick mode, the coordinate label's
 * text and where it stands, and the pixels a mouse move repaints.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/screen.h"
#include "app/text_buffer.h"
#include "copy/selection.h"
#include "copy/trace_mode.h"
#include "palette/palette.h"
#include "sim/sim_desktop.h"
#include "sim/sim_painter.h"
#include "trace/trace_driver.h"
#include "ui/display_change.h"
#include "ui/pick_rules.h"
#include "ui/status_lines.h"

namespace {

class PickRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sim().Reset(400, 300);
        ScreenWidth = 400;
        ScreenHeight = 300;
        SourceRect = ScreenRect{0, 0, 0, 0};
        DestPoint = ScreenPoint{0, 0};
        ClearSliderLines();
        DragAnchorSet = 0;
    }
    void TearDown() override { TraceMode = Mode::Idle; }

    // One pick gesture as the overlay handles it: press, then release.
    void Drag(Mode mode, ScreenPoint from, ScreenPoint to)
    {
        TraceMode = mode;
        DragAnchorSet = 0;
        RecordDragPress(from);
        ApplyDragRelease(to, false);
    }
};

TEST_F(PickRules, DragInEveryDirectionGivesTheSameInclusiveRectangle)
{
    const ScreenRect expected = {10, 20, 30, 50};
    const ScreenPoint corners[][2] = {
        {{10, 20}, {30, 50}}, {{30, 50}, {10, 20}}, {{30, 20}, {10, 50}}, {{10, 50}, {30, 20}}};
    for (const auto& c : corners) {
        Drag(Mode::PickSource, c[0], c[1]);
        EXPECT_TRUE(SourceRect == expected) << c[0].x << "," << c[0].y << " to " << c[1].x << ","
                                            << c[1].y;
    }
}

TEST_F(PickRules, ClickWithoutDragGivesOnePixel)
{
    Drag(Mode::PickSource, {7, 8}, {7, 8});
    EXPECT_TRUE(SourceRect == (ScreenRect{7, 8, 7, 8}));
    EXPECT_EQ(std::string(TextBuffer, FormatPickLabel(7, 8)), " (7,8)-(7,8) 1x1 ");
}

TEST_F(PickRules, OnlyTheFirstPressOfAPickAnchorsTheDrag)
{
    TraceMode = Mode::PickSource;
    RecordDragPress({5, 5});
    RecordDragPress({50, 60});
    ApplyDragRelease({9, 9}, false);
    EXPECT_TRUE(SourceRect == (ScreenRect{5, 5, 9, 9}));
    // The anchor stays set after the drag, until the next pick clears it.
    EXPECT_EQ(DragAnchorSet, 1);
}

TEST_F(PickRules, ReleaseWithoutPressSetsNothing)
{
    SourceRect = ScreenRect{1, 2, 3, 4};
    TraceMode = Mode::PickSource;
    ApplyDragRelease({100, 100}, false);
    EXPECT_TRUE(SourceRect == (ScreenRect{1, 2, 3, 4}));
}

TEST_F(PickRules, DestinationPickSetsNoRectangleOnRelease)
{
    SourceRect = ScreenRect{1, 2, 3, 4};
    TraceMode = Mode::PickDestination;
    ApplyDestinationPress({44, 55});
    DragAnchor = ScreenPoint{0, 0};
    DragAnchorSet = 1;  // even with an anchor left over
    ApplyDragRelease({100, 100}, false);
    EXPECT_EQ(DestPoint.x, 44);
    EXPECT_EQ(DestPoint.y, 55);
    EXPECT_TRUE(SourceRect == (ScreenRect{1, 2, 3, 4}));
}

// The panel's word on why the last trace stopped lasts until a pick is
// made; a release without a press makes none.
TEST_F(PickRules, PickMadeForgetsWhyTheLastTraceStopped)
{
    TraceStopCause = StopCause::PainterMoved;
    TraceMode = Mode::PickSource;
    ApplyDragRelease({100, 100}, false);
    EXPECT_EQ(TraceStopCause, StopCause::PainterMoved);
    Drag(Mode::PickSource, {5, 5}, {9, 9});
    EXPECT_EQ(TraceStopCause, StopCause::None);
    TraceStopCause = StopCause::PainterMoved;
    TraceMode = Mode::PickDestination;
    ApplyDestinationPress({44, 55});
    EXPECT_EQ(TraceStopCause, StopCause::None);
}

TEST_F(PickRules, PaletteDragSearchesTheDraggedRectangleOfTheFrozenImage)
{
    SimPainter painter(StandardPainterLayout(), StrokeEnd::Included);
    FreezeScreen(false);  // as entering the pick does
    // Round the three bars (columns 20..219, rows 10..49), dragged from the
    // bottom right; the source is not touched.
    Drag(Mode::PickPalette, {230, 55}, {10, 5});
    EXPECT_TRUE(PaletteFound());
    EXPECT_TRUE(SourceRect == (ScreenRect{0, 0, 0, 0}));

    // A drag over the empty canvas finds nothing.
    Drag(Mode::PickPalette, {30, 80}, {200, 200});
    EXPECT_FALSE(PaletteFound());
}

TEST_F(PickRules, LabelTextFollowsTheAnchor)
{
    EXPECT_EQ(std::string(TextBuffer, FormatPickLabel(12, 34)), " (12,34) ");
    DragAnchor = ScreenPoint{100, 10};
    DragAnchorSet = 1;
    EXPECT_EQ(std::string(TextBuffer, FormatPickLabel(40, 70)), " (40,10)-(100,70) 61x61 ");
    // Width first, then height.
    EXPECT_EQ(std::string(TextBuffer, FormatPickLabel(130, 15)), " (100,10)-(130,15) 31x6 ");
}

TEST_F(PickRules, LabelFlipsLeftOnlyPastTheRightEdge)
{
    const int width = 50;
    // x + width + 12 == ScreenWidth: still on the right.
    EXPECT_EQ(PickLabelLeft(338, 100, width), 350);
    EXPECT_EQ(PickLabelLeft(339, 100, width), 339 - 12 - width);
    EXPECT_EQ(PickLabelLeft(0, 100, width), 12);
    // Above the cursor row, with no vertical flip.
    EXPECT_EQ(PickLabelTop(100, 16), 84);
    EXPECT_EQ(PickLabelTop(3, 16), -13);
}

// The marks for a cursor with a label of 50 x 16 pixels.
PickMarks MarksWithLabelAt(ScreenPoint cursor)
{
    PickMarks marks = MarksAt(cursor);
    PlacePickLabel(marks, 50, 16);
    return marks;
}

class MarksRepaint : public PickRules {
protected:
    void SetUp() override
    {
        PickRules::SetUp();
        ShownMarks.kind = MarkKind::None;
    }

    // Shows the marks for each cursor in turn; the blocks of the last move.
    void MoveThrough(std::initializer_list<ScreenPoint> cursors)
    {
        for (const ScreenPoint& cursor : cursors)
            count_ = ShowMarks(MarksWithLabelAt(cursor), changed_);
    }
    bool Repaints(int x, int y) const
    {
        for (int i = 0; i < count_; ++i)
            if (x >= changed_[i].left && x < changed_[i].right && y >= changed_[i].top &&
                y < changed_[i].bottom)
                return true;
        return false;
    }
    void ExpectLabelRepainted(const PickMarks& marks) const
    {
        const PixelBlock& l = marks.label;
        EXPECT_TRUE(Repaints(l.left, l.top) && Repaints(l.right - 1, l.bottom - 1))
            << "label at " << l.left << "," << l.top;
    }

    PixelBlock changed_[kMaxChangedBlocks];
    int count_ = 0;
};

TEST_F(MarksRepaint, CrosshairMoveRepaintsBothCrosshairsAndLabelsAcrossTheFlip)
{
    // At 338 the label still fits right of the cursor; at 339 it flips left.
    MoveThrough({{338, 100}, {339, 104}});
    for (const ScreenPoint c : {ScreenPoint{338, 100}, ScreenPoint{339, 104}}) {
        for (int d = -12; d < 12; ++d) {
            EXPECT_TRUE(Repaints(c.x + d, c.y)) << "arm of " << c.x << " at " << d;
            EXPECT_TRUE(Repaints(c.x, c.y + d)) << "arm of " << c.x << " at " << d;
        }
        ExpectLabelRepainted(MarksWithLabelAt(c));
    }
    EXPECT_EQ(MarksWithLabelAt({338, 100}).label.left, 350);
    EXPECT_EQ(MarksWithLabelAt({339, 104}).label.right, 327);
    EXPECT_FALSE(Repaints(330, 110)) << "between the arms";
    EXPECT_FALSE(Repaints(345, 80)) << "above both labels";

    // A move that changes nothing (a repeated report) repaints nothing.
    MoveThrough({{339, 104}});
    EXPECT_EQ(count_, 0);
}

TEST_F(MarksRepaint, BandMoveRepaintsBothOutlinesAndNotTheirInside)
{
    // The crosshair of the last move before the press goes with the band's
    // first frame.
    MoveThrough({{60, 70}});
    RecordDragPress({60, 70});
    MoveThrough({{200, 150}});
    EXPECT_TRUE(Repaints(60 - 12, 70)) << "the crosshair's arm";
    MoveThrough({{190, 170}});
    for (const ScreenRect& b : {ScreenRect{60, 70, 200, 150}, ScreenRect{60, 70, 190, 170}}) {
        for (int x = b.left; x <= b.right; ++x)
            EXPECT_TRUE(Repaints(x, b.top) && Repaints(x, b.bottom)) << "column " << x;
        for (int y = b.top; y <= b.bottom; ++y)
            EXPECT_TRUE(Repaints(b.left, y) && Repaints(b.right, y)) << "row " << y;
    }
    ExpectLabelRepainted(MarksWithLabelAt({200, 150}));
    ExpectLabelRepainted(MarksWithLabelAt({190, 170}));
    EXPECT_FALSE(Repaints(61, 71)) << "inside the bands";
    EXPECT_FALSE(Repaints(150, 160)) << "inside the new band";
    EXPECT_FALSE(Repaints(201, 150)) << "right of both";
    EXPECT_FALSE(Repaints(100, 171)) << "below both";
}

// The picks on a monitor left of the primary, whose columns are negative,
// and a primary that is shorter, with a gap below it.
class PickRulesOnTwoMonitors : public PickRules {
protected:
    void SetUp() override
    {
        PickRules::SetUp();
        Sim().ResetMonitors({{0, 0, 320, 240}, {-400, 0, 0, 300}});
    }
};

TEST_F(PickRulesOnTwoMonitors, SourceAndDestinationKeepNegativeCoordinates)
{
    Drag(Mode::PickSource, {-250, 60}, {-300, 20});
    EXPECT_TRUE(SourceRect == (ScreenRect{-300, 20, -250, 60}));
    EXPECT_EQ(std::string(TextBuffer, FormatSourceLine()), "(-300,  20)-(-250,  60)   51x  41");
    TraceMode = Mode::PickDestination;
    ApplyDestinationPress({-1, 299});
    EXPECT_EQ(std::string(TextBuffer, FormatDestLine()), "(  -1, 299)");
}

TEST_F(PickRulesOnTwoMonitors, PaletteIsFoundOnTheLeftMonitor)
{
    SimPainter painter(ShiftedPainterLayout(StandardPainterLayout(), -400, 0), StrokeEnd::Included);
    FreezeScreen(false);
    Drag(Mode::PickPalette, {-170, 55}, {-390, 5});
    ASSERT_TRUE(PaletteFound());
    EXPECT_EQ(Palette.green.left, -381);
    EXPECT_EQ(Palette.green.right, -180);
    EXPECT_EQ(Palette.red.top, 15);
    EXPECT_EQ(Palette.blue.top, 44);
}

// A display change that leaves the layout as it was keeps the picks; one
// that takes the left monitor away forgets them and the stopped trace, and
// brings the panel's saved position back onto the screen.
TEST_F(PickRulesOnTwoMonitors, DisplayChangeForgetsThePicksOnlyWhenTheLayoutMoved)
{
    SimPainter painter(ShiftedPainterLayout(StandardPainterLayout(), -400, 0), StrokeEnd::Included);
    FreezeScreen(true);
    Drag(Mode::PickSource, {-250, 60}, {-300, 20});
    Drag(Mode::PickPalette, {-170, 55}, {-390, 5});
    TraceMode = Mode::PickDestination;
    ApplyDestinationPress({-100, 150});
    ASSERT_TRUE(PaletteFound());
    SavedPanelPosition = ScreenPoint{-380, 10};
    TraceStoppedByUser = true;

    const ScreenLayout before = CurrentScreenLayout();
    const PixelBlock both[] = {{0, 0, 320, 240}, {-400, 0, 0, 300}};
    SetScreen(-400, 0, 720, 300);
    SetMonitors(both, 2);
    EXPECT_EQ(FollowDisplayChange(before, true), DisplayChange::SameLayout);
    EXPECT_TRUE(SourceRect == (ScreenRect{-300, 20, -250, 60}));
    EXPECT_EQ(DestPoint.x, -100);
    EXPECT_TRUE(PaletteFound());
    EXPECT_TRUE(TraceStoppedByUser);
    EXPECT_EQ(SavedPanelPosition.x, -380);

    const PixelBlock primaryOnly[] = {{0, 0, 320, 240}};
    SetScreen(0, 0, 320, 240);
    SetMonitors(primaryOnly, 1);
    EXPECT_EQ(FollowDisplayChange(before, true), DisplayChange::LayoutMoved);
    EXPECT_TRUE(SourceRect == (ScreenRect{0, 0, 0, 0}));
    EXPECT_EQ(DestPoint.x, 0);
    EXPECT_EQ(DestPoint.y, 0);
    EXPECT_FALSE(PaletteFound());
    EXPECT_FALSE(TraceStoppedByUser);
    EXPECT_EQ(SavedPanelPosition.x, 0);
    EXPECT_EQ(SavedPanelPosition.y, 10);
}

TEST_F(PickRulesOnTwoMonitors, LabelFlipsAtTheEdgeOfTheMonitorUnderTheCursor)
{
    const int width = 50;
    // The left monitor ends at column -1, though the screen goes on.
    EXPECT_EQ(PickLabelLeft(-62, 100, width), -50);
    EXPECT_EQ(PickLabelLeft(-61, 100, width), -61 - 12 - width);
    // The primary's own right edge.
    EXPECT_EQ(PickLabelLeft(258, 100, width), 270);
    EXPECT_EQ(PickLabelLeft(259, 100, width), 259 - 12 - width);
    EXPECT_EQ(std::string(TextBuffer, FormatPickLabel(-62, 100)), " (-62,100) ");
}

}  // namespace
