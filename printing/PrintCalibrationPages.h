// The five pages of the printer calibration wizard: choose the printer,
// choose the paper and print the test pages, read the tall page, read the
// wide page, verify and finish.
#pragma once

#include "framework_templates/RRect.h"
#include "platform/controls/CBitmapButton.h"
#include "platform/sheets/CPropertySheet.h"

#include <array>

class PrintCalibrationWizard;
class RPrinter;

class PrintTestPage : public CPropertyPage
{
public:
    // Shared by the pages' bitmap buttons.
    static constexpr UINT kPrinterBitmap = 1004;

    explicit PrintTestPage(UINT templateId);

    virtual void SetSheet(PrintCalibrationWizard* sheet) { m_pSheet = sheet; }
    // Back to the default printer's own settings: trial papers and
    // calibrations dropped, the printer status cleared.
    virtual void RestorePrinter();

protected:
    // The default printer chosen before the wizard comes back.
    void OnCancel() override;
    // The print manager's status display is cleared and ended.
    static void ResetPrinterStatus();
    static RPrinter* DefaultPrinter();
    void EnableSheetButton(int id, bool enable) const;

    UINT m_TemplateId;
    PrintCalibrationWizard* m_pSheet = nullptr;
};

// Page One: the printer.
class PrintTestPageOne : public PrintTestPage
{
public:
    static constexpr UINT kTemplateId = 1734;
    static constexpr int kPrinterCombo = 1003;
    static constexpr int kBitmapButton = 1004;
    static constexpr int kWarning = 1082;

    PrintTestPageOne() : PrintTestPage(kTemplateId) {}

    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    DECLARE_MESSAGE_MAP()

private:
    void FillPrinterList();
    void Refresh();
    LRESULT OnPrinterChange(const MSG& message);

    CString m_PrinterName;
    CBitmapButton m_Bitmap;
};

// Page Two: the paper, and the test prints on leaving.
class PrintTestPageTwo : public PrintTestPage
{
public:
    static constexpr UINT kTemplateId = 1735;
    static constexpr int kPaperCombo = 1005;
    static constexpr int kBitmapButton = 1008;
    static constexpr int kWarning = 1083;

    PrintTestPageTwo() : PrintTestPage(kTemplateId) {}

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    // The chosen paper in an orientation (0 tall, 1 wide) becomes the default printer's.
    virtual void ApplyPaper(int orientation);

protected:
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    LRESULT OnPaperChange(const MSG& message);

    int m_EntryPaper = 0;
    int m_EntryOrientation = 0;
    CBitmapButton m_Bitmap;
};

// Page Three: what the tall test page shows. Page Four, for the wide page, differs only in its look.
class PrinterTestPageThree : public PrintTestPage
{
public:
    static constexpr UINT kTemplateId = 1736;
    static constexpr int kAnimation = 1009;
    static constexpr int kInstruction = 1013;
    static constexpr int kFirstSpin = 1018;
    static constexpr int kLeftEdit = 1022;
    static constexpr int kTopEdit = 1023;
    static constexpr int kRightEdit = 1024;
    static constexpr int kBottomEdit = 1025;
    static constexpr int kDownLetterEdit = 1028;
    static constexpr int kAcrossLettersEdit = 1029;
    static constexpr int kFoldedOption = 1030;
    static constexpr int kNotFoldedOption = 1031;
    static constexpr UINT kFirstEdgeLine = 1;
    static constexpr UINT kLastEdgeLine = 32;
    static constexpr UINT kEmptyReadingMessage = 6631;
    static constexpr UINT kDownLetterMessage = 6632;
    static constexpr UINT kAcrossLettersMessage = 6633;

    // The clip each field opens, in the order left, top, right, bottom,
    // down letter, across letters, fold options; the animation's design
    // frame; the instruction.
    struct RLook
    {
        std::array<WORD, 7> clips;
        RECT designFrame;
        UINT instruction;
    };

    PrinterTestPageThree() : PrinterTestPageThree(kTallLook) {}

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    // The readings' area on the default printer's paper and orientation (the print manager's compensation).
    virtual RIntRect GetCorrectedArea();

    UINT m_Left = 17;
    UINT m_Top = 17;
    UINT m_Right = 17;
    UINT m_Bottom = 17;
    CString m_DownLetter = "h";
    CString m_AcrossLetters = "hh";

protected:
    explicit PrinterTestPageThree(const RLook& look);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static const RLook kTallLook;
    void FitAnimation();
    void ShowClip(int control);

    const RLook& m_Look;
};

class PrinterTestPageFour : public PrinterTestPageThree
{
public:
    PrinterTestPageFour() : PrinterTestPageThree(kWideLook) {}

private:
    static const RLook kWideLook;
};

// Page Five: the verification print, and Finish.
class PrinterTestPageFive : public PrintTestPage
{
public:
    static constexpr UINT kTemplateId = 1738;
    static constexpr int kVerifyButton = 1065;
    static constexpr int kBitmapButton = 1067;
    static constexpr UINT kFinishText = 7750;
    static constexpr UINT kFinishedNotice = 7753;

    PrinterTestPageFive() : PrintTestPage(kTemplateId) {}

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    // Finish: stores both orientations' areas and tells the documents.
    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnVerify(const MSG& message);
    void SetNextText(const CString& text) const;

    CString m_NextText;
    CBitmapButton m_Bitmap;
};
