/*
 * The check after a copy ("仕上げ確認"): which pixels of the copy the screen
 * shows wrong, and the plan that paints them again.
 *
 * How the painter shows a colour is not known in advance: the value a bar
 * offset gives its channel need not be linear, and two offsets may give
 * one value. It is learnt from the copy itself. The three channels are
 * independent, and a channel keeps the value of the offset last clicked on
 * its bar, so the groups painted between two clicks on a bar, in the order
 * they were painted, show one value of that channel: a segment. A lost
 * stroke leaves pixels that differ from the rest of their segment; a lost
 * click leaves a whole segment showing the value of the segment before it.
 *
 * A segment whose value differs from the segment's before it proves that
 * its click arrived, unless every pixel of it still shows what it showed
 * before the copy (its strokes may all have been lost). The value of an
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

// The source indexes (column + SourceWidth * row) of the copy's wrong
// pixels, ascending. shown holds the copy as the screen shows it, one
// colour per source index (SourceWidth * SourceHeight), kNoPixel where no
// pixel of the screen can be seen; before, as it showed before the copy
// (empty when not known). order lists the groups of
// ColourGroupList in the order they were painted; each switch of colour
// clicked the bars whose offset changed. Pixels that the plan leaves
// unpainted (the colour "左上色を透過" leaves out) and pixels off the screen
// are never wrong.
std::vector<int> FindWrongPixels(const std::vector<Colour>& before, const std::vector<Colour>& shown,
                                 const std::vector<int>& order);

// The plan that paints the given pixels again, as BuildColourGroups plans
// a copy: one group per colour of ColourGroupList that has such pixels,
// with that colour's offsets, its runs the stretches of those pixels that
// follow one another on a row, lengthened under painterAdjust as the
// plan's are; groups in the list's order.
std::vector<ColourGroup> PlanRepaint(const std::vector<int>& wrongPixels);
