/*
 * The learning of the slider values (see colour_learning.h): its place and
 * positions, one sample per step, and the release pixel's test.
 */
#include "trace/colour_learning.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include "app/desktop.h"
#include "app/screen.h"
#include "copy/selection.h"
#include "copy/trace_options.h"
#include "palette/palette.h"
#include "palette/slider_values.h"
#include "plan/colour_groups.h"
#include "trace/canvas_grid.h"
#include "trace/canvas_learning.h"
#include "trace/cursor_hold.h"
#include "trace/finish_check.h"
#include "trace/progress.h"
#include "trace/trace_driver.h"
#include "trace/trace_stroke.h"
#include "trace/user_stop.h"

namespace {

// The sample drag's press point is the place; it is released kDragLength
// columns right of it and the pixel kReadColumn right of it is read.
const int kDragLength = 4;
const int kReadColumn = 2;

struct LearningRecord {
    bool prepared;
    bool referenceClicked;
    bool placeFound;
    int placeColumn, placeRow;  // the sample drag's first pixel in the copy
    int firstOffset;
    std::vector<int> order;  // position indexes in the order sampled
    int lowest, highest;     // the outermost position indexes sampled
    int passesAgain;         // passes over the positions lost so far
    bool pastTheScale;       // sampling past the linear scale's ends
    std::size_t next;
    std::vector<int> values[3];
    Colour shown;          // what the read pixel shows, as last seen
    Colour shownBefore;    // what it showed before the last sample
    Colour releaseBefore;  // the release pixel before the learning
    bool lastUnchanged;    // the last sample showed no change
    int unchangedInARow;
    int releasePainted;    // as SliderValues holds it, or kReleaseUndecided
    std::uint32_t slowestMs;
};

const int kReleaseUndecided = -2;

LearningRecord learning = {};

// The pixel the sample is read at, and the drag's release pixel.
ScreenPoint ReadPoint()
{
    return ScreenPoint{ColumnInputX(learning.placeColumn + kReadColumn), RowInputY(learning.placeRow)};
}

ScreenPoint ReleasePoint()
{
    return ScreenPoint{ColumnInputX(learning.placeColumn + kDragLength), RowInputY(learning.placeRow)};
}

// The first kDragLength + 1 pixels in a row that the copy paints, all on
// the screen and on the painter's window; false when there are none.
bool FindPlace()
{
    if (SourceWidth <= kDragLength || SourceHeight <= 0)
        return false;
    const std::vector<int> planned = PlannedGroupOfPixels();
    for (int row = 0; row < SourceHeight; ++row) {
        int inRow = 0;
        for (int column = 0; column < SourceWidth; ++column) {
            const int x = ColumnInputX(column), y = RowInputY(row);
            const bool usable = planned[static_cast<std::size_t>(row) * SourceWidth + column] >= 0 &&
                                IsShownByMonitor(x, y) && MayPressAt(x, y);
            inRow = usable ? inRow + 1 : 0;
            if (inRow == kDragLength + 1) {
                learning.placeColumn = column - kDragLength;
                learning.placeRow = row;
                return true;
            }
        }
    }
    return false;
}

// The positions in an order where two in a row lie about half their span
// apart (stepping by a stride near half their number that has no factor
// in common with it), so that two samples in a row always differ and are
// never neighbours.
std::vector<int> SpreadOrder(const std::vector<int>& positions)
{
    const std::size_t count = positions.size();
    std::size_t stride = std::max<std::size_t>(count / 2, 1);
    while (std::gcd(stride, count) > 1)
        --stride;
    std::vector<int> order;
    for (std::size_t k = 0, at = 0; k < count; ++k, at = (at + stride) % count)
        order.push_back(positions[at]);
    return order;
}

// Whether any channel at this position index was seen short of full (or,
// for the left end, above nothing).
bool ShortOf(int index, int value)
{
    for (const std::vector<int>& channel : learning.values) {
        const int seen = channel[static_cast<std::size_t>(index)];
        if (seen != kValueUnknown && (value == 255 ? seen < 255 : seen > 0))
            return true;
    }
    return false;
}

// After the linear scale's positions, the positions past its ends, one at a
// time outward, while the end sampled last still falls short of full (or
// of nothing, leftward) and the margin and the rectangle allow: a browser's
// painter reaches full a few columns past its bar. None is clicked where
// the scale already reaches the ends, so that no click lands where the
// painter takes none. -1 when there is none.
int NextPastTheScale()
{
    const int count = static_cast<int>(learning.values[0].size());
    if (learning.highest + 1 < count && ShortOf(learning.highest, 255))
        return ++learning.highest;
    if (learning.lowest > 0 && ShortOf(learning.lowest, 0))
        return --learning.lowest;
    return -1;
}

std::uint32_t SameSampleLimitMs()
{
    return std::min(std::max(learning.slowestMs * kSameSampleFactor, kSameSampleMinMs), kSameSampleMaxMs);
}

// Polls the read pixel until it differs from what it showed, at most
// SameSampleLimitMs; true when it changed.
bool WaitForSample(Colour& now)
{
    const int readX = ReadPoint().x, y = ReadPoint().y;
    const std::uint32_t start = ReadTickCount();
    for (;;) {
        now = ReadScreenPixel(readX, y);
        const std::uint32_t elapsed = ReadTickCount() - start;
        if (now != learning.shown) {
            learning.slowestMs = std::max(learning.slowestMs, elapsed);
            return true;
        }
        if (elapsed >= SameSampleLimitMs() || StopWanted(y))
            return false;
        SleepMilliseconds(std::max(SyncWaitMilliseconds(), 1u));
    }
}

// A channel that shows the value the sample before it gave, from a
// position that is not its neighbour, most likely kept that value: the
// click there did nothing (past the bar's reach) or was lost. Two samples
// in a row lie far apart (SpreadOrder) and differ; only neighbours may
// give one value.
void RecordSample(int position, Colour colour, Colour before, int beforePosition)
{
    if (colour == kNoPixel)
        return;
    const bool far = beforePosition >= 0 && (position - beforePosition > 1 || beforePosition - position > 1);
    const int values[3] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
    const int previous[3] = {RedOf(before), GreenOf(before), BlueOf(before)};
    for (int channel = 0; channel < 3; ++channel) {
        const bool kept = before != kNoPixel && far && values[channel] == previous[channel];
        learning.values[channel][static_cast<std::size_t>(position)] = kept ? kValueUnknown : values[channel];
    }
}

// The position sampled before the sample at index; -1 for the first.
int PositionBefore(std::size_t index)
{
    return index == 0 || index > learning.order.size() ? -1 : learning.order[index - 1];
}

// Passes over the lost positions of the linear scale, at most.
const int kPassesAgain = 3;

// After the linear scale's positions: those whose value a channel did not
// show, or showed out of the bar's order, once more, spread as before, at
// most kPassesAgain times. True when there are any.
bool SampleLostPositionsAgain()
{
    if (learning.passesAgain >= kPassesAgain)
        return false;
    ++learning.passesAgain;
    for (std::vector<int>& channel : learning.values)
        KeepBarOrder(channel);
    std::vector<int> lost;
    for (int position = learning.lowest; position <= learning.highest; ++position)
        for (const std::vector<int>& channel : learning.values)
            if (channel[static_cast<std::size_t>(position)] == kValueUnknown) {
                lost.push_back(position);
                break;
            }
    for (int position : SpreadOrder(lost))
        learning.order.push_back(position);
    return !lost.empty();
}

// A sample taken as unchanged may only have been late: when the pixel has
// changed since, the change was that sample's.
void CatchLateSample()
{
    if (!learning.lastUnchanged || learning.next == 0)
        return;
    const Colour now = ReadScreenPixel(ReadPoint().x, ReadPoint().y);
    if (now == learning.shown)
        return;
    RecordSample(learning.order[learning.next - 1], now, learning.shownBefore, PositionBefore(learning.next - 1));
    learning.shown = now;
}

// Whether a drag paints its release pixel: once the pointer has left the
// canvas (parked on the red bar's row, where a hover selects nothing), the
// release pixel shows the last sample's colour, or what it showed before
// the learning. -1 when it shows neither.
int ReleasePixelPainted()
{
    PutCursorOffCanvas();
    const int x = ReleasePoint().x, y = ReleasePoint().y;
    const std::uint32_t start = ReadTickCount();
    Colour now = kNoPixel;
    do {
        now = ReadScreenPixel(x, y);
        if (now == learning.shown)
            return 1;
        SleepMilliseconds(std::max(SyncWaitMilliseconds(), 1u));
    } while (ReadTickCount() - start < SameSampleLimitMs());
    return now == learning.releaseBefore ? 0 : -1;
}

}  // namespace

