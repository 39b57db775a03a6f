/*
 * The screen of several monitors: which pixels a monitor shows, a row's
 * shown span, the nearest shown point, the monitor under a point and the
 * blanking of the unshown pixels of a block read from the screen.
 */
#include <gtest/gtest.h>

#include "app/screen.h"

namespace {

// A monitor left of the primary and taller than it: the primary's rows 240
// and below are shown by no monitor.
const PixelBlock kLeft = {-400, 0, 0, 300};
const PixelBlock kPrimary = {0, 0, 320, 240};

class TwoMonitors : public ::testing::Test {
protected:
    void SetUp() override
    {
        const PixelBlock monitors[] = {kPrimary, kLeft};
        SetScreen(-400, 0, 720, 300);
        SetMonitors(monitors, 2);
    }
    void TearDown() override { SetScreen(0, 0, 0, 0); }
};


TEST_F(TwoMonitors, OnlyPixelsOfAMonitorAreShown)
{
    // Each monitor's corners, then the gap below the primary, then past the
    // screen rectangle on every side.
    for (const ScreenPoint p : {ScreenPoint{-400, 0}, {-1, 299}, {0, 0}, {319, 239}})
        EXPECT_TRUE(IsShownByMonitor(p.x, p.y)) << p.x << "," << p.y;
    for (const ScreenPoint p : {ScreenPoint{0, 240}, {319, 299}, {-401, 10}, {320, 10}, {-10, 300},
                                {-10, -1}})
        EXPECT_FALSE(IsShownByMonitor(p.x, p.y)) << p.x << "," << p.y;

    EXPECT_TRUE(MonitorAt(-1, 299) == kLeft);
    EXPECT_TRUE(MonitorAt(0, 0) == kPrimary);
    EXPECT_TRUE(MonitorAt(10, 250) == (PixelBlock{-400, 0, 320, 300}));
}

TEST_F(TwoMonitors, RowSpansAndNearestPointsStayOnTheMonitors)
{
    int from = 0;
    int to = 0;
    ASSERT_TRUE(ShownSpanOfRow(100, -10, 400, from, to));
    EXPECT_EQ(from, -10);
    EXPECT_EQ(to, 319);
    // Below the primary only the left monitor shows the row.
    ASSERT_TRUE(ShownSpanOfRow(250, -500, 500, from, to));
    EXPECT_EQ(from, -400);
    EXPECT_EQ(to, -1);
    EXPECT_FALSE(ShownSpanOfRow(250, 0, 50, from, to));
    EXPECT_FALSE(ShownSpanOfRow(300, -10, 10, from, to));

    const ScreenPoint belowPrimary = NearestShownPoint(100, 250);
    EXPECT_EQ(belowPrimary.x, 100);
    EXPECT_EQ(belowPrimary.y, 239);
    const ScreenPoint pastTheLeft = NearestShownPoint(-500, 400);
    EXPECT_EQ(pastTheLeft.x, -400);
    EXPECT_EQ(pastTheLeft.y, 299);
}

TEST_F(TwoMonitors, BlockReadBlanksOnlyTheGap)
{
    // Columns -2..1 of rows 238..240, in rows of five colours; the fifth
    // column is not the block's and stays as it is.
    Colour block[15];
    for (Colour& c : block)
        c = 0x00123456u;
    BlankUnshownPixels(-2, 238, 4, 3, block, 5);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            const bool gap = column >= 2 && column < 4 && row == 2;
            EXPECT_EQ(block[row * 5 + column], gap ? kNoPixel : 0x00123456u) << row << "," << column;
        }
}

