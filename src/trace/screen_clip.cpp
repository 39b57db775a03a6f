/*
 * The screen's shape as the trace sees it (see screen_clip.h): the pixels
 * the monitors show, as app/screen.h tells them from the monitors last
 * measured.
 */
#include "trace/screen_clip.h"

#include <algorithm>

#include "app/screen.h"

bool ClipRunToScreen(int column, int y, int length, int releasePastPaint, ColumnToScreenX inputX,
                     ClippedRun& run)
{
    const int lastPainted = column + std::max(length - releasePastPaint, 0);
    int from = 0;
    int to = 0;
    if (!ShownSpanOfRow(y, inputX(column), inputX(lastPainted), from, to))
        return false;
    // The columns whose input points lie in the shown span.
    int first = column;
    while (inputX(first) < from)
        ++first;
    int last = lastPainted;
    while (inputX(last) > to)
        --last;
    run.pressColumn = first;
    run.releaseColumn = last == lastPainted ? column + length : last + releasePastPaint;
    run.watchedColumn = run.releaseColumn - releasePastPaint;
    if (!IsShownByMonitor(inputX(run.watchedColumn), y))
        run.watchedColumn = first;
    if (IsShownByMonitor(inputX(run.releaseColumn), y))
        return true;
    // Only with releasePastPaint 1, `last` on the screen's edge: see the header.
    if (IsShownByMonitor(inputX(first - 1), y)) {
        run = ClippedRun{last, first - 1, first};
    } else {
        run.releaseColumn = last;
        run.watchedColumn = std::max(last - releasePastPaint, first);
    }
    return true;
}