bool LearningWanted()
{
    return TraceOptions.learnColours != 0 && PaletteFound() && (!SliderValues.learnt || !CanvasGridInUse());
}

// The sample's place once the footprints are known, and what its pixels
// show before the first sample; false when there is none.
bool PreparePlace()
{
    if (!FindPlace())
        return false;
    learning.placeFound = true;
    learning.shown = ReadScreenPixel(ReadPoint().x, ReadPoint().y);
    learning.releaseBefore = ReadScreenPixel(ReleasePoint().x, ReleasePoint().y);
    return true;
}

bool BeginLearning()
{
    learning = LearningRecord{};
    const bool canvasWanted = BeginCanvasLearning();
    if (SliderValues.learnt)
        return canvasWanted;
    const int x0 = Palette.green.left;
    const int first = std::max(PalettePickRect.left, x0 - kLearnMargin);
    const int last = std::min(PalettePickRect.right, x0 + Palette.greenScale + kLearnMargin);
    if (last <= first || (!canvasWanted && !PreparePlace()))
        return canvasWanted;
    const int positions = last - first + 1;
    learning.prepared = true;
    learning.firstOffset = first - x0;
    learning.lowest = std::max(0, -learning.firstOffset);
    learning.highest = std::min(positions - 1, Palette.greenScale - learning.firstOffset);
    std::vector<int> scale;
    for (int position = learning.lowest; position <= learning.highest; ++position)
        scale.push_back(position);
    learning.order = SpreadOrder(scale);
    for (std::vector<int>& channel : learning.values)
        channel.assign(static_cast<std::size_t>(positions), kValueUnknown);
    learning.releasePainted = kReleaseUndecided;
    return true;
}

