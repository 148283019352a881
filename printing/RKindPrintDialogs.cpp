#include "printing/RKindPrintDialogs.h"

BOOL RLabelPrintDialog::OnInitDialog()
{
    RSelectablePreviewPrintDialog::OnInitDialog();
    // The sheet opens with every label that can print picked.
    GetSelectablePreviewCtrl()->SelectAll();
    return TRUE;
}
