/*
 * Joins the generic print dialog to a preview with selectable items. The preview is created when
 * the dialog opens and gets the project and a pointer back to this dialog, through which it shows
 * or hides the select-all button.
 */
#include "printing/RSelectablePreviewPrintDialog.h"

#include "printing/RPrintPrefs.h"

BEGIN_MESSAGE_MAP(RSelectablePreviewPrintDialog, RGenericPrintDialog)
ON_CONTROL(BN_CLICKED, RGenericPrintDialog::kSelectAllButton, &RSelectablePreviewPrintDialog::OnSelectAll)
END_MESSAGE_MAP()

RSelectablePreviewPrintDialog::RSelectablePreviewPrintDialog(UINT templateId, CWnd* parent)
    : RGenericPrintDialog(templateId, parent)
{
    AddSelectAllButton();
}

RSelectablePreviewPrintDialog::~RSelectablePreviewPrintDialog()
{
    // The preview control's window goes before its object.
    if (GetSafeHwnd())
        DestroyWindow();
}

RSelectablePreviewCtrl* RSelectablePreviewPrintDialog::CreatePreviewCtrl()
{
    return new RSelectablePreviewCtrl;
}

// The control is created here and not in the constructor, so a derived class's CreatePreviewCtrl
// is the one called. It is complete before the base initialisation runs, and GetPreviewCtrl
// returns it from then on.
BOOL RSelectablePreviewPrintDialog::OnInitDialog()
{
    m_pPreviewCtrl.reset(CreatePreviewCtrl());
    m_pPreviewCtrl->SetProject(m_pPrefs != nullptr ? m_pPrefs->GetProject() : nullptr);
    m_pPreviewCtrl->SetDialog(this);
    return RGenericPrintDialog::OnInitDialog();
}

// Disabled as well as hidden, because a hidden button that is still enabled can react to its
// access key.
void RSelectablePreviewPrintDialog::ShowSelectAll(bool show)
{
    const HWND button = ::GetDlgItem(m_hWnd, kSelectAllButton);
    ::ShowWindow(button, show ? SW_SHOW : SW_HIDE);
    ::EnableWindow(button, show ? TRUE : FALSE);
}

LRESULT RSelectablePreviewPrintDialog::OnSelectAll(const MSG&)
{
    if (m_pPreviewCtrl != nullptr)
        m_pPreviewCtrl->SelectAll();
    return 0;
}
