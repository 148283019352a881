/*
 * Finds a control's radio group by walking its siblings, back to the one that opens the group and
 * then forward to the next opener, and picks where focus enters it.
 */
#include "platform/controls/RadioGroups.h"

#include "platform/controls/ControlDefs.h"
#include "platform/window/MessageQueue.h"

namespace
{
bool StartsGroup(HWND window)
{
    return (GetWindowLongPtr(window, GWL_STYLE) & WS_GROUP) != 0;
}
} // namespace

std::vector<HWND> GetGroupRun(HWND control)
{
    std::vector<HWND> run;
    if (!IsWindow(control))
        return run;
    HWND first = control;
    // With no WS_GROUP before it, the run starts at the first sibling.
    while (!StartsGroup(first))
    {
        const HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT))
    {
        // first may carry WS_GROUP itself and must not end its own run.
        if (sibling != first && StartsGroup(sibling))
            break;
        run.push_back(sibling);
    }
    return run;
}

HWND GetRunEntry(HWND control)
{
    for (const HWND sibling : GetGroupRun(control))
        if ((SendMessage(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
            SendMessage(sibling, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED))
            return sibling;
    return control;
}
