/*
 * The display-change policy (see display_change.h).
 */
#include "ui/display_change.h"

#include "app/desktop.h"
#include "trace/trace_driver.h"
#include "ui/pick_rules.h"

bool DisplayCheckDue()
{
    static std::uint32_t checked = ReadTickCount();
    const std::uint32_t now = ReadTickCount();
    if (now - checked < kDisplayCheckMs)
        return false;
    checked = now;
    return true;
}

DisplayChange FollowDisplayChange(const ScreenLayout& before, bool announced)
{
    const bool sameLayout = before == CurrentScreenLayout();
    if (sameLayout && !announced)
        return DisplayChange::None;
    EndTrace(TraceEnd::Stopped);
    SavedPanelPosition = NearestShownPoint(SavedPanelPosition.x, SavedPanelPosition.y);
    if (sameLayout)
        return DisplayChange::SameLayout;
    ForgetPicks();
    return DisplayChange::LayoutMoved;
}
