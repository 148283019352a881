/*
 * Joins the five calibration pages into one wizard, giving each a pointer back to this sheet. An
 * area reading first puts the chosen paper on the default printer, then asks the matching page.
 */
#include "printing/PrintCalibrationWizard.h"

#include "framework/printing/RPrintManager.h"

PrintCalibrationWizard::PrintCalibrationWizard(UINT captionId, CWnd* parent, UINT firstPage)
    : CPropertySheet(captionId, parent, firstPage)
{
    // A virtual call made during construction runs this class's version, not an override.
    AddWizardPages();
}

void PrintCalibrationWizard::AddWizardPage(PrintTestPage* page)
{
    page->SetSheet(this);
    AddPage(page);
}

void PrintCalibrationWizard::AddWizardPages()
{
    AddWizardPage(&m_PageOne);
    AddWizardPage(&m_PageTwo);
    AddWizardPage(&m_PageThree);
    AddWizardPage(&m_PageFour);
    AddWizardPage(&m_PageFive);
    SetWizardMode();
}

int PrintCalibrationWizard::CheckPrinter()
{
    const bool qualifies = RPrintManager::GetPrintManager().CanTestDefaultPrinter();
    // Before the sheet has a window there is no button to set, and only the answer counts.
    if (GetSafeHwnd())
        if (CWnd* next = GetDlgItem(ID_WIZNEXT))
            next->EnableWindow(qualifies);
    return qualifies ? 1 : 0;
}

RIntRect PrintCalibrationWizard::GetTallArea()
{
    // The reading depends on the default printer's current orientation, so this comes first; the
    // printer is left tall.
    m_PageTwo.ApplyPaper(0);
    return m_PageThree.GetCorrectedArea();
}

RIntRect PrintCalibrationWizard::GetWideArea()
{
    m_PageTwo.ApplyPaper(1);
    return m_PageFour.GetCorrectedArea();
}

void PrintCalibrationWizard::ApplyPaper(int orientation)
{
    m_PageTwo.ApplyPaper(orientation);
}

void PrintCalibrationWizard::SaveDefaultPrinter()
{
    RPrintManager& manager = RPrintManager::GetPrintManager();
    m_SavedPrinterIndex = manager.GetPrinterIndex(manager.GetDefaultPrinter());
}
