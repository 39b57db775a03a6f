/*
 * The check after a copy (see finish_check.h): the record of what the
 * trace painted, the segments each channel's clicks divide it into, the
 * value each segment shows, which of them are wrong, and the plan's pixels
 * for the repaint.
 */
#include "trace/finish_check.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "copy/selection.h"
#include "copy/trace_options.h"
#include "palette/slider_values.h"
#include "trace/canvas_grid.h"

namespace {

const int kChannels = 3;

int ValueOf(Colour colour, int channel)
{
    return channel == 0 ? RedOf(colour) : channel == 1 ? GreenOf(colour) : BlueOf(colour);
}

std::size_t PixelCount()
{
    if (SourceWidth <= 0 || SourceHeight <= 0)
        return 0;
    return static_cast<std::size_t>(SourceWidth) * static_cast<std::size_t>(SourceHeight);
}

// Calls paint(pixel, group) for every pixel the plan paints, the list's
// groups in order: the row fill first, every other colour over it. A run
// paints from its start to its release, less the release pixel under
// painterAdjust, never past its row.
template <typename Paint>
void ForEachPlannedPixel(Paint paint)
{
    const int pixels = static_cast<int>(PixelCount());
    for (std::size_t g = 0; g < ColourGroupList.size(); ++g) {
        const ColourGroup& group = ColourGroupList[g];
        const std::size_t runs = std::min({static_cast<std::size_t>(std::max(group.runCount, 0)),
                                           group.runStarts.size(), group.runLengths.size()});
        for (std::size_t r = 0; r < runs; ++r) {
            const int start = group.runStarts[r];
            if (start < 0 || start >= pixels)
                continue;
            const int end = RunPaintedEnd(start, group.runLengths[r]);
            for (int pixel = start; pixel < end; ++pixel)
                paint(pixel, static_cast<int>(g));
        }
    }
}

// One channel's segments: the selections in the order made, cut wherever
// the channel's bar was clicked.
struct Segments {
    std::vector<int> ofColour;  // per selection
    std::vector<int> offset;    // per segment
};

Segments SegmentChannel(int channel)
{
    Segments segments;
    segments.ofColour.reserve(Painted.colours.size());
    for (const PaintedColour& colour : Painted.colours) {
        const int offset = channel == 0 ? colour.red : channel == 1 ? colour.green : colour.blue;
        if (segments.offset.empty() || (colour.clickedBars & (1 << channel)) != 0)
            segments.offset.push_back(offset);
        segments.ofColour.push_back(static_cast<int>(segments.offset.size()) - 1);
    }
    return segments;
}

// The segment that painted a pixel last; -1 when no stroke painted it or
// the screen does not show it.
int SegmentOf(const Segments& segments, const std::vector<Colour>& shown, std::size_t pixel)
{
    const int colour = Painted.lastPaintedWith[pixel];
    if (colour < 0 || colour >= static_cast<int>(segments.ofColour.size()) || shown[pixel] == kNoPixel)
        return -1;
    return segments.ofColour[static_cast<std::size_t>(colour)];
}

// What the screen shows of one segment on the channel: the value most of
// its pixels show (-1 when none is on the screen), and whether every one
// of them still shows what it showed before the copy.
struct SegmentShown {
    int value;
    std::size_t pixels;
    bool unchanged;
};

std::vector<SegmentShown> ShownBySegments(int channel, const Segments& segments,
                                          const std::vector<Colour>& before,
                                          const std::vector<Colour>& shown)
{
    std::vector<SegmentShown> result(segments.offset.size(), SegmentShown{-1, 0, true});
    std::vector<std::pair<int, int>> seen;  // segment, value
    for (std::size_t pixel = 0; pixel < shown.size(); ++pixel) {
        const int segment = SegmentOf(segments, shown, pixel);
        if (segment < 0)
            continue;
        seen.emplace_back(segment, ValueOf(shown[pixel], channel));
        if (before.empty() || before[pixel] != shown[pixel])
            result[static_cast<std::size_t>(segment)].unchanged = false;
    }
    std::sort(seen.begin(), seen.end());
    for (std::size_t i = 0, next = 0; i < seen.size(); i = next) {
        while (next < seen.size() && seen[next] == seen[i])
            ++next;
        SegmentShown& segment = result[static_cast<std::size_t>(seen[i].first)];
        if (next - i > segment.pixels) {
            segment.pixels = next - i;
            segment.value = seen[i].second;
        }
    }
    return result;
}

// A segment proves its offset's value when its click is seen to have
// arrived: it shows another value than the segment before it, and not only
// pixels that the copy left as they were. The first segment proves nothing:
// what the channel held before the copy is not known.
std::vector<char> ProvingSegments(const std::vector<SegmentShown>& shown)
{
    std::vector<char> proving(shown.size(), 0);
    int previous = -1;
    for (std::size_t s = 0; s < shown.size(); ++s) {
        if (shown[s].value < 0)
            continue;
        proving[s] = previous >= 0 && shown[s].value != previous && !shown[s].unchanged;
        previous = shown[s].value;
    }
    return proving;
}

// An offset whose value is learnt: the one most of its proving segments
// show, ties going to the value more pixels show.
struct LearntOffset {
    int offset;
    int value;
};

std::vector<LearntOffset> LearnOffsets(const Segments& segments, const std::vector<SegmentShown>& shown,
                                       const std::vector<char>& proving)
{
    struct Vote {
        int offset;
        int value;
        std::size_t pixels;
        bool operator<(const Vote& o) const
        {
            return offset != o.offset ? offset < o.offset : value < o.value;
        }
    };
    std::vector<Vote> votes;
    for (std::size_t s = 0; s < shown.size(); ++s)
        if (proving[s])
            votes.push_back(Vote{segments.offset[s], shown[s].value, shown[s].pixels});
    std::sort(votes.begin(), votes.end());
    std::vector<LearntOffset> learnt;
    for (std::size_t i = 0, next = 0; i < votes.size(); i = next) {
        std::size_t bestSegments = 0, bestPixels = 0;
        int bestValue = -1;
        while (next < votes.size() && votes[next].offset == votes[i].offset) {
            std::size_t end = next, pixels = 0;
            for (; end < votes.size() && votes[end].offset == votes[next].offset &&
                   votes[end].value == votes[next].value;
                 ++end)
                pixels += votes[end].pixels;
            const std::size_t count = end - next;
            if (count > bestSegments || (count == bestSegments && pixels > bestPixels)) {
                bestSegments = count;
                bestPixels = pixels;
                bestValue = votes[next].value;
            }
            next = end;
        }
        learnt.push_back(LearntOffset{votes[i].offset, bestValue});
    }
    return learnt;
}

// True when the learnt values rise along the bar (or stay), as on most
// painters; false when they fall more often than they rise.
bool ValuesRise(const std::vector<LearntOffset>& learnt)
{
    int rises = 0, falls = 0;
    for (std::size_t i = 1; i < learnt.size(); ++i) {
        rises += learnt[i].value > learnt[i - 1].value ? 1 : 0;
        falls += learnt[i].value < learnt[i - 1].value ? 1 : 0;
    }
    return rises >= falls;
}

// Whether a segment showing value at offset shows what the offset gives:
// its learnt value, or else a value in order with the learnt neighbours.
bool SegmentIsRight(int offset, int value, const std::vector<LearntOffset>& learnt, bool rising)
{
    const auto above = std::lower_bound(learnt.begin(), learnt.end(), offset,
                                        [](const LearntOffset& l, int o) { return l.offset < o; });
    if (above != learnt.end() && above->offset == offset)
        return above->value == value;
    const int low = rising ? 0 : 255, high = rising ? 255 : 0;
    const int below = above != learnt.begin() ? (above - 1)->value : low;
    const int after = above != learnt.end() ? above->value : high;
    return rising ? below <= value && value <= after : after <= value && value <= below;
}

// Marks the pixels that are wrong on one channel: those of a wrong segment,
// and those that differ from the rest of their segment.
void JudgeChannel(int channel, const std::vector<Colour>& before, const std::vector<Colour>& shown,
                  std::vector<char>& wrong)
{
    const Segments segments = SegmentChannel(channel);
    const std::vector<SegmentShown> bySegment = ShownBySegments(channel, segments, before, shown);
    const std::vector<LearntOffset> learnt =
        LearnOffsets(segments, bySegment, ProvingSegments(bySegment));
    const bool rising = ValuesRise(learnt);
    // The value each segment's pixels must show: the learnt slider value
    // of its offset where "色合わせ" learnt it, else the segment's own when
    // it is right (-1: none is right).
    std::vector<int> expected(bySegment.size(), -1);
    for (std::size_t s = 0; s < bySegment.size(); ++s) {
        const int table = SliderTableInUse() ? LearntValueAt(channel, segments.offset[s]) : kValueUnknown;
        if (table != kValueUnknown)
            expected[s] = table;
        else if (bySegment[s].value >= 0 &&
                 SegmentIsRight(segments.offset[s], bySegment[s].value, learnt, rising))
            expected[s] = bySegment[s].value;
    }
    for (std::size_t pixel = 0; pixel < shown.size(); ++pixel) {
        const int segment = SegmentOf(segments, shown, pixel);
        if (segment >= 0 && ValueOf(shown[pixel], channel) != expected[static_cast<std::size_t>(segment)])
            wrong[pixel] = 1;
    }
}

}  // namespace

