/*
 * What a copy is made of: the source and destination the user picked, the
 * Palette the slider pick found and the options "はじめ" read. A copy the
 * user stopped is continued only into the same copy: when these are all
 * as they were when it started.
 */
#pragma once

#include "copy/trace_options.h"
#include "palette/palette.h"

struct CopyInputs {
    ScreenRect source;
    ScreenPoint dest;
    PaletteRecord palette;
    TraceOptionsRecord options;
};

// SourceRect, DestPoint, Palette and TraceOptions as they are now.
CopyInputs CurrentCopyInputs();

bool operator==(const CopyInputs& a, const CopyInputs& b);
inline bool operator!=(const CopyInputs& a, const CopyInputs& b) { return !(a == b); }
