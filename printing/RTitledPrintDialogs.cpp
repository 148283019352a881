/*
 * Adjusts the title or help of a print dialog to the project being printed, once the base class
 * has set the dialog up. The preferences must be attached before the dialog opens, while a missing
 * project just leaves the generic texts.
 */
#include "printing/RTitledPrintDialogs.h"

#include "printing/RPrintPrefs.h"
#include "projects/RProject.h"

namespace
{

constexpr int kCardCategory = 4;
constexpr int kBrochureCategory = 12;
constexpr int kCertificateCategory = 1;

} // namespace

BOOL RCertificatePrintDialog::OnInitDialog()
{
    RStandardPreviewPrintDialog::OnInitDialog();
    const RProject* project = m_pPrefs->GetProject();
    // A missing project becomes -1, which matches no case.
    switch (project != nullptr ? project->GetProjectCategory() : -1)
    {
    case kCardCategory:
        SetKindTitle(27872, 1514);
        break;
    case kBrochureCategory:
        // Brochures change only the help number and keep the generic title.
        m_nIDHelp = 1604;
        break;
    case kCertificateCategory:
        SetKindTitle(27873, 0);
        break;
    default:
        break;
    }
    return TRUE;
}

BOOL RLetterheadPrintDialog::OnInitDialog()
{
    RStandardPreviewPrintDialog::OnInitDialog();
    const RProject* project = m_pPrefs->GetProject();
    // A note pad has a title and help of its own.
    if (project != nullptr && project->GetProjectType() == kNotePadType)
        SetKindTitle(7502, 1602);
    return TRUE;
}