long long LearningActions()
{
    // The positions past the scale's ends are not known yet: the few a
    // browser's painter needs are counted as they come.
    return CanvasLearningActions() + (learning.prepared ? 3 + 4 * static_cast<long long>(learning.order.size()) : 0);
}

// One step of the canvas learning; once it ends, the sample's place.
// Going while there is more to do.
LearningStep StepCanvasLearning()
{
    const CanvasStep step = RunCanvasLearningStep(SameSampleLimitMs());
    if (step == CanvasStep::Going)
        return LearningStep::Going;
    if (step == CanvasStep::Stopped)
        return LearningStep::Stopped;
    if (step == CanvasStep::Failed) {
        RecordOneToOneGrid();
        ApplyCursorHold();
    }
    if (learning.prepared && !PreparePlace())
        learning.prepared = false;
    return learning.prepared ? LearningStep::Going : LearningStep::Failed;
}

LearningStep RunLearningStep()
{
    if (CanvasLearningGoing())
        return StepCanvasLearning();
    if (!learning.prepared)
        return LearningStep::Failed;
    // The first samples' clicks from the bar's middle: a click that does
    // nothing (left of where the painter takes it) then shows the middle's
    // value, out of order with the bar's left end, and is dropped.
    if (!learning.referenceClicked) {
        learning.referenceClicked = true;
        if (!ClickAllBars(Palette.greenScale / 2))
            return LearningStep::Failed;
    }
    CatchLateSample();
    const int position = learning.order[learning.next];
    if (!ClickAllBars(learning.firstOffset + position))
        return LearningStep::Failed;
    PlacedRun drag;
    if (!PlaceRunOnScreen(learning.placeColumn, learning.placeRow, kDragLength, 0, drag))
        return LearningStep::Failed;
    ++PainterState.strokesSinceSync;
    MoveCursorSynced(drag.stroke.pressX, drag.y);
    CountActionMade();
    DragAlong(drag);

    Colour now = kNoPixel;
    learning.lastUnchanged = !WaitForSample(now);
    if (StopWanted(drag.y))
        return LearningStep::Stopped;
    learning.unchangedInARow = learning.lastUnchanged ? learning.unchangedInARow + 1 : 0;
    if (learning.unchangedInARow >= kUnchangedSamplesGivingUp) {
        learning.prepared = false;
        return LearningStep::Failed;
    }
    RecordSample(position, now, learning.shown, PositionBefore(learning.next));
    learning.shownBefore = learning.shown;
    learning.shown = now;
    // Tested once, on the first sample that shows another colour than the
    // release pixel showed.
    if (learning.releasePainted == kReleaseUndecided && now != kNoPixel && now != learning.releaseBefore)
        learning.releasePainted = ReleasePixelPainted();
    if (++learning.next == learning.order.size() && !learning.pastTheScale)
        learning.pastTheScale = !SampleLostPositionsAgain();
    if (learning.next == learning.order.size()) {
        const int past = NextPastTheScale();
        if (past >= 0)
            learning.order.push_back(past);
    }
    if (learning.next < learning.order.size())
        return LearningStep::Going;

    const int releasePainted = learning.releasePainted == kReleaseUndecided ? -1 : learning.releasePainted;
    RecordSliderValues(learning.firstOffset, learning.values, releasePainted);
    learning.prepared = false;
    return LearningStep::Finished;
}

void ResumeLearning()
{
    ResumeCanvasLearning();
    learning.referenceClicked = false;
    learning.lastUnchanged = false;
    if (learning.placeFound)
        learning.shown = ReadScreenPixel(ReadPoint().x, ReadPoint().y);
}

bool LearningOffsets(int& smallest, int& largest)
{
    if (!learning.prepared)
        return false;
    smallest = learning.firstOffset;
    largest = learning.firstOffset + static_cast<int>(learning.values[0].size()) - 1;
    return true;
}
