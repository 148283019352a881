// The class library's dialog bar: a control bar built from a dialog
// template, docked along one edge of its frame at the template's depth.
// Commands of its controls go to its owner (the frame) unless its own map
// takes them; the idle pass updates each control by its id.
#pragma once

#include "platform/bars/CControlBar.h"

class CDialogBar : public CControlBar
{
public:
    // style holds the CBRS_ alignment (CBRS_TOP, CBRS_LEFT, ...); id is the
    // bar's own control id. Fails without the template.
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;
};

// Updates every child control of window that has an id: window's own map
// first, then target's; with disableIfNoHandler push buttons without a
// handler are disabled.
void UpdateDialogControls(CWnd& window, CCmdTarget* target, BOOL disableIfNoHandler);
