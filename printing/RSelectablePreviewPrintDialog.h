// Print dialogs whose preview the user picks the printed items in (labels,
// business cards, post cards, banner sheets), with a select-all button that
// shows while something that can print is left out.
#pragma once

#include "printing/RGenericPrintDialog.h"
#include "printing/RSelectablePreviewCtrl.h"

#include <memory>

class RSelectablePreviewPrintDialog : public RGenericPrintDialog
{
public:
    RSelectablePreviewPrintDialog(UINT templateId, CWnd* parent);
    ~RSelectablePreviewPrintDialog() override;

    RPreviewCtrl* GetPreviewCtrl() override { return m_pPreviewCtrl.get(); }
    // The side a post card prints; none here.
    virtual int GetSideChoice() { return 0; }
    virtual RSelectablePreviewCtrl* GetSelectablePreviewCtrl() { return m_pPreviewCtrl.get(); }
    virtual RSelectablePreviewCtrl* CreatePreviewCtrl();

    void ShowSelectAll(bool show);

    BOOL OnInitDialog() override;

protected:
    LRESULT OnSelectAll(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<RSelectablePreviewCtrl> m_pPreviewCtrl;
};
