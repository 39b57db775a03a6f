/*
 * The learnt slider table and the choice of a click position for each
 * channel byte (see slider_values.h).
 */
#include "palette/slider_values.h"

#include <algorithm>
#include <cstdlib>

SliderValuesRecord SliderValues = {false, 0, {}, -1};

namespace {

int LinearOffset(int value, ChannelScale scale)
{
    return static_cast<int>((static_cast<long long>(value) * scale) / 255);
}

int PositionCount()
{
    return static_cast<int>(SliderValues.values[0].size());
}

}  // namespace

void KeepBarOrder(std::vector<int>& values)
{
    // The longest run of known values that never falls, by patience
    // sorting: tails[k] is the index ending the best such run of k + 1
    // values found so far, its value the smallest possible.
    std::vector<int> tails, before(values.size(), -1);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        if (values[static_cast<std::size_t>(i)] == kValueUnknown)
            continue;
        const int value = values[static_cast<std::size_t>(i)];
        const auto at = std::upper_bound(tails.begin(), tails.end(), value, [&values](int v, int index) {
            return v < values[static_cast<std::size_t>(index)];
        });
        if (at != tails.begin())
            before[static_cast<std::size_t>(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<char> kept(values.size(), 0);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[static_cast<std::size_t>(i)])
        kept[static_cast<std::size_t>(i)] = 1;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!kept[i])
            values[i] = kValueUnknown;
}

namespace {

// Of the positions that give exactly `value`, the one nearest its linear
// offset; -1 when none does.
int PositionOfValue(int channel, int value, ChannelScale scale)
{
    const int wanted = LinearOffset(value, scale) - SliderValues.firstOffset;
    int best = -1;
    for (int i = 0; i < PositionCount(); ++i) {
        if (SliderValues.values[channel][i] != value)
            continue;
        if (best < 0 || std::abs(i - wanted) < std::abs(best - wanted))
            best = i;
    }
    return best;
}

}  // namespace

void ForgetSliderValues()
{
    SliderValues.learnt = false;
    SliderValues.firstOffset = 0;
    for (std::vector<int>& channel : SliderValues.values)
        channel.clear();
    SliderValues.releasePainted = -1;
}

void RecordSliderValues(int firstOffset, const std::vector<int> (&values)[3], int releasePainted)
{
    ForgetSliderValues();
    const ChannelScale scale = Palette.greenScale;
    bool any = false;
    for (int channel = 0; channel < 3; ++channel) {
        SliderValues.values[channel] = values[channel];
        SliderValues.values[channel].resize(values[0].size(), kValueUnknown);
        KeepBarOrder(SliderValues.values[channel]);
        for (int value : SliderValues.values[channel])
            any = any || value != kValueUnknown;
    }
    SliderValues.firstOffset = firstOffset;
    SliderValues.releasePainted = releasePainted;
    SliderValues.learnt = any;
}

int LearntValueAt(int channel, int offset)
{
    const int i = offset - SliderValues.firstOffset;
    if (!SliderValues.learnt || channel < 0 || channel > 2 || i < 0 || i >= PositionCount())
        return kValueUnknown;
    return SliderValues.values[channel][i];
}

int SliderOffsetFor(int channel, int value, ChannelScale scale)
{
    const int linear = LinearOffset(value, scale);
    if (!SliderValues.learnt)
        return linear;
    // The nearest learnt values below and above (or at) value.
    int below = -1, above = -1;
    for (int i = 0; i < PositionCount(); ++i) {
        const int v = SliderValues.values[channel][i];
        if (v == kValueUnknown)
            continue;
        if (v <= value && (below < 0 || v > below))
            below = v;
        if (v >= value && (above < 0 || v < above))
            above = v;
    }
    if (below < 0 && above < 0)
        return linear;
    int chosen = below < 0 ? above : above < 0 ? below : value - below <= above - value ? below : above;
    if (below >= 0 && above >= 0 && value - below == above - value && below != above) {
        // Equally near: the value whose position the linear scale comes closer to.
        const int atBelow = PositionOfValue(channel, below, scale) + SliderValues.firstOffset;
        const int atAbove = PositionOfValue(channel, above, scale) + SliderValues.firstOffset;
        chosen = std::abs(atAbove - linear) < std::abs(atBelow - linear) ? above : below;
    }
    return PositionOfValue(channel, chosen, scale) + SliderValues.firstOffset;
}

int SmallestSliderOffset(ChannelScale scale)
{
    int smallest = 0;
    for (int channel = 0; channel < 3; ++channel)
        for (int value : {0, 255})
            smallest = std::min(smallest, SliderOffsetFor(channel, value, scale));
    return smallest;
}

int LargestSliderOffset(ChannelScale scale)
{
    int largest = scale;
    for (int channel = 0; channel < 3; ++channel)
        for (int value : {0, 255})
            largest = std::max(largest, SliderOffsetFor(channel, value, scale));
    return largest;
}
