/*
 * The choice of a click position from a learnt slider table: the nearest
 * value, one position per value shown (so that colours shown alike share
 * a group), the clamped ends, and positions whose value breaks the bar's
 * order (a click that did nothing) dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "palette/palette.h"
#include "palette/slider_values.h"

namespace {

// A bar of scale 10 learnt from offset -2 to 12 on every channel.
void Learn(const std::vector<int>& values)
{
    Palette.redScale = Palette.greenScale = Palette.blueScale = 10;
    const std::vector<int> channels[3] = {values, values, values};
    RecordSliderValues(-2, channels, -1);
}

TEST(SliderValues, NearestValueOnePositionPerValueAndOrderKept)
{
    //            offset: -2  -1  0  1   2   3  4    5    6    7    8    9   10   11   12
    Learn(std::vector<int>{200, 0, 0, 0, 20, 40, 5, 100, 100, 130, 160, 200, 255, 255, 10});
    ASSERT_TRUE(SliderValues.learnt);
    // The click at -2 did nothing (it kept the middle's value) and the one
    // at 12 lost the value: both break the order and are dropped, and
    // nothing else.
    EXPECT_EQ(LearntValueAt(kSliderRed, -2), kValueUnknown);
    EXPECT_EQ(LearntValueAt(kSliderRed, 12), kValueUnknown);
    EXPECT_EQ(LearntValueAt(kSliderRed, 11), 255);
    // A lost click in the middle (4 kept a low value): only it is dropped.
    EXPECT_EQ(LearntValueAt(kSliderRed, 4), kValueUnknown);
    EXPECT_EQ(LearntValueAt(kSliderRed, 3), 40);
    EXPECT_EQ(LearntValueAt(kSliderRed, 5), 100);
    // 0 is given at -1, 0 and 1: the position nearest 0's linear offset.
    EXPECT_EQ(SliderOffsetFor(kSliderRed, 0, 10), 0);
    EXPECT_EQ(SliderOffsetFor(kSliderRed, 9, 10), 0);
    EXPECT_EQ(SliderOffsetFor(kSliderRed, 11, 10), 2);
    // 100 at 5 and 6: every byte shown as 100 takes the same one.
    EXPECT_EQ(SliderOffsetFor(kSliderRed, 95, 10), SliderOffsetFor(kSliderRed, 110, 10));
    // Equally near 100 and 130: the value whose position is nearer the
    // byte's linear offset (115 * 10 / 255 = 4) wins.
    EXPECT_EQ(LearntValueAt(kSliderRed, SliderOffsetFor(kSliderRed, 115, 10)), 100);
    // Full is reached past the linear end (10 and 11 give 255).
    EXPECT_EQ(SliderOffsetFor(kSliderRed, 255, 10), 10);
    EXPECT_EQ(SmallestSliderOffset(10), 0);
    EXPECT_EQ(LargestSliderOffset(10), 10);
    ForgetSliderValues();
    EXPECT_EQ(SliderOffsetFor(kSliderRed, 255, 10), 10);
    EXPECT_EQ(SliderOffsetFor(kSliderRed, 128, 10), 5);
}

}  // namespace
