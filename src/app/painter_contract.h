/*
 * What the target painter must show on the screen for Vellipa to drive it:
 * three horizontal slider bars in these colours, red above green above
 * blue, over the same columns. The colours are COLORREF values, 0x00BBGGRR,
 * as a screen pixel read returns them. A painter that shows them exactly is
 * found by the probe alone; a browser's painter shows them a few steps off
 * (a nearly clear layer lies over its sliders), its bars showing the current
 * colour with a darker last column and a label drawn over them, and is
 * found by a search within kBarColourTolerance.
 */
#pragma once

#include "app/desktop.h"

const Colour kRedBarColour = 0x009696FAu;    // (250, 150, 150)
const Colour kGreenBarColour = 0x0038F282u;  // (130, 242, 56)
const Colour kBlueBarColour = 0x00FF8080u;   // (128, 128, 255)

// A pixel shows a bar's colour when each of its channels lies within this
// many steps of the colour's. The web painter's overlay moves a channel by
// at most 3 and its anti-aliased label blends into the bar's edges: 6 takes
// the first and a little of the second, and still keeps the three colours
// (and their darker columns) far apart.
const int kBarColourTolerance = 6;