PaintHistory Painted;

void ForgetPainted()
{
    Painted.colours.clear();
    Painted.lastPaintedWith.assign(PixelCount(), -1);
}

int RunPaintedEnd(int start, int length)
{
    const int rowEnd = (start / SourceWidth + 1) * SourceWidth;
    return std::min(start + length + 1 - ReleasePastPaint(), rowEnd);
}

void RecordColourSelected(int red, int green, int blue, int clickedBars)
{
    Painted.colours.push_back(PaintedColour{red, green, blue, clickedBars});
}

void RecordPixelsPainted(int start, int end)
{
    const int colour = static_cast<int>(Painted.colours.size()) - 1;
    const int pixels = static_cast<int>(Painted.lastPaintedWith.size());
    for (int pixel = std::max(start, 0); pixel < std::min(end, pixels); ++pixel)
        Painted.lastPaintedWith[static_cast<std::size_t>(pixel)] = colour;
}

int PixelsPaintedSince(int first)
{
    if (first < 0)
        return 0;
    return static_cast<int>(std::count_if(Painted.lastPaintedWith.begin(), Painted.lastPaintedWith.end(),
                                          [first](int selection) { return selection >= first; }));
}

// Windows are rectangles: a block whose four corners show one window shows
// it whole (a window smaller than a block inside it aside), so only the
// blocks that windows' edges cross are looked at pixel by pixel.
const int kCoverBlock = 8;

