/*
 * The order in which the trace paints the plan's groups. Between two
 * groups the trace clicks only the slider bars whose offset changes, so the
 * order decides how many clicks a copy needs: a colour that shares two
 * offsets with the one painted before it costs one click, a colour that
 * shares none costs three. The groups' pixels do not overlap, so every
 * order paints the same canvas, as long as the row fill stays first: the
 * other colours are painted over it.
 */
#pragma once

#include <vector>

#include "plan/colour_groups.h"

// Every index of groups once, in an order that needs few slider clicks:
// a walk that goes on to a colour sharing two offsets with the one before
// wherever there is such a colour, else to one sharing a single offset.
// Group 0 stays first, so a row fill (see RowFillFirst) is painted under
// everything else. The same list always gives the same order, and the
// work grows with the number of groups. Empty when groups is empty, or
// when memory runs out: then the caller keeps the list's own order.
std::vector<int> PlanPaintingOrder(const std::vector<ColourGroup>& groups);

// The list's own order, 0 to its size - 1: the order in which the colours
// first occur in the scan.
std::vector<int> ListOrder(const std::vector<ColourGroup>& groups);

// The slider clicks a trace makes painting the groups in order, counted
// as the trace clicks them: all three bars for the first group, then each
// bar whose offset differs from the group painted before.
long long CountSliderClicks(const std::vector<ColourGroup>& groups, const std::vector<int>& order);

// The order the trace paints the current ColourGroupList in: positions in
// it are what the trace counts groups by. OrderColourGroups sets it from
// the list; the Start command MUST call it right after BuildColourGroups,
// which empties it. Empty (or not the list's size), the trace paints the
// list in its own order.
extern std::vector<int> PaintingOrder;
void OrderColourGroups();

// The list's group painted at `position` of the painting order.
int GroupAtPosition(int position);
