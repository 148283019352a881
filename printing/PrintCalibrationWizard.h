// The printer calibration wizard: the user picks the printer and a paper,
// the test page prints tall and wide, the user types what the scales read,
// a verification page shows the result, and Finish stores the corrected
// area and shift of both orientations and tells every document.
#pragma once

#include "framework_templates/RRect.h"
#include "printing/PrintCalibrationPages.h"

class PrintCalibrationWizard : public CPropertySheet
{
public:
    // Its own string: the id the caption once had names a project type.
    static constexpr UINT kCaptionId = 7754;

    PrintCalibrationWizard(UINT captionId = kCaptionId, CWnd* parent = nullptr, UINT firstPage = 0);

    virtual void AddWizardPage(PrintTestPage* page);
    virtual void AddWizardPages();
    // The default printer can be calibrated (not a template, its paper
    // supported); Next follows it. Answers 1 or 0.
    virtual int CheckPrinter();
    // The chosen paper in one orientation, then that page's reading.
    virtual RIntRect GetTallArea();
    virtual RIntRect GetWideArea();
    virtual void ApplyPaper(int orientation);

    // The default printer when the wizard began, for Cancel.
    void SaveDefaultPrinter();
    int GetSavedPrinterIndex() const { return m_SavedPrinterIndex; }

    PrintTestPageOne m_PageOne;
    PrintTestPageTwo m_PageTwo;
    PrinterTestPageThree m_PageThree;
    PrinterTestPageFour m_PageFour;
    PrinterTestPageFive m_PageFive;

private:
    int m_SavedPrinterIndex = -1;
};
