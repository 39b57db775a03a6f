/*
 * Learning where the copy lies on the painter's canvas, by painting and
 * reading back (the result is trace/canvas_grid.h): the first part of the
 * learning under "色合わせ", before the slider values are sampled.
 *
 * A click at DestPoint paints one canvas pixel: the screen pixels that
 * change are its footprint. Then, along the copy's first row, one click a
 * step just right of the last footprint found, at the middle of a footprint
 * as wide as that one: what changes is the next canvas pixel's footprint
 * (a click whose press lands on a canvas pixel already painted changes
 * nothing, and is made again one screen pixel further). The copy's first
 * column likewise, downwards. Every footprint is thus seen where a press
 * lands, whatever magnification and display scale the painter shows, with
 * the pattern that nearest-neighbour upscaling gives.
 *
 * Then a drag along the first row in another colour, from column 0 to far
 * along it, with one move: a painter that smooths the pointer paints it
 * only part of the way, and how far gives the stabiliser's weight.
 *
 * All of it is painted on the copy's first row and column, which the copy
 * paints over; there is no such place when the plan leaves a pixel of them
 * unpainted, and the copy then goes on at one screen pixel per canvas pixel.
 */
#pragma once

#include <cstdint>

// The footprint of one canvas pixel is at most this many screen pixels
// across (a magnification of 12 at a display scale of 200 %).
const int kMaxFootprint = 24;

// The stabiliser's drag reaches at most this many columns along the row.
const int kStabiliserDragColumns = 63;

// Prepares the learning for the copy at DestPoint; false when the footprints
// are known for it already, or when there is no place for it (see above).
bool BeginCanvasLearning();

// How many slider clicks and strokes the canvas learning makes.
long long CanvasLearningActions();

enum class CanvasStep {
    Going,     // one more click or drag made
    Finished,  // recorded (canvas_grid.h)
    Failed,    // nothing showed, or a click could not be made: nothing recorded
    Stopped,   // the user asked to stop, or took the mouse, meanwhile
};

// Makes the next click (or the drag) and reads back what it painted.
// waitLimitMs bounds the wait for a click to show.
CanvasStep RunCanvasLearningStep(std::uint32_t waitLimitMs);

// True while the canvas learning has steps left.
bool CanvasLearningGoing();

// Goes on after a stop: the first colour clicked again before the next click.
void ResumeCanvasLearning();
