// A skinned dialog that shows child dialogs (pages) in the place of
// placeholder controls of its own template, one page at a time; several
// pages may share one placeholder.
#pragma once

#include "controls/host/RControlInfo.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"

#include <memory>
#include <vector>

class RHostDialog : public RBitmapBackDlg
{
public:
    explicit RHostDialog(UINT templateId);
    ~RHostDialog() override;

    // Registers a page (not owned) before the dialog starts; a page without a
    // window is created from the template at start. Answers the entry's index.
    int AddControl(CDialog* window, UINT templateId, UINT placeholderId);
    // Shows the page of that id; with hideOthers every other page is hidden.
    void ShowControl(UINT id, BOOL hideOthers);

    // Creates and places the pages; the first page that cannot be created
    // ends the dialog with -1, and nothing more is done.
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnDestroy(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    bool CreatePage(RControlInfo& page);
    void PlacePage(const RControlInfo& page);

    std::vector<std::unique_ptr<RControlInfo>> m_Controls;
    RBitmapButton m_OkButton;
};
