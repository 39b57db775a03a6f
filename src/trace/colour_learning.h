/*
 * "色合わせ": before the first copy after a pick, the trace learns what one
 * click at each position along the bars selects, so that the plan can
 * click, for every channel byte, the position the painter shows nearest
 * (palette/slider_values.h). A browser's painter steps its channels by 5
 * and reaches full a few columns past its bar's end; no scale measured on
 * the screen says so.
 *
 * One sample per position: all three bars clicked at that position, then a
 * short drag on pixels of the copy (which the copy paints over later, so
 * no sample survives it), and the pixel read back from the screen. The
 * pixel read is one the pointer's mark cannot cover: a painter may mark
 * the pointer by flipping the 2 x 2 pixels up and left of it, so the drag
 * goes from S to S + 4 and S + 2 is read. Two positions sampled in a row
 * lie about half the bar apart, so that two samples in a row differ and
 * each shows as a change; a sample that shows no change waits only a few
 * times the slowest change seen so far, not a poll limit. A sample whose
 * click or drag the painter lost shows the value the one before it gave:
 * its position is sampled again after the others (at most three passes).
 * The positions lie on the bars' click rows, inside the rectangle the user
 * dragged round them: those of the linear scale (x0 to x0 + scale), then,
 * only while the last one still falls short of full (or of nothing), one
 * by one beyond its ends, at most kLearnMargin columns. At the end the drag's release pixel, read once the pointer
 * has left the canvas, tells whether a drag paints where it is released.
 *
 * Before the samples, the learning finds where the copy lies on the
 * canvas (trace/canvas_learning.h), and the samples' drags and reads
 * follow those footprints.
 *
 * The learning runs as the first part of a trace, one sample per idle
 * pass; the user stops it as any part, and a continue goes on from the
 * sample it stopped at.
 */
#pragma once

#include <cstdint>

#include "app/desktop.h"

// Columns sampled past either end of the linear scale (x0 to x0 + scale).
const int kLearnMargin = 6;

// A sample that shows no change is taken as unchanged after this many
// times the slowest change seen so far, and at least kSameSampleMinMs, at
// most kSameSampleMaxMs.
const int kSameSampleFactor = 4;
const std::uint32_t kSameSampleMinMs = 100;
const std::uint32_t kSameSampleMaxMs = 2000;

// This many samples in a row that show no change end the learning: the
// painter shows nothing of them (its canvas is covered, or it takes no
// input), and waiting on every position would take minutes.
const int kUnchangedSamplesGivingUp = 8;

// True when the copy about to start should learn first: "色合わせ" is on,
// and the canvas's footprints are not known for the copy or nothing is
// learnt for the Palette found.
bool LearningWanted();

// Prepares the learning for the plan just built (ColourGroupList): first
// the canvas's footprints (trace/canvas_learning.h), unless known, then,
// unless learnt, the samples' positions; their place is found once the
// footprints are known. False when there is nothing to learn or no place
// for it (no five pixels in a row that the copy paints, on the screen):
// the copy then goes on as without it.
bool BeginLearning();

// How many slider clicks and strokes the learning makes.
long long LearningActions();

// Where the learning is.
enum class LearningStep {
    Going,     // one more sample taken
    Finished,  // the table is recorded (palette/slider_values.h)
    Failed,    // a click could not be made, or nothing showed: nothing recorded
    Stopped,   // the user asked to stop, or took the mouse, meanwhile
};

// Takes the next sample; after the last, works out whether a drag paints
// its release pixel and records the table.
LearningStep RunLearningStep();

// Goes on after a stop: the next sample from the bar's middle again, as
// the first, and the read pixel as the screen shows it now.
void ResumeLearning();

// The smallest and largest slider offsets the learning clicks; false when
// no learning is prepared.
bool LearningOffsets(int& smallest, int& largest);
