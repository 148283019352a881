/*
 * Creates the preview control together with the dialog, so GetPreviewCtrl has one to return before
 * the dialog's window exists.
 */
#include "printing/RStandardPreviewPrintDialog.h"

RStandardPreviewPrintDialog::RStandardPreviewPrintDialog(UINT templateId, CWnd* parent)
    : RGenericPrintDialog(templateId, parent), m_pPreviewCtrl(new RStandardPreviewCtrl)
{
}

RStandardPreviewPrintDialog::~RStandardPreviewPrintDialog()
{
    // The preview control's window goes before its object.
    if (GetSafeHwnd())
        DestroyWindow();
}

RStandardPreviewCtrl* RStandardPreviewPrintDialog::CreatePreviewCtrl()
{
    return new RStandardPreviewCtrl;
}
