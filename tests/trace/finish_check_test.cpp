/*
 * The check after a copy on hand-made plans and screens: nothing is wrong
 * on a painter that lost nothing, whatever its mapping; a lost stroke and a
 * lost slider click are found, the latter also on an offset no other colour
 * shares and in a repaint; pixels no stroke painted are never wrong; and
 * the repaint plan paints exactly the wrong pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "copy/trace_options.h"
#include "plan/colour_groups.h"
#include "trace/finish_check.h"

namespace {

// A painter's own mapping: red grows with the square of the offset, green
// gives one value for offsets 60 and 120, blue is linear.
int RedGiven(int offset) { return offset * offset / 200; }
int GreenGiven(int offset) { return offset == 0 ? 0 : 100; }
int BlueGiven(int offset) { return offset; }

Colour Given(const ColourGroup& g)
{
    return MakeColour(RedGiven(g.red), GreenGiven(g.green), BlueGiven(g.blue));
}

const int kRunPixels = 3;

// Groups of these colours' offsets, each one run of three pixels, one after
// the other on rows of 30 pixels; under painterAdjust each run one longer.
// The painting order is the list's.
std::vector<int> MakePlanOf(const std::vector<std::array<int, 3>>& colours, int painterAdjust = 0)
{
    ColourGroupList.clear();
    TraceOptions = TraceOptionsRecord{0, 0, painterAdjust, 0, 0, 0, 0, 0};
    SourceWidth = 30;
    std::vector<int> order;
    for (const std::array<int, 3>& c : colours) {
        const int start = static_cast<int>(ColourGroupList.size()) * kRunPixels;
        ColourGroupList.push_back(ColourGroup{c[0], c[1], c[2], {start}, {kRunPixels - 1 + painterAdjust}, 1});
        order.push_back(static_cast<int>(order.size()));
    }
    SourceHeight = (static_cast<int>(colours.size()) * kRunPixels + SourceWidth - 1) / SourceWidth;
    return order;
}

// Every colour of offsets red 0..200 by 50, green 0/60/120, blue 0/90, and
// one more of red 175, which no other colour shares.
std::vector<int> MakePlan(int painterAdjust = 0)
{
    std::vector<std::array<int, 3>> colours;
    for (int b : {0, 90})
        for (int r = 0; r <= 200; r += 50)
            for (int g : {0, 60, 120})
                colours.push_back({r, g, b});
    colours.push_back({175, 60, 90});
    return MakePlanOf(colours, painterAdjust);
}

// What a trace records painting the plan in this order without a stop:
// all three bars clicked for the first colour, then those that change.
void PaintInOrder(const std::vector<int>& order)
{
    ForgetPainted();
    const ColourGroup* previous = nullptr;
    for (int g : order) {
        const ColourGroup& group = ColourGroupList[static_cast<size_t>(g)];
        const int clicked = previous == nullptr ? 7
                                                : (group.red != previous->red ? 1 : 0) |
                                                      (group.green != previous->green ? 2 : 0) |
                                                      (group.blue != previous->blue ? 4 : 0);
        RecordColourSelected(group.red, group.green, group.blue, clicked);
        RecordPixelsPainted(group.runStarts[0], group.runStarts[0] + kRunPixels);
        previous = &group;
    }
}

// The white canvas before the copy.
std::vector<Colour> Canvas()
{
    return std::vector<Colour>(static_cast<size_t>(SourceWidth * SourceHeight), MakeColour(255, 255, 255));
}

// The screen after a copy on which nothing was lost; kNoPixel where the
// plan paints nothing.
std::vector<Colour> FaithfulScreen()
{
    std::vector<Colour> shown = Canvas();
    for (const ColourGroup& g : ColourGroupList)
        for (int p = 0; p < kRunPixels; ++p)
            shown[static_cast<size_t>(g.runStarts[0] + p)] = Given(g);
    return shown;
}

void PaintGroup(std::vector<Colour>& shown, int group, Colour colour)
{
    for (int p = 0; p < kRunPixels; ++p)
        shown[static_cast<size_t>(ColourGroupList[static_cast<size_t>(group)].runStarts[0] + p)] = colour;
}

std::vector<int> PixelsOf(std::vector<int> groups)
{
    std::vector<int> pixels;
    for (int g : groups)
        for (int p = 0; p < kRunPixels; ++p)
            pixels.push_back(ColourGroupList[static_cast<size_t>(g)].runStarts[0] + p);
    return pixels;
}

TEST(FinishCheck, NothingIsWrongOnAPainterThatLostNothingWhateverItsMapping)
{
    const std::vector<int> order = MakePlan();
    PaintInOrder(order);
    EXPECT_TRUE(FindWrongPixels(Canvas(), FaithfulScreen()).empty());

    // The same in another painting order: a lost click of green from 60
    // to 120 would change nothing, as both give one value.
    std::vector<int> reversed(order.rbegin(), order.rend());
    PaintInOrder(reversed);
    EXPECT_TRUE(FindWrongPixels(Canvas(), FaithfulScreen()).empty());
}

TEST(FinishCheck, ALostStrokeLeavesItsPixelsWrong)
{
    const std::vector<int> order = MakePlan();
    std::vector<Colour> shown = FaithfulScreen();
    PaintGroup(shown, 7, MakeColour(255, 255, 255));  // the canvas, unpainted
    PaintInOrder(order);
    EXPECT_EQ(FindWrongPixels(Canvas(), shown), PixelsOf({7}));
}

// Group 3 (red 50) comes after group 2 (red 0); its red click is lost, so
// it and group 4, which clicked no red, are painted with red 0.
TEST(FinishCheck, ALostClickLeavesTheColoursUntilTheNextClickWrong)
{
    const std::vector<int> order = MakePlan();
    std::vector<Colour> shown = FaithfulScreen();
    for (int g : {3, 4, 5})
        PaintGroup(shown, g, MakeColour(RedGiven(0), GreenGiven(ColourGroupList[g].green),
                                        BlueGiven(ColourGroupList[g].blue)));
    PaintInOrder(order);
    EXPECT_EQ(FindWrongPixels(Canvas(), shown), PixelsOf({3, 4, 5}));

    // Red 175 is the last colour's alone; painted right after group 6
    // (red 100) and its red click lost, it shows red 100's value, which
    // lies below what red 150 gives.
    std::vector<int> reordered(order.begin(), order.end() - 1);
    const int last = static_cast<int>(ColourGroupList.size()) - 1;
    reordered.insert(reordered.begin() + 7, last);
    std::vector<Colour> unique = FaithfulScreen();
    PaintGroup(unique, last, MakeColour(RedGiven(100), GreenGiven(60), BlueGiven(90)));
    PaintInOrder(reordered);
    EXPECT_EQ(FindWrongPixels(Canvas(), unique), PixelsOf({last}));
    // Not knowing what the screen showed before changes nothing here.
    EXPECT_EQ(FindWrongPixels({}, unique), PixelsOf({last}));

    // Painted again after the copy, right after group 0 (red 0), and its
    // red click lost: the pixels' last selection is the repaint's, and
    // what they show is judged by it.
    PaintInOrder(order);
    for (int g : {0, last}) {
        const ColourGroup& group = ColourGroupList[static_cast<size_t>(g)];
        RecordColourSelected(group.red, group.green, group.blue, 7);
        RecordPixelsPainted(group.runStarts[0], group.runStarts[0] + kRunPixels);
    }
    std::vector<Colour> repainted = FaithfulScreen();
    PaintGroup(repainted, last, MakeColour(RedGiven(0), GreenGiven(60), BlueGiven(90)));
    EXPECT_EQ(FindWrongPixels(Canvas(), repainted), PixelsOf({last}));
}

// Three colours, the middle one's offsets its own. All its strokes lost,
// its pixels still show the canvas, as before the copy: that proves nothing
// of its offsets, and the last colour's offsets, learnt, give less than the
// canvas shows on every bar. It is found wrong, painted after black or
// last.
TEST(FinishCheck, AColourWhoseStrokesWereAllLostIsFoundOnOffsetsOfItsOwn)
{
    const std::vector<int> order = MakePlanOf({{0, 0, 0}, {150, 150, 150}, {200, 200, 200}});
    std::vector<Colour> shown = FaithfulScreen();
    PaintGroup(shown, 1, MakeColour(255, 255, 255));
    for (const std::vector<int>& painted : {order, std::vector<int>{0, 2, 1}}) {
        PaintInOrder(painted);
        EXPECT_EQ(FindWrongPixels(Canvas(), shown), PixelsOf({1}));
    }
}

TEST(FinishCheck, PixelsThePlanLeavesOutOrTheScreenCannotShowAreNeverWrong)
{
    const std::vector<int> order = MakePlan();
    std::vector<Colour> shown = FaithfulScreen();
    // The transparent colour's pixels at the end of the last row.
    shown.back() = MakeColour(1, 2, 3);
    PaintGroup(shown, 2, kNoPixel);  // off the screen
    PaintInOrder(order);
    EXPECT_TRUE(FindWrongPixels(Canvas(), shown).empty());
}

TEST(FinishCheck, TheRepaintPaintsTheWrongPixelsAsStretchesOfTheirColour)
{
    MakePlan(1);
    // Group 1's three pixels, group 9's first, and group 0's last, which
    // stands just before group 1's: stretches end where the colour does.
    const std::vector<ColourGroup> repaint = PlanRepaint({2, 3, 4, 5, 27});
    ASSERT_EQ(repaint.size(), 3u);
    EXPECT_EQ(repaint[0].red, ColourGroupList[0].red);
    EXPECT_EQ(repaint[0].runStarts, std::vector<int>{2});
    EXPECT_EQ(repaint[0].runLengths, std::vector<int>{1});
    EXPECT_EQ(repaint[1].green, ColourGroupList[1].green);
    EXPECT_EQ(repaint[1].runStarts, std::vector<int>{3});
    EXPECT_EQ(repaint[1].runLengths, std::vector<int>{3});
    EXPECT_EQ(repaint[2].runStarts, std::vector<int>{27});
    EXPECT_EQ(repaint[2].runCount, 1);
}

}  // namespace
