/*
 * TraceMode: what the program is doing, one program-wide value. Idle and
 * Tracing show the panel; the three pick modes show the overlay; only
 * Tracing makes the idle step paint.
 *
 * Idle at start-up. Two places write it then: the overlay enters a pick
 * mode and returns from it to Idle (ui/overlay_win32.cpp), and the trace
 * sets Tracing when a part of a copy starts and Idle when the trace ends
 * (EndTrace, trace/trace_driver.h), whoever ended it. A pick begun during
 * a trace ends the trace first.
 */
#pragma once

enum class Mode {
    Idle = 0,
    PickSource = 1,
    PickDestination = 2,
    PickPalette = 3,
    Tracing = 4,
};

extern Mode TraceMode;
