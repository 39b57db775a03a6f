/*
 * What each click position along the painter's bars was seen to select
 * ("色合わせ"): the painter's bars need not give a channel the value the
 * linear scale expects (a browser's painter steps by 5 and reaches full a
 * few columns past its bar), so the trace learns, before the first copy
 * after a pick, the value one click at each position gives, and the plan
 * then clicks, for every channel byte, the position whose value is
 * nearest. Lasts as long as the Palette it was learnt on: every detection
 * and every clearing of the slider lines forgets it. Written only through
 * RecordSliderValues and ForgetSliderValues.
 */
#pragma once

#include <vector>

#include "palette/palette.h"

// A value not learnt (or not trusted) for a position.
const int kValueUnknown = -1;

enum SliderChannel { kSliderRed = 0, kSliderGreen = 1, kSliderBlue = 2 };

struct SliderValuesRecord {
    bool learnt;
    // The offset (from the lines' x0) of the first position learnt; the
    // positions follow one column apart.
    int firstOffset;
    // Per channel, the value each position gave, kValueUnknown where it was
    // not seen (a click there did nothing, or the read was not to be trusted).
    std::vector<int> values[3];
    // Whether a drag paints the pixel it is released on: 1 yes, 0 no, -1 not
    // learnt (the "しぃペインター" box then says).
    int releasePainted;
};

extern SliderValuesRecord SliderValues;

void ForgetSliderValues();

// Keeps what the learning saw, and forgets positions whose value cannot be
// what a click there gives: a bar gives more of its channel the further
// right it is clicked, or never less, so the fewest values that break that
// order (KeepBarOrder) are dropped. values holds one entry per position
// from firstOffset on, for each channel.
void RecordSliderValues(int firstOffset, const std::vector<int> (&values)[3], int releasePainted);

// Keeps the most values that keep the bar's order (more of the channel
// further right, or never less) and drops the others, as RecordSliderValues
// does: a click that did nothing or was lost shows a value out of order.
void KeepBarOrder(std::vector<int>& values);

// The value a click at offset gives channel, kValueUnknown when not learnt.
int LearntValueAt(int channel, int offset);

// The offset the plan clicks for a channel byte: without a learnt table
// the linear one, (value * scale) / 255; with it, a position whose learnt
// value is nearest to value. Of several positions that give one value the
// one nearest to that value's linear offset is taken (the smaller on a
// tie), so that all bytes shown alike share one position; of two values
// equally near, the one whose position is nearer the byte's linear offset.
int SliderOffsetFor(int channel, int value, ChannelScale scale);

// The smallest and largest offset SliderOffsetFor can give: 0 and scale
// without a table.
int SmallestSliderOffset(ChannelScale scale);
int LargestSliderOffset(ChannelScale scale);
