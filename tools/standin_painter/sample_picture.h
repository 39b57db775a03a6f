/*
 * The sample picture that the stand-in painter shows beside its canvas for
 * Vellipa to copy: a picture file when one is named (--sample-file), else
 * computed, the same for every run of a given size. At the default 64 x 48
 * the computed one has:
 *   - a dark teal background broken, in every row, by confetti dots of six
 *     colours, so that the background colour has many more runs than the
 *     picture has rows (a copy paints it first as whole rows);
 *   - a disc of a smooth two-way gradient, several hundred colours;
 *   - a band of hues, light to dark;
 *   - a row of swatches with channels at 0, 1, 127, 128, 254 and 255, the
 *     values where slider mappings differ.
 * No pixel is near white (no channel set with all three at 250 or more), so
 * that every stroke changes the white canvas it lands on.
 */
#pragma once

#include <string>
#include <vector>

#include "app/desktop.h"
#include "painter_options.h"

namespace standin {

// width x height pixels, row after row.
std::vector<Colour> MakeSamplePicture(int width, int height);

// The sample the options ask for, row after row: the picture in
// options.sampleSourceFile, whose size then becomes options' sample size,
// or else MakeSamplePicture at that size. False, with a one-line reason
// that names the file, when the file cannot be read or a side of its
// picture exceeds kMaxPictureSide.
bool LoadSamplePicture(PainterOptions& options, std::vector<Colour>& picture, std::string& error);

}  // namespace standin
