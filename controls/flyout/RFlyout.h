// A small pop-up that holds one toolbar, sized to its buttons in a given
// number of rows; its buttons are one group of which one is down. A click
// sends the button's command to the window that opened it; the pop-up
// closes when it loses activation, on Enter and on Escape.
#pragma once

#include "controls/flyout/RFlyoutToolbar.h"
#include "platform/dialogs/CDialog.h"

class RFlyout : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1539;
    static constexpr UINT kToolbarId = 0xE800;

    RFlyout(UINT rows, UINT toolbarResourceId, CWnd* parent);

    // Creates the modeless pop-up; FALSE when it or its toolbar cannot be made.
    BOOL Open() { return Create(kTemplateId, m_pOwner); }
    BOOL IsOpen() const { return m_fOpen; }
    void SetButtonState(UINT commandId, UINT state);
    RFlyoutToolbar& Toolbar() { return m_Toolbar; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnActivate(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_fOpen = FALSE;
    UINT m_uToolbarResourceId;
    CWnd* m_pOwner;
    RFlyoutToolbar m_Toolbar;
};