int HideCoveredPixels(std::vector<Colour>& shown, std::uintptr_t painter)
{
    if (shown.size() != PixelCount() || Painted.lastPaintedWith.size() != shown.size())
        return 0;
    int covered = 0;
    // The window at a copy pixel's input point.
    auto windowAt = [](int column, int row) { return TopLevelWindowAt(ColumnInputX(column), RowInputY(row)); };
    auto hide = [&](int column, int row) {
        const std::size_t pixel = static_cast<std::size_t>(row) * SourceWidth + column;
        covered += shown[pixel] != kNoPixel && Painted.lastPaintedWith[pixel] >= 0 ? 1 : 0;
        shown[pixel] = kNoPixel;
    };
    for (int top = 0; top < SourceHeight; top += kCoverBlock)
        for (int left = 0; left < SourceWidth; left += kCoverBlock) {
            const int right = std::min(left + kCoverBlock, SourceWidth) - 1;
            const int bottom = std::min(top + kCoverBlock, SourceHeight) - 1;
            const std::uintptr_t corners[4] = {
                windowAt(left, top), windowAt(right, top), windowAt(left, bottom), windowAt(right, bottom)};
            const bool same = corners[1] == corners[0] && corners[2] == corners[0] && corners[3] == corners[0];
            if (same && corners[0] == painter)
                continue;
            for (int row = top; row <= bottom; ++row)
                for (int column = left; column <= right; ++column)
                    if (same || windowAt(column, row) != painter)
                        hide(column, row);
        }
    return covered;
}

std::vector<int> FindWrongPixels(const std::vector<Colour>& before, const std::vector<Colour>& shown)
{
    if (shown.size() != PixelCount() || Painted.lastPaintedWith.size() != shown.size() ||
        (!before.empty() && before.size() != shown.size()))
        return {};
    std::vector<char> wrong(shown.size(), 0);
    for (int channel = 0; channel < kChannels; ++channel)
        JudgeChannel(channel, before, shown, wrong);
    std::vector<int> wrongPixels;
    for (std::size_t pixel = 0; pixel < wrong.size(); ++pixel)
        if (wrong[pixel])
            wrongPixels.push_back(static_cast<int>(pixel));
    return wrongPixels;
}

std::vector<int> PlannedGroupOfPixels()
{
    std::vector<int> planned(PixelCount(), -1);
    ForEachPlannedPixel([&](int pixel, int group) { planned[static_cast<std::size_t>(pixel)] = group; });
    return planned;
}

std::vector<ColourGroup> PlanRepaint(const std::vector<int>& wrongPixels)
{
    const std::vector<int> planned = PlannedGroupOfPixels();
    std::vector<ColourGroup> byGroup(ColourGroupList.size());
    std::vector<int> runEnd(ColourGroupList.size(), -2);  // the last pixel of each group's open run
    for (int pixel : wrongPixels) {
        if (pixel < 0 || pixel >= static_cast<int>(planned.size()) || planned[static_cast<std::size_t>(pixel)] < 0)
            continue;
        const std::size_t g = static_cast<std::size_t>(planned[static_cast<std::size_t>(pixel)]);
        ColourGroup& group = byGroup[g];
        if (runEnd[g] == pixel - 1 && pixel % SourceWidth != 0) {
            ++group.runLengths.back();
        } else {
            group.runStarts.push_back(pixel);
            group.runLengths.push_back(ReleasePastPaint());
        }
        runEnd[g] = pixel;
    }
    std::vector<ColourGroup> repaint;
    for (std::size_t g = 0; g < byGroup.size(); ++g) {
        if (byGroup[g].runStarts.empty())
            continue;
        ColourGroup& group = byGroup[g];
        group.red = ColourGroupList[g].red;
        group.green = ColourGroupList[g].green;
        group.blue = ColourGroupList[g].blue;
        group.runCount = static_cast<int>(group.runStarts.size());
        repaint.push_back(std::move(group));
    }
    return repaint;
}
