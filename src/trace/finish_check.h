/*
 * The check after a copy ("仕上げ確認"): which pixels of the copy the screen
 * shows wrong, and the plan that paints them again.
 *
 * How the painter shows a colour is not known in advance: the value a bar
 * offset gives its channel need not be linear, and two offsets may give
 * one value. It is learnt from the copy itself. The three channels are
 * independent, and a channel keeps the value of the offset last clicked on
 * its bar, so the colours painted between two clicks on a bar, in the order
 * the trace selected them, show one value of that channel: a segment. The
 * trace records which bars it clicked for every colour it selected and
 * which selection last painted each pixel (the copy, a continue after a
 * stop and every repaint alike). A lost stroke leaves pixels that differ
 * from the rest of their segment; a lost click leaves a whole segment
 * showing the value of the segment before it.
 *
 * A segment whose value differs from the segment's before it proves that
 * its click arrived, unless every pixel of it still shows what it showed
 * before it was painted (its strokes may all have been lost): before the
 * copy, or, painted again in a repaint round, what the check before that
 * round read. The value of an
 * offset is the one most of its proving segments show; a segment showing
 * another is wrong. An offset no segment proves is judged by its
 * neighbours: a bar gives more of its channel the further along it is
 * clicked, or never less, so its value must lie between those of the
 * nearest learnt offsets below and above it (in whichever direction the
 * learnt offsets run). Within a segment every pixel shows the segment's
 * value; one that does not is wrong.
 *
 * What cannot be told apart is left as right: a lost click whose value the
 * learnt offsets allow (two offsets may give one value), and a colour all
 * of whose strokes were lost where it shares no offset with its neighbours
 * and the canvas shows a value its offsets allow. A painter whose bars do
 * not keep their order may have right pixels painted again.
 */
#pragma once

#include <vector>

#include "app/desktop.h"
#include "plan/colour_groups.h"

// What the trace painted, as the check needs it: every colour it selected,
// in the order selected, with its offsets and the bars it clicked for it;
// and for each pixel of the copy (column + SourceWidth * row) the selection
// its last stroke was painted in, -1 for none. Written by the trace.
struct PaintedColour {
    int red;
    int green;
    int blue;
    int clickedBars;  // bit 0 red, bit 1 green, bit 2 blue
};
struct PaintHistory {
    std::vector<PaintedColour> colours;
    std::vector<int> lastPaintedWith;
};
extern PaintHistory Painted;

// Forgets the history, for a new copy of SourceWidth x SourceHeight pixels.
void ForgetPainted();

// The source index just past the last pixel a run that starts at `start`
// paints: its drag of `length` columns, less the release pixel under
// painterAdjust, never past its row. SourceWidth MUST be positive.
int RunPaintedEnd(int start, int length);

// The selection the next strokes are painted in; and the pixels from
// `start` to `end` (exclusive, source indexes on one row) painted in it.
void RecordColourSelected(int red, int green, int blue, int clickedBars);
void RecordPixelsPainted(int start, int end);

// How many pixels of the copy a stroke painted in selection `first` or in
// a later one (none when first is negative): each pixel once, however
// often it was painted since.
int PixelsPaintedSince(int first);

// Hides (as kNoPixel) the pixels of shown, the copy as the screen shows it,
// that another window covers: the top-level window under them
// (TopLevelWindowAt) is not painter. Returns how many of them a stroke
// painted: they can be neither judged nor painted again.
int HideCoveredPixels(std::vector<Colour>& shown, std::uintptr_t painter);

// The source indexes of the copy's wrong pixels, ascending. shown holds
// the copy as the screen shows it, one colour per source index, kNoPixel
// where no pixel of the screen can be seen; before, as each pixel showed
// before the stroke that last painted it (empty when not known). Judged
// from Painted: pixels no stroke
// painted (the colour "左上色を透過" leaves out among them) and pixels off
// the screen are never wrong.
std::vector<int> FindWrongPixels(const std::vector<Colour>& before, const std::vector<Colour>& shown);

// For each pixel of the copy (source index), the position in
// ColourGroupList of the group whose run paints it last (the row fill
// first, every other colour over it), -1 where no run paints it.
std::vector<int> PlannedGroupOfPixels();

// The plan that paints the given pixels again, as BuildColourGroups plans
// a copy: one group per colour of ColourGroupList that has such pixels,
// with that colour's offsets, its runs the stretches of those pixels that
// follow one another on a row, lengthened under painterAdjust as the
// plan's are; groups in the list's order.
std::vector<ColourGroup> PlanRepaint(const std::vector<int>& wrongPixels);
