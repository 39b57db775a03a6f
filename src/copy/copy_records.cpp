/*
 * Storage of the copy's program-wide records (the picked areas, the
 * options and the mode, all zero at start-up), their comparisons and the
 * rule the options set for the length of a drag.
 */
#include "copy/copy_inputs.h"
#include "copy/selection.h"
#include "copy/trace_mode.h"
#include "copy/trace_options.h"
#include "palette/slider_values.h"

Mode TraceMode = Mode::Idle;
ScreenRect SourceRect = {0, 0, 0, 0};
ScreenPoint DestPoint = {0, 0};
TraceOptionsRecord TraceOptions = {0, 0, 0, 0, 0, 0, 0, 0};

bool operator==(const TraceOptionsRecord& a, const TraceOptionsRecord& b)
{
    return a.syncOnColourSwitch == b.syncOnColourSwitch && a.syncOnMouseMove == b.syncOnMouseMove &&
           a.painterAdjust == b.painterAdjust && a.syncEveryPixel == b.syncEveryPixel &&
           a.syncWaitMs == b.syncWaitMs && a.transparentTopLeft == b.transparentTopLeft &&
           a.finishCheck == b.finishCheck && a.learnColours == b.learnColours;
}

bool SliderTableInUse()
{
    return TraceOptions.learnColours != 0 && SliderValues.learnt;
}

int ReleasePastPaint()
{
    if (SliderTableInUse() && SliderValues.releasePainted >= 0)
        return SliderValues.releasePainted != 0 ? 0 : 1;
    return TraceOptions.painterAdjust != 0 ? 1 : 0;
}

CopyInputs CurrentCopyInputs()
{
    return CopyInputs{SourceRect, DestPoint, Palette, TraceOptions};
}

bool operator==(const CopyInputs& a, const CopyInputs& b)
{
    return a.source == b.source && a.dest == b.dest && a.palette == b.palette && a.options == b.options;
}
