/*
 * The check after a copy (see finish_check.h): the plan's pixels, the
 * segments each channel's clicks divide the painted groups into, the value
 * each segment shows, and which of them are wrong.
 */
#include "trace/finish_check.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "ui/trace_options.h"

namespace {

const int kChannels = 3;

int OffsetOf(const ColourGroup& group, int channel)
{
    return channel == 0 ? group.red : channel == 1 ? group.green : group.blue;
}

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
    const int adjust = TraceOptions.painterAdjust != 0 ? 1 : 0;
    const int pixels = static_cast<int>(PixelCount());
    for (std::size_t g = 0; g < ColourGroupList.size(); ++g) {
        const ColourGroup& group = ColourGroupList[g];
        const std::size_t runs = std::min({static_cast<std::size_t>(std::max(group.runCount, 0)),
                                           group.runStarts.size(), group.runLengths.size()});
        for (std::size_t r = 0; r < runs; ++r) {
            const int start = group.runStarts[r];
            if (start < 0 || start >= pixels)
                continue;
            const int rowEnd = (start / SourceWidth + 1) * SourceWidth;
            const int end = std::min(start + group.runLengths[r] + 1 - adjust, rowEnd);
            for (int pixel = start; pixel < end; ++pixel)
                paint(pixel, static_cast<int>(g));
        }
    }
}

// The group each pixel shows when the copy is right (-1: none), and which
// groups the trace painted: those with a painted pixel on the screen.
void PlannedGroups(const std::vector<Colour>& shown, std::vector<int>& planned,
                   std::vector<char>& painted)
{
    planned.assign(PixelCount(), -1);
    painted.assign(ColourGroupList.size(), 0);
    ForEachPlannedPixel([&](int pixel, int group) {
        planned[static_cast<std::size_t>(pixel)] = group;
        if (shown[static_cast<std::size_t>(pixel)] != kNoPixel)
            painted[static_cast<std::size_t>(group)] = 1;
    });
}

// One channel's segments: the painted groups in painting order, cut
// wherever the channel's bar was clicked (its offset changed).
struct Segments {
    std::vector<int> ofGroup;  // per group of the list; -1 when not painted
    std::vector<int> offset;   // per segment
};

Segments SegmentChannel(int channel, const std::vector<int>& order, const std::vector<char>& painted)
{
    Segments segments;
    segments.ofGroup.assign(ColourGroupList.size(), -1);
    for (int group : order) {
        if (group < 0 || group >= static_cast<int>(painted.size()) || !painted[static_cast<std::size_t>(group)])
            continue;
        const int offset = OffsetOf(ColourGroupList[static_cast<std::size_t>(group)], channel);
        if (segments.offset.empty() || segments.offset.back() != offset)
            segments.offset.push_back(offset);
        segments.ofGroup[static_cast<std::size_t>(group)] = static_cast<int>(segments.offset.size()) - 1;
    }
    return segments;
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
                                          const std::vector<int>& planned,
                                          const std::vector<Colour>& before,
                                          const std::vector<Colour>& shown)
{
    std::vector<SegmentShown> result(segments.offset.size(), SegmentShown{-1, 0, true});
    std::vector<std::pair<int, int>> seen;  // segment, value
    for (std::size_t pixel = 0; pixel < planned.size(); ++pixel) {
        if (planned[pixel] < 0 || shown[pixel] == kNoPixel)
            continue;
        const int segment = segments.ofGroup[static_cast<std::size_t>(planned[pixel])];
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
void JudgeChannel(int channel, const std::vector<int>& order, const std::vector<int>& planned,
                  const std::vector<char>& painted, const std::vector<Colour>& before,
                  const std::vector<Colour>& shown, std::vector<char>& wrong)
{
    const Segments segments = SegmentChannel(channel, order, painted);
    const std::vector<SegmentShown> bySegment = ShownBySegments(channel, segments, planned, before, shown);
    const std::vector<LearntOffset> learnt =
        LearnOffsets(segments, bySegment, ProvingSegments(bySegment));
    const bool rising = ValuesRise(learnt);
    std::vector<char> segmentRight(bySegment.size(), 0);
    for (std::size_t s = 0; s < bySegment.size(); ++s)
        segmentRight[s] = bySegment[s].value >= 0 &&
                          SegmentIsRight(segments.offset[s], bySegment[s].value, learnt, rising);
    for (std::size_t pixel = 0; pixel < planned.size(); ++pixel) {
        if (planned[pixel] < 0 || shown[pixel] == kNoPixel)
            continue;
        const int segment = segments.ofGroup[static_cast<std::size_t>(planned[pixel])];
        if (segment < 0)
            continue;
        const std::size_t s = static_cast<std::size_t>(segment);
        if (!segmentRight[s] || ValueOf(shown[pixel], channel) != bySegment[s].value)
            wrong[pixel] = 1;
    }
}

}  // namespace

std::vector<int> FindWrongPixels(const std::vector<Colour>& before, const std::vector<Colour>& shown,
                                 const std::vector<int>& order)
{
    if (shown.size() != PixelCount() || (!before.empty() && before.size() != shown.size()))
        return {};
    std::vector<int> planned;
    std::vector<char> painted;
    PlannedGroups(shown, planned, painted);
    std::vector<char> wrong(planned.size(), 0);
    for (int channel = 0; channel < kChannels; ++channel)
        JudgeChannel(channel, order, planned, painted, before, shown, wrong);
    std::vector<int> wrongPixels;
    for (std::size_t pixel = 0; pixel < wrong.size(); ++pixel)
        if (wrong[pixel])
            wrongPixels.push_back(static_cast<int>(pixel));
    return wrongPixels;
}

std::vector<ColourGroup> PlanRepaint(const std::vector<int>& wrongPixels)
{
    std::vector<int> planned(PixelCount(), -1);
    ForEachPlannedPixel([&](int pixel, int group) { planned[static_cast<std::size_t>(pixel)] = group; });
    const int adjust = TraceOptions.painterAdjust != 0 ? 1 : 0;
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
            group.runLengths.push_back(adjust);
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