TEST(ThreeMonitors, RowSpanCrossesAGapBetweenMonitors)
{
    // The middle monitor is shorter: on row 70 its columns are a gap.
    const PixelBlock monitors[] = {{0, 0, 100, 100}, {100, 0, 200, 50}, {200, 0, 300, 100}};
    SetScreen(0, 0, 300, 100);
    SetMonitors(monitors, 3);
    int from = 0;
    int to = 0;
    ASSERT_TRUE(ShownSpanOfRow(70, 50, 250, from, to));
    EXPECT_EQ(from, 50);
    EXPECT_EQ(to, 250);
    ASSERT_TRUE(ShownSpanOfRow(70, 120, 250, from, to));
    EXPECT_EQ(from, 200);
    EXPECT_FALSE(ShownSpanOfRow(70, 100, 199, from, to));
    // With no monitors listed the whole rectangle is one monitor.
    SetScreen(0, 0, 10, 8);
    EXPECT_TRUE(IsShownByMonitor(9, 7));
    EXPECT_FALSE(IsShownByMonitor(10, 0));
    SetScreen(0, 0, 0, 0);
}

// Seventeen monitors in a row: the first sixteen are kept, and nothing is
// written past them; a point as near to two monitors goes to the first.
TEST(ManyMonitors, OnlyTheFirstSixteenAreKept)
{
    PixelBlock monitors[kMaxMonitors + 4];
    for (int i = 0; i < kMaxMonitors + 4; ++i)
        monitors[i] = PixelBlock{i * 100, 0, i * 100 + 100, i % 2 == 0 ? 100 : 50};
    SetScreen(0, 0, 100 * (kMaxMonitors + 4), 100);
    SetMonitors(monitors, kMaxMonitors + 1);
    EXPECT_EQ(MonitorCount, kMaxMonitors);
    EXPECT_TRUE(IsShownByMonitor(kMaxMonitors * 100 - 1, 0));
    EXPECT_FALSE(IsShownByMonitor(kMaxMonitors * 100, 0));
    // (150, 60) lies 11 below the short second monitor, farther from the
    // others; (149, 99) lies 50 from the first and 50 below the second.
    EXPECT_EQ(NearestShownPoint(150, 60).y, 49);
    const ScreenPoint tie = NearestShownPoint(149, 99);
    EXPECT_EQ(tie.x, 99);
    EXPECT_EQ(tie.y, 99);
    SetScreen(0, 0, 0, 0);
}

// The program's button events are mapped over the screen as last measured:
// after the screen grows from 1920 to 2560 columns, x = 1000 still maps
// back to 1000, where the mapping of the first measure would put it at 1333;
// and with monitors left of and above the primary, both coordinates do.
TEST(ScreenInput, FollowsTheScreenMeasuredAgain)
{
    SetScreen(0, 0, 1920, 1080);
    const ScreenPoint first = ScreenInputPoint(1000, 500);
    EXPECT_EQ(first.x * 1920L / 65536, 1000);
    SetScreen(0, 0, 2560, 1440);
    EXPECT_EQ(ScreenInputPoint(1000, 500).x * 2560L / 65536, 1000);
    EXPECT_EQ(ScreenInputPoint(1000, 500).y * 1440L / 65536, 500);
    EXPECT_EQ(first.x * 2560L / 65536, 1333);
    // A monitor plugged in on the left moves the origin.
    SetScreen(-1024, 0, 2560 + 1024, 1440);
    EXPECT_EQ(-1024 + ScreenInputPoint(1000, 500).x * 3584L / 65536, 1000);
    // One left of and one above the primary: the row maps back as the
    // column does, over the screen's top and height.
    SetScreen(-1024, -768, 3584, 768 + 1440);
    for (const ScreenPoint p : {ScreenPoint{-1024, -768}, {-1, -1}, {0, 0}, {1000, 500}, {2559, 1439}}) {
        const ScreenPoint input = ScreenInputPoint(p.x, p.y);
        EXPECT_EQ(-1024 + input.x * 3584L / 65536, p.x) << p.x << "," << p.y;
        EXPECT_EQ(-768 + input.y * 2208L / 65536, p.y) << p.x << "," << p.y;
    }
    SetScreen(0, 0, 0, 0);
}

}  // namespace
