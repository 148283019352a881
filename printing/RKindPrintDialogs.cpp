#include "printing/RKindPrintDialogs.h"

#include "app/RCorvaneDocument.h"
#include "printing/RPrintPrefs.h"
#include "projects/RProject.h"

namespace
{
// Switch always, and lay out for the printer's settings.
constexpr std::uint32_t kOwnPrinterFlags = 0x28;
} // namespace

BOOL RLabelPrintDialog::OnInitDialog()
{
    // The sheet is laid out for the document's own printer before it is shown.
    RProject* project = m_pPrefs != nullptr ? m_pPrefs->GetProject() : nullptr;
    if (RCorvaneDocument* document = project != nullptr ? project->GetDocument() : nullptr)
        document->ChangePrinter(document->GetPrinterA(), kOwnPrinterFlags);
    RSelectablePreviewPrintDialog::OnInitDialog();
    // The sheet opens with every label that can print picked.
    GetSelectablePreviewCtrl()->SelectAll();
    return TRUE;
}
