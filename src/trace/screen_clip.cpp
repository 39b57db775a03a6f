/*
 * The screen's shape as the trace sees it (see screen_clip.h): the pixels
 * the monitors show, as app/screen.h tells them from the monitors last
 * measured.
 */
#include "trace/screen_clip.h"

#include <algorithm>

#include "app/screen.h"

bool ClipRunToScreen(int x, int y, int length, int releasePastPaint, ScreenStroke& stroke)
{
    const int lastPainted = x + std::max(length - releasePastPaint, 0);
    int from = 0;
    int to = 0;
    if (!ShownSpanOfRow(y, x, lastPainted, from, to))
        return false;
    stroke.pressX = from;
    stroke.releaseX = to == lastPainted ? x + length : to + releasePastPaint;
    stroke.watchedX = stroke.releaseX - releasePastPaint;
    if (!IsShownByMonitor(stroke.watchedX, y))
        stroke.watchedX = from;
    if (IsShownByMonitor(stroke.releaseX, y))
        return true;
    // Only with releasePastPaint 1, `to` on the last column: see the header.
    if (IsShownByMonitor(from - 1, y)) {
        stroke = ScreenStroke{to, from - 1, from};
    } else {
        stroke.releaseX = to;
        stroke.watchedX = std::max(to - releasePastPaint, from);
    }
    return true;
}
