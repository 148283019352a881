#include "printing/RStandardPreviewPrintDialog.h"

RStandardPreviewPrintDialog::RStandardPreviewPrintDialog(UINT templateId, CWnd* parent)
    : RGenericPrintDialog(templateId, parent), m_pPreviewCtrl(new RStandardPreviewCtrl)
{
}

RStandardPreviewPrintDialog::~RStandardPreviewPrintDialog() = default;

RStandardPreviewCtrl* RStandardPreviewPrintDialog::CreatePreviewCtrl()
{
    return new RStandardPreviewCtrl;
}
