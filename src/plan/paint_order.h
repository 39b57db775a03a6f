/*
 * The order in which the trace paints a plan's groups: the trace paints a
 * list of groups from its first to its last, so the Start command puts the
 * ColourGroupList in this order, and a repaint round its own list. Between
 * two groups the trace clicks only the slider bars whose offset changes,
 * so the order decides how many clicks a copy needs: a colour that shares
 * two offsets with the one painted before it costs one click, a colour
 * that shares none costs three. The groups' pixels do not overlap, so
 * every order paints the same canvas, as long as the row fill stays first:
 * the other colours are painted over it.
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

// The slider clicks that select next after before (null: nothing selected
// yet): all three bars first, then each bar whose offset differs.
int SliderClicksBetween(const ColourGroup* before, const ColourGroup& next);

// The slider clicks a trace makes painting the groups in order, counted
// as the trace clicks them (SliderClicksBetween each group and the one
// painted before it).
long long CountSliderClicks(const std::vector<ColourGroup>& groups, const std::vector<int>& order);

// Puts groups in the painting order PlanPaintingOrder plans for them; they
// keep their own order when it plans none, or when KeepListOrder is set.
// The Start command MUST call it on the ColourGroupList right after
// BuildColourGroups, and so must anything that rebuilds the list.
void OrderColourGroups(std::vector<ColourGroup>& groups);

// Set only by a build that paints every list in its own order (the
// benchmark's comparison of the two orders); false otherwise.
extern bool KeepListOrder;
