#include "platform/shell/CCmdUI.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"

namespace
{
// Only records: what an update would do to a menu item.
class RStateCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        m_enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetText(const char*) override {}

    bool m_enabled = true;
};

bool QueryCommand(CWnd& target, UINT id)
{
    return IsCommandEnabled(target, id);
}
} // namespace

void CCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (!m_pOther)
        return;
    // A window losing the enabled state while it has the focus passes the
    // focus to its parent, so keyboard input does not vanish.
    if (!on && ::GetFocus() == m_pOther->GetSafeHwnd())
        ::SetFocus(::GetParent(m_pOther->GetSafeHwnd()));
    m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check)
{
    if (m_pOther)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CCmdUI::SetText(const char* text)
{
    if (m_pOther)
        m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target)
        return FALSE;
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged)
    {
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
        handled = TRUE;
    }
    return handled;
}

bool IsCommandEnabled(CWnd& target, UINT id)
{
    RStateCmdUI state;
    state.m_nID = id;
    target.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state.m_enabled;
}

void InstallCommandUpdateCheck()
{
    static const bool installed = []
    {
        SetCommandUpdateQuery(&QueryCommand);
        return true;
    }();
    (void)installed;
}
