/*
 * The painting order (see paint_order.h), a greedy walk over the colours.
 * From the colour just painted it goes on to a waiting colour on one of
 * the three lines through it, the colours that share two of its offsets
 * (one click); when those lines are used up, to a colour that shares one
 * offset (two clicks); only when no waiting colour shares any, to any
 * waiting one (three). It starts at the list's first group.
 *
 * Of the colours within reach it takes the one with the fewest waiting
 * colours on its own lines: one that only the current colour reaches in
 * one click is taken while it still can be, rather than left behind to
 * cost two clicks later. Only the first few waiting colours of a line are
 * weighed, so that a step costs as little on a long line as on a short
 * one.
 *
 * The lines are made by counting sorts over the offsets' ranks, each kind
 * sorted by its first channel, so that all lines of one offset of that
 * channel stand together and serve the two-click step. A painted colour
 * leaves its three lines by swaps, and an offset passes over its used-up
 * lines once, so a step's work is bounded and the whole walk grows with
 * the number of colours.
 */
#include "plan/paint_order.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <new>
#include <numeric>
#include <utility>

namespace {

// How many waiting colours of one line a step weighs, and how many lines
// of one offset a two-click step looks into.
const int kCandidatesPerLine = 2;
const int kLinesPerOffset = 16;

// A channel whose offsets span at most this many values is ranked through
// a table over the span, another by sorting. A plan's offsets span one
// slider.
const long long kRankTableSpan = 1 << 16;

// The three kinds of line: red-green, green-blue and blue-red. Kind k
// shares channels k and k + 1 (mod 3) and is sorted by channel k first.
const int kLineKinds = 3;

// A colour's ranks on red, green and blue: its offsets as keys
// 0..count-1 of a counting sort, whatever their values.
typedef std::array<int, 3> Ranks;

// Puts each colour's rank among the channel's distinct offsets in place of
// its offset. Returns, per rank, how many colours have a lower one, and
// the number of colours at the end: where each rank starts in a sort by
// the channel.
std::vector<int> RankChannel(std::vector<Ranks>& colours, int channel)
{
    int low = INT_MAX, high = INT_MIN;
    for (const Ranks& colour : colours) {
        low = std::min(low, colour[channel]);
        high = std::max(high, colour[channel]);
    }
    int count = 0;
    if (static_cast<long long>(high) - low < kRankTableSpan) {
        std::vector<int> rankOf(static_cast<std::size_t>(high - low) + 1, -1);
        for (const Ranks& colour : colours)
            rankOf[colour[channel] - low] = 0;
        for (int& rank : rankOf)
            if (rank == 0)
                rank = count++;
        for (Ranks& colour : colours)
            colour[channel] = rankOf[colour[channel] - low];
    } else {
        std::vector<int> offsets;
        offsets.reserve(colours.size());
        for (const Ranks& colour : colours)
            offsets.push_back(colour[channel]);
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        count = static_cast<int>(offsets.size());
        for (Ranks& colour : colours)
            colour[channel] = static_cast<int>(
                std::lower_bound(offsets.begin(), offsets.end(), colour[channel]) - offsets.begin());
    }
    std::vector<int> starts(static_cast<std::size_t>(count) + 1, 0);
    for (const Ranks& colour : colours)
        ++starts[colour[channel] + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    return starts;
}

// The colours reordered by their rank on one channel, keeping their order
// among equal ranks: a counting sort, given where each rank starts.
std::vector<int> SortByChannel(const std::vector<int>& order, const std::vector<Ranks>& ranks, int channel,
                               std::vector<int> next)
{
    std::vector<int> sorted(order.size());
    for (int c : order)
        sorted[next[ranks[c][channel]]++] = c;
    return sorted;
}

// One line: the colours of one pair of offsets, in the slots from first
// on of its kind's members, the waiting ones first. A painted colour
// leaves by a swap with the line's last waiting one.
struct Line {
    int first;
    int waiting;
    int firstRank;  // the colours' rank on the kind's first channel
};

// What a step reads and writes of a colour, kept together.
struct WalkColour {
    int line[kLineKinds];  // its line of each kind
    int slot[kLineKinds];  // its slot in each kind's members
    bool painted;
};

// The walk names colours by their place in the red-green sort, so that
// the colours of one red-green line have neighbouring names.
class ColourWalk {
public:
    explicit ColourWalk(const std::vector<ColourGroup>& groups)
    {
        std::vector<Ranks> ranks(groups.size());
        for (std::size_t g = 0; g < groups.size(); ++g)
            ranks[g] = {groups[g].red, groups[g].green, groups[g].blue};
        std::vector<int> starts[3];
        for (int channel = 0; channel < 3; ++channel)
            starts[channel] = RankChannel(ranks, channel);

        // Sorted by a pair's second channel and then stably by its first,
        // the colours stand sorted by the pair.
        std::vector<int> order(groups.size());
        std::iota(order.begin(), order.end(), 0);
        groupOf_ = SortByChannel(SortByChannel(order, ranks, 1, starts[1]), ranks, 0, starts[0]);
        std::vector<Ranks> ranksByName(groups.size());
        for (std::size_t name = 0; name < groups.size(); ++name)
            ranksByName[name] = ranks[groupOf_[name]];

        colours_.assign(groups.size(), WalkColour{{0, 0, 0}, {0, 0, 0}, false});
        std::vector<int> blueRed = SortByChannel(order, ranksByName, 2, starts[2]);
        std::vector<int> greenBlue = SortByChannel(blueRed, ranksByName, 1, starts[1]);
        for (int kind = 0; kind < kLineKinds; ++kind)
            firstLine_[kind].assign(starts[kind].size(), 0);
        FillKind(0, std::move(order), ranksByName);
        FillKind(1, std::move(greenBlue), ranksByName);
        FillKind(2, std::move(blueRed), ranksByName);
    }

    int NameOf(int group) const
    {
        return static_cast<int>(std::find(groupOf_.begin(), groupOf_.end(), group) - groupOf_.begin());
    }

    int GroupOf(int name) const { return groupOf_[name]; }

    void Paint(int name)
    {
        WalkColour& colour = colours_[name];
        colour.painted = true;
        for (int kind = 0; kind < kLineKinds; ++kind) {
            Line& line = lines_[kind][colour.line[kind]];
            const int last = members_[kind][line.first + --line.waiting];
            members_[kind][colour.slot[kind]] = last;
            colours_[last].slot[kind] = colour.slot[kind];
        }
    }

    // The colour to paint after current, which is painted; some colour
    // must still wait.
    int Next(int current)
    {
        Choice choice;
        for (int kind = 0; kind < kLineKinds; ++kind)
            Weigh(kind, colours_[current].line[kind], choice);
        for (int kind = 0; kind < kLineKinds && choice.Empty(); ++kind)
            WeighOffset(kind, lines_[kind][colours_[current].line[kind]].firstRank, choice);
        if (!choice.Empty())
            return choice.Name();
        while (colours_[firstWaiting_].painted)
            ++firstWaiting_;
        return firstWaiting_;
    }

private:
    // The best colour weighed so far, as its ties in the high half and its
    // name in the low half of one number: the smallest number wins, the
    // fewest ties and on a draw the earlier name, without a branch the
    // processor could mispredict.
    struct Choice {
        unsigned long long best = ~0ull;
        bool Empty() const { return best == ~0ull; }
        int Name() const { return static_cast<int>(best & 0xFFFFFFFFu); }
    };

    // Makes the lines of one kind from the colours sorted by its pair of
    // channels. firstLine_[kind] holds a zero per rank of its first
    // channel and one more.
    void FillKind(int kind, std::vector<int> sorted, const std::vector<Ranks>& ranks)
    {
        const int first = kind;
        const int second = (kind + 1) % 3;
        std::vector<Line>& lines = lines_[kind];
        std::vector<int>& firstLine = firstLine_[kind];
        for (std::size_t slot = 0; slot < sorted.size(); ++slot) {
            const Ranks& colour = ranks[sorted[slot]];
            const Ranks* before = slot > 0 ? &ranks[sorted[slot - 1]] : nullptr;
            if (!before || (*before)[first] != colour[first] || (*before)[second] != colour[second]) {
                lines.push_back(Line{static_cast<int>(slot), 0, colour[first]});
                ++firstLine[colour[first] + 1];
            }
            ++lines.back().waiting;
            colours_[sorted[slot]].line[kind] = static_cast<int>(lines.size()) - 1;
            colours_[sorted[slot]].slot[kind] = static_cast<int>(slot);
        }
        std::partial_sum(firstLine.begin(), firstLine.end(), firstLine.begin());
        nextLineWaiting_[kind] = firstLine;
        members_[kind] = std::move(sorted);
    }

    // The waiting colours one click away from name, itself not counted.
    int Ties(int name) const
    {
        const WalkColour& colour = colours_[name];
        return lines_[0][colour.line[0]].waiting + lines_[1][colour.line[1]].waiting +
               lines_[2][colour.line[2]].waiting - 3;
    }

    // Weighs the first few waiting colours of a line.
    void Weigh(int kind, int lineIndex, Choice& choice) const
    {
        const Line& line = lines_[kind][lineIndex];
        const int end = line.first + std::min(line.waiting, kCandidatesPerLine);
        for (int slot = line.first; slot < end; ++slot) {
            const int name = members_[kind][slot];
            const unsigned long long ties = static_cast<unsigned long long>(Ties(name));
            choice.best = std::min(choice.best, ties << 32 | static_cast<unsigned>(name));
        }
    }

    // Weighs the colours whose rank on the kind's first channel is rank,
    // in the first few of their lines from the first that still holds any.
    void WeighOffset(int kind, int rank, Choice& choice)
    {
        int& line = nextLineWaiting_[kind][rank];
        const int end = firstLine_[kind][rank + 1];
        while (line < end && lines_[kind][line].waiting == 0)
            ++line;
        for (int looked = line; looked < end && looked < line + kLinesPerOffset; ++looked)
            Weigh(kind, looked, choice);
    }

    std::vector<int> groupOf_;         // per name
    std::vector<WalkColour> colours_;  // per name
    // Per kind of line: the colours line by line, the lines, and per rank
    // of the kind's first channel its first line and the first of its
    // lines that may still hold a waiting colour (one more at the end).
    std::vector<int> members_[kLineKinds];
    std::vector<Line> lines_[kLineKinds];
    std::vector<int> firstLine_[kLineKinds];
    std::vector<int> nextLineWaiting_[kLineKinds];
    int firstWaiting_ = 0;  // every name before it is painted
};

}  // namespace

std::vector<int> PlanPaintingOrder(const std::vector<ColourGroup>& groups)
{
    std::vector<int> order;
    if (groups.empty())
        return order;
    try {
        order.reserve(groups.size());
        ColourWalk walk(groups);
        // The walk starts at the list's first group, which must stay first
        // when it is the row fill; without one, starting from the colour
        // with the fewest ties instead gained nothing on photographs.
        int current = walk.NameOf(0);
        walk.Paint(current);
        order.push_back(0);
        while (order.size() < groups.size()) {
            current = walk.Next(current);
            walk.Paint(current);
            order.push_back(walk.GroupOf(current));
        }
    } catch (const std::bad_alloc&) {
        order.clear();
    }
    return order;
}

std::vector<int> ListOrder(const std::vector<ColourGroup>& groups)
{
    std::vector<int> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

int SliderClicksBetween(const ColourGroup* before, const ColourGroup& next)
{
    if (before == nullptr)
        return 3;
    return (next.red != before->red) + (next.green != before->green) + (next.blue != before->blue);
}

long long CountSliderClicks(const std::vector<ColourGroup>& groups, const std::vector<int>& order)
{
    long long clicks = 0;
    const ColourGroup* before = nullptr;
    for (int index : order) {
        clicks += SliderClicksBetween(before, groups[static_cast<std::size_t>(index)]);
        before = &groups[static_cast<std::size_t>(index)];
    }
    return clicks;
}

bool KeepListOrder = false;

void OrderColourGroups(std::vector<ColourGroup>& groups)
{
    if (KeepListOrder)
        return;
    const std::vector<int> order = PlanPaintingOrder(groups);
    if (order.size() != groups.size())
        return;
    try {
        std::vector<ColourGroup> ordered;
        ordered.reserve(groups.size());
        for (int index : order)
            ordered.push_back(std::move(groups[static_cast<std::size_t>(index)]));
        groups.swap(ordered);
    } catch (const std::bad_alloc&) {
        // Nothing was moved yet: reserve is the only allocation.
    }
}
