/*
 * The painting order: what its clicks are counted as, that it holds every
 * group once with the first one first, that its walk never spends a click
 * it could spare, and what it saves on a photograph.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "copy/selection.h"
#include "copy/trace_options.h"
#include "palette/palette.h"
#include "plan/colour_groups.h"
#include "plan/paint_order.h"
#include "sim/sim_desktop.h"

namespace {

ColourGroup Offsets(int red, int green, int blue) { return ColourGroup{red, green, blue, {0}, {0}, 1}; }

int BarsThatDiffer(const ColourGroup& a, const ColourGroup& b)
{
    return (a.red != b.red) + (a.green != b.green) + (a.blue != b.blue);
}

TEST(PaintingOrder, ClicksAreAllThreeBarsThenTheBarsThatChange)
{
    const std::vector<ColourGroup> groups = {Offsets(0, 0, 0), Offsets(0, 0, 5), Offsets(0, 7, 5),
                                             Offsets(9, 8, 6)};
    EXPECT_EQ(CountSliderClicks(groups, {0, 1, 2, 3}), 3 + 1 + 1 + 3);
    EXPECT_EQ(CountSliderClicks(groups, {0, 3, 1, 2}), 3 + 3 + 3 + 1);
    EXPECT_EQ(CountSliderClicks(groups, {2}), 3);
    EXPECT_EQ(CountSliderClicks(groups, {}), 0);
    EXPECT_EQ(ListOrder(groups), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(PlanPaintingOrder({}).empty());
}

// Distinct colours, their offsets drawn from a range: narrow ranges make
// colours that share offsets often, a range wider than any slider makes
// the offsets be ranked by sorting.
std::vector<ColourGroup> GeneratedColours(std::mt19937& random, int count, int range)
{
    std::uniform_int_distribution<int> offset(0, range);
    std::set<std::tuple<int, int, int>> seen;
    std::vector<ColourGroup> groups;
    for (int tries = 0; static_cast<int>(groups.size()) < count && tries < 20 * count; ++tries) {
        const int red = offset(random), green = offset(random), blue = offset(random);
        if (seen.insert(std::make_tuple(red, green, blue)).second)
            groups.push_back(Offsets(red, green, blue));
    }
    return groups;
}

TEST(PaintingOrder, WalksEveryGroupOnceFirstOneFirstAndSparesEveryClickItCan)
{
    std::mt19937 random(1612);
    const int counts[] = {1, 2, 3, 10, 60, 400};
    const int ranges[] = {1, 3, 12, 255, 5000000, INT_MAX};
    int jumps = 0;
    for (int trial = 0; trial < 120; ++trial) {
        const std::vector<ColourGroup> groups = GeneratedColours(random, counts[trial % 6], ranges[trial / 6 % 6]);
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ", " << groups.size() << " colours");
        const std::vector<int> order = PlanPaintingOrder(groups);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, ListOrder(groups));
        ASSERT_EQ(order[0], 0);
        EXPECT_EQ(PlanPaintingOrder(groups), order);

        // A switch of two or three clicks is taken only when no colour
        // still to be painted could be reached with fewer.
        for (std::size_t i = 1; i < order.size(); ++i) {
            const ColourGroup& before = groups[order[i - 1]];
            const int spent = BarsThatDiffer(before, groups[order[i]]);
            jumps += spent > 1;
            for (std::size_t later = i + 1; later < order.size() && spent > 1; ++later)
                ASSERT_GE(BarsThatDiffer(before, groups[order[later]]), spent) << "step " << i;
        }
    }
    EXPECT_GT(jumps, 500);  // the check above was put to work
}

// The plan of a made-up photograph: a smooth gradient with a sensor's
// noise on every pixel, planned as the Start command plans it.
std::vector<ColourGroup> PhotographPlan()
{
    const int width = 80, height = 50;
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 2.0);
    Sim().Reset(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto channel = [&](double v) { return std::min(255, std::max(0, static_cast<int>(v + noise(random)))); };
            Sim().SetPixel(x, y, MakeColour(channel(60 + 2.0 * x), channel(200 - 2.5 * y), channel(90 + x - y)));
        }
    FreezeScreen(true);
    SourceRect = ScreenRect{0, 0, width - 1, height - 1};
    Palette.redScale = Palette.greenScale = Palette.blueScale = 100;
    TraceOptions.painterAdjust = 0;
    TraceOptions.transparentTopLeft = 0;
    BuildColourGroups();
    return ColourGroupList;
}

TEST(PaintingOrder, PhotographNeedsFewerThanOnePointThreeClicksPerColour)
{
    const std::vector<ColourGroup> groups = PhotographPlan();
    ASSERT_GT(groups.size(), 1000u);
    const long long clicks = CountSliderClicks(groups, PlanPaintingOrder(groups));
    EXPECT_LT(clicks, 1.3 * static_cast<double>(groups.size()));
    EXPECT_LT(clicks, CountSliderClicks(groups, ListOrder(groups)) / 2);
}

}  // namespace
