/*
 * The stand-in painter's event log: one line for every left press it takes
 * on a bar and for every drag it finishes, so that a test or a benchmark
 * can count the slider clicks and strokes a painter really received, and
 * see when input stops. The window writes each line at once, after the
 * GetTickCount millisecond at which it handled the event:
 *
 *   TICK click red|green|blue VALUE    a press on a bar; VALUE is the
 *                                      channel's value after it
 *   TICK stroke X0 Y0 X1 Y1            a finished drag, canvas coordinates
 *                                      of its press and release points
 *   TICK press X Y                     a press anywhere else (client
 *                                      coordinates); it does nothing
 *   TICK dropped X Y                   a press the lossy mode dropped,
 *                                      wherever it landed (client
 *                                      coordinates); its drag logs nothing
 *   TICK chip black|white              the web kind: a press on a chip
 *   TICK screen-press X Y              the web kind, or with --move-by:
 *                                      the screen point of every left
 *                                      press taken, just before its own
 *                                      line, so that presses can be
 *                                      checked after the window moved
 *   TICK moved DY                      the window moved DY rows down
 *
 * A press on the canvas is not logged by itself: it is the start of the
 * stroke that its release logs.
 */
#pragma once

#include <string>

#include "painter_model.h"

namespace standin {

// The line (without tick or newline) for a left press at client point
// (x, y) that the state has just handled; empty for a press that started a
// drag on the canvas; "dropped X Y" for a press the lossy mode dropped.
std::string PressEventLine(const PainterState& state, int x, int y);

// Whether the log gets a "screen-press" line for every left press.
bool LogsScreenPresses(const PainterOptions& options);

// The line (without tick or newline) for a finished drag.
std::string StrokeEventLine(const Stroke& stroke);

}  // namespace standin
