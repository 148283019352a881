/*
 * Runs the wizard pages that choose a printer and paper, print test pages, take the user's
 * readings from them, and verify and store the corrected areas. The pages all work on the print
 * manager's default printer: page One changes which one it is, page Two puts trial papers on it,
 * and RestorePrinter reloads it from the database. The sheet holds what the pages share, such as
 * the saved printer index, the printer check and the tall and wide areas the last page uses. Pages
 * must therefore restore the printer before other code reads its settings.
 */
#include "printing/PrintCalibrationPages.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/core/RAlert.h"
#include "framework/printing/RPrintManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/resources/Resources.h"
#include "printing/PrintCalibrationWizard.h"
#include "printing/RCalibrationMaps.h"

#include <algorithm>
#include <cctype>

namespace
{

RPrintManager& Manager()
{
    return RPrintManager::GetPrintManager();
}

void LoadBitmapButton(CBitmapButton& button, int id, CWnd* page)
{
    // SizeToContent measures the loaded bitmap, so it runs only when both the subclassing and the
    // loading worked.
    if (button.SubclassDlgItem(static_cast<UINT>(id), page) && button.LoadBitmaps(PrintTestPage::kPrinterBitmap))
        button.SizeToContent();
}

// The paper sets page Two offers: the Letter papers, or the metric ones.
constexpr std::array<RPrinter::EPaperSize, 3> kLetterPapers{RPrinter::kLetter, RPrinter::kLegal, RPrinter::kTabloid};
constexpr std::array<RPrinter::EPaperSize, 3> kMetricPapers{RPrinter::kA4, RPrinter::kB5, RPrinter::kA3};

CString ToLower(const CString& text)
{
    std::string lower = text.Str();
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return CString(lower.c_str());
}

// Accepts the sixteen lower-case letters only, so text must go through ToLower first: 'P' fails
// here where 'p' passes.
bool IsScaleLetter(char c)
{
    return c >= 'a' && c <= 'p';
}

// Shows the message with an exclamation mark and fails the exchange on the field.
[[noreturn]] void RefuseReading(CDataExchange* exchange, const RMBCString& message)
{
    RAlert::WarnUser(message);
    // Fail throws, which ends the whole exchange and lets this function promise not to return; the
    // warning has to come before it.
    exchange->Fail();
}

// One letter box: lower case, at most maxLetters, not empty.
void ExchangeLetters(CDataExchange* exchange, int id, CString& value, int maxLetters)
{
    // Makes this box the one that gets the focus back if a check fails, so it comes before all of
    // them.
    exchange->PrepareEditCtrl(id);
    DDX_Text(exchange, id, value);
    // When the dialog is being filled the value may still be empty; the checks apply only to what
    // the user typed.
    if (!exchange->m_bSaveAndValidate)
        return;
    // Lower-casing comes first because the callers' letter checks, and the text later looked up in
    // the calibration maps, use the lower-case form.
    value = ToLower(value);
    DDV_MaxChars(exchange, value, maxLetters);
    if (value.GetLength() == 0)
        RefuseReading(exchange, RAlert::FormatAlertString(PrinterTestPageThree::kEmptyReadingMessage, {0}));
}

} // namespace

// --- PrintTestPage -------------------------------------------------------

PrintTestPage::PrintTestPage(UINT templateId) : CPropertyPage(templateId), m_TemplateId(templateId) {}

// Replaces any trial paper on the default printer with the settings from the database. The status
// is reset even when there is no default printer.
void PrintTestPage::RestorePrinter()
{
    if (RPrinter* printer = DefaultPrinter())
        Manager().UpdatePrinterFromDatabase(*printer);
    ResetPrinterStatus();
}

void PrintTestPage::OnCancel()
{
    // The saved printer must become the default again first, since RestorePrinter reloads
    // whichever printer is the default at that moment.
    if (m_pSheet)
        Manager().SetDefaultPrinter(m_pSheet->GetSavedPrinterIndex());
    RestorePrinter();
    CPropertyPage::OnCancel();
}

void PrintTestPage::ResetPrinterStatus()
{
    if (RPrinterStatus* status = Manager().GetStatus())
    {
        status->Reset();
        status->EndStatus();
    }
}

RPrinter* PrintTestPage::DefaultPrinter()
{
    return Manager().GetDefaultPrinter();
}

// Does nothing while the sheet is absent, has no window or lacks the button.
void PrintTestPage::EnableSheetButton(int id, bool enable) const
{
    if (m_pSheet && m_pSheet->GetSafeHwnd())
        if (CWnd* button = m_pSheet->GetDlgItem(id))
            button->EnableWindow(enable);
}

// --- Page One ------------------------------------------------------------

BEGIN_MESSAGE_MAP(PrintTestPageOne, PrintTestPage)
ON_CONTROL(CBN_SELCHANGE, PrintTestPageOne::kPrinterCombo, &PrintTestPageOne::OnPrinterChange)
END_MESSAGE_MAP()

BOOL PrintTestPageOne::OnInitDialog()
{
    // The default printer is noted before the combo box can change it; OnCancel goes back to this
    // index.
    if (m_pSheet)
        m_pSheet->SaveDefaultPrinter();
    PrintTestPage::OnInitDialog();
    LoadBitmapButton(m_Bitmap, kBitmapButton, this);
    FillPrinterList();
    return TRUE;
}

void PrintTestPageOne::DoDataExchange(CDataExchange* exchange)
{
    DDX_CBStringExact(exchange, kPrinterCombo, m_PrinterName);
}

// Rows are added in the manager's index order, and OnPrinterChange hands the selected row straight
// back as a printer index. The combo must therefore keep that order; sorting its rows would select
// the wrong printer.
void PrintTestPageOne::FillPrinterList()
{
    SendDlgItemMessage(kPrinterCombo, CB_RESETCONTENT);
    RPrintManager& manager = Manager();
    for (int index = 0; index < manager.GetPrinterCount(); ++index)
    {
        // The named string keeps the characters alive while the message carries a bare pointer to
        // them.
        const std::string name = manager.GetPrinter(index)->GetPrinterName().ToStdString();
        SendDlgItemMessage(kPrinterCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendDlgItemMessage(kPrinterCombo, CB_SETCURSEL,
                       static_cast<WPARAM>(manager.GetPrinterIndex(manager.GetDefaultPrinter())));
    Refresh();
}

void PrintTestPageOne::Refresh()
{
    // A page without a sheet cannot check the printer and shows the warning.
    const bool qualifies = m_pSheet && m_pSheet->CheckPrinter() != 0;
    if (CWnd* warning = GetDlgItem(kWarning))
        warning->ShowWindow(qualifies ? SW_HIDE : SW_SHOW);
}

LRESULT PrintTestPageOne::OnPrinterChange(const MSG&)
{
    const auto index = static_cast<int>(SendDlgItemMessage(kPrinterCombo, CB_GETCURSEL));
    Manager().SetDefaultPrinter(index);
    Refresh();
    return 0;
}

BOOL PrintTestPageOne::OnSetActive()
{
    // There is no page to go back to from here; page Two enables the button again.
    EnableSheetButton(ID_WIZBACK, false);
    Refresh();
    return PrintTestPage::OnSetActive();
}

// --- Page Two ------------------------------------------------------------

BEGIN_MESSAGE_MAP(PrintTestPageTwo, PrintTestPage)
ON_CONTROL(CBN_SELCHANGE, PrintTestPageTwo::kPaperCombo, &PrintTestPageTwo::OnPaperChange)
END_MESSAGE_MAP()

BOOL PrintTestPageTwo::OnInitDialog()
{
    PrintTestPage::OnInitDialog();
    LoadBitmapButton(m_Bitmap, kBitmapButton, this);
    const bool letterSet = (RApplication::m_gsApplicationGlobals.m_uFlags & kPaperSetLetter) != 0;
    for (const RPrinter::EPaperSize paper : letterSet ? kLetterPapers : kMetricPapers)
    {
        const std::string name = RPrinter::GetPaperName(paper).ToStdString();
        const auto item = SendDlgItemMessage(kPaperCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // The paper value is stored on the row the combo says it used, so ApplyPaper reads the
        // paper from the row and not from its position. In the Letter set, the row named for Legal
        // carries kLegal wherever it stands.
        SendDlgItemMessage(kPaperCombo, CB_SETITEMDATA, static_cast<WPARAM>(item), paper);
    }
    SendDlgItemMessage(kPaperCombo, CB_SETCURSEL, 0);
    Refresh();
    return TRUE;
}

BOOL PrintTestPageTwo::OnSetActive()
{
    if (const RPrinter* printer = DefaultPrinter())
    {
        // The printer's settings must be noted before ApplyPaper below replaces them, because
        // OnWizardBack puts these back.
        m_EntryPaper = printer->GetPaperSize();
        m_EntryOrientation = printer->GetOrientation();
    }
    EnableSheetButton(ID_WIZBACK, true);
    ApplyPaper(0);
    Refresh();
    return PrintTestPage::OnSetActive();
}

// Puts the selected paper on the default printer in the given orientation, 0 or 1; OnWizardNext
// prints one test page with each. Without a printer or a selected row the settings stay as they
// are.
void PrintTestPageTwo::ApplyPaper(int orientation)
{
    RPrinter* printer = DefaultPrinter();
    const auto item = SendDlgItemMessage(kPaperCombo, CB_GETCURSEL);
    if (!printer || item == CB_ERR)
        return;
    const auto paper = static_cast<RPrinter::EPaperSize>(SendDlgItemMessage(kPaperCombo, CB_GETITEMDATA,
                                                                            static_cast<WPARAM>(item)));
    RPrinter::EPaperSize previousPaper;
    RPrinter::EOrientation previousOrientation;
    // The replaced settings come back through the last two arguments and are dropped here, as
    // OnSetActive has already kept the ones to return to.
    printer->PreferPaper(paper, static_cast<RPrinter::EOrientation>(orientation), previousPaper, previousOrientation);
    printer->Update(1, 0);
}

void PrintTestPageTwo::Refresh()
{
    const bool qualifies = m_pSheet && m_pSheet->CheckPrinter() != 0;
    if (CWnd* warning = GetDlgItem(kWarning))
        warning->ShowWindow(qualifies ? SW_HIDE : SW_SHOW);
}

LRESULT PrintTestPageTwo::OnPaperChange(const MSG&)
{
    ApplyPaper(0);
    Refresh();
    return 0;
}

LRESULT PrintTestPageTwo::OnWizardBack()
{
    if (RPrinter* printer = DefaultPrinter())
    {
        RPrinter::EPaperSize previousPaper;
        RPrinter::EOrientation previousOrientation;
        printer->PreferPaper(static_cast<RPrinter::EPaperSize>(m_EntryPaper),
                             static_cast<RPrinter::EOrientation>(m_EntryOrientation), previousPaper,
                             previousOrientation);
        printer->Update(1, 0);
    }
    return PrintTestPage::OnWizardBack();
}

LRESULT PrintTestPageTwo::OnWizardNext()
{
    ResetPrinterStatus();
    RPrinter* printer = DefaultPrinter();
    bool printed = false;
    if (printer)
    {
        ApplyPaper(0);
        printed = Manager().PrintTestPage(*printer);
        // The orientation is turned even if the first page failed, but the second page is printed
        // only after a successful first. RestorePrinter below undoes the trial paper in both
        // cases.
        ApplyPaper(1);
        if (printed)
            printed = Manager().PrintTestPage(*printer);
    }
    ResetPrinterStatus();
    RestorePrinter();
    // Returning -1 keeps the wizard on this page, here when there is no printer or either test
    // page failed.
    if (!printed)
        return -1;
    return PrintTestPage::OnWizardNext();
}

// --- Pages Three and Four ------------------------------------------------

const PrinterTestPageThree::RLook PrinterTestPageThree::kTallLook{
    {1066, 1067, 1068, 1069, 1072, 1073, 1070}, RECT{27, 23, 118, 162}, 7751};
// The clips stand in the order of kControls in ShowClip, so the third one, 1076, belongs to the
// right edge's box. The rectangle gives the proportions FitAnimation keeps, here 139 by 106.
const PrinterTestPageThree::RLook PrinterTestPageFour::kWideLook{
    {1074, 1075, 1076, 1077, 1080, 1081, 1078}, RECT{6, 36, 145, 142}, 7752};

PrinterTestPageThree::PrinterTestPageThree(const RLook& look) : PrintTestPage(kTemplateId), m_Look(look) {}

BOOL PrinterTestPageThree::OnSetActive()
{
    CString instruction;
    instruction.LoadString(m_Look.instruction);
    SetDlgItemText(kInstruction, instruction.Str().c_str());
    return PrintTestPage::OnSetActive();
}

BOOL PrinterTestPageThree::OnInitDialog()
{
    PrintTestPage::OnInitDialog();
    CheckDlgButton(kFoldedOption, BST_CHECKED);
    CheckDlgButton(kNotFoldedOption, BST_UNCHECKED);
    FitAnimation();
    // Spins 1018 to 1021 step the numbers 1022 to 1025, from the numbers' values.
    const std::array<UINT, 4> numbers{m_Left, m_Top, m_Right, m_Bottom};
    // The spins and the edit boxes must each have consecutive ids in the order left, top, right,
    // bottom, matching the array above; otherwise a spin would step another edge's number.
    for (int offset = 0; offset < 4; ++offset)
    {
        const int spin = kFirstSpin + offset;
        SendDlgItemMessage(spin, UDM_SETRANGE32, kFirstEdgeLine, kLastEdgeLine);
        SendDlgItemMessage(spin, UDM_SETPOS32, 0, numbers[static_cast<std::size_t>(offset)]);
        if (CWnd* number = GetDlgItem(kLeftEdit + offset))
            SendDlgItemMessage(spin, UDM_SETBUDDY, number->GetSafeHwnd().id);
    }
    return TRUE;
}

void PrinterTestPageThree::FitAnimation()
{
    CWnd* animation = GetDlgItem(kAnimation);
    if (!animation)
        return;
    RECT box;
    animation->GetWindowRect(&box);
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
    // client coordinates.
    ScreenToClient(&box);
    const double frameWidth = m_Look.designFrame.right - m_Look.designFrame.left;
    const double frameHeight = m_Look.designFrame.bottom - m_Look.designFrame.top;
    // The smaller ratio fits the whole frame without distorting it, and the rest is split evenly
    // around it. A 91 by 139 frame in a 182 by 417 box has ratios 2 and 3, so it becomes 182 by
    // 278 and sits 69 below the top.
    const double scale = std::min((box.right - box.left) / frameWidth, (box.bottom - box.top) / frameHeight);
    const int width = static_cast<int>(frameWidth * scale);
    const int height = static_cast<int>(frameHeight * scale);
    animation->MoveWindow(box.left + (box.right - box.left - width) / 2, box.top + (box.bottom - box.top - height) / 2,
                          width, height);
}

void PrinterTestPageThree::ShowClip(int control)
{
    static constexpr std::array<int, 7> kControls{kLeftEdit,       kTopEdit,           kRightEdit,   kBottomEdit,
                                                  kDownLetterEdit, kAcrossLettersEdit, kFoldedOption};
    // The two fold options share one clip, so the second is looked up as the first.
    const int which = control == kNotFoldedOption ? kFoldedOption : control;
    const auto found = std::find(kControls.begin(), kControls.end(), which);
    if (found == kControls.end())
        return;
    // The control's position in kControls is also its clip's position in the look, so the two
    // arrays must stay in step.
    const LPCSTR clip = MAKEINTRESOURCE(m_Look.clips[static_cast<std::size_t>(found - kControls.begin())]);
    const HINSTANCE module = AfxFindResourceHandle(clip, RT_ANIMATION);
    SendDlgItemMessage(kAnimation, ACM_OPEN, module.id, reinterpret_cast<LPARAM>(clip));
    // A count of -1 repeats the clip endlessly, and the range from 0 to 0xFFFF means from the
    // first frame to the last.
    SendDlgItemMessage(kAnimation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF));
}

BOOL PrinterTestPageThree::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD code = HIWORD(wParam);
    const int control = LOWORD(wParam);
    const bool isEntry = control >= kLeftEdit && control <= kAcrossLettersEdit;
    const bool isOption = control == kFoldedOption || control == kNotFoldedOption;
    // A notification code has meaning only for its own kind of control, so each code is tested
    // together with the ids it can come from. The command still goes on to the base class, whether
    // or not a clip was started.
    if ((code == EN_SETFOCUS && isEntry) || (code == BN_CLICKED && isOption))
        ShowClip(control);
    return PrintTestPage::OnCommand(wParam, lParam);
}

void PrinterTestPageThree::DoDataExchange(CDataExchange* exchange)
{
    const std::array<std::pair<int, UINT*>, 4> numbers{
        {{kLeftEdit, &m_Left}, {kTopEdit, &m_Top}, {kRightEdit, &m_Right}, {kBottomEdit, &m_Bottom}}};
    for (const auto& [id, value] : numbers)
    {
        DDX_Text(exchange, id, *value);
        // The range check must directly follow the transfer of the same field, because a failure
        // returns the focus to the control exchanged last.
        DDV_MinMaxUInt(exchange, *value, kFirstEdgeLine, kLastEdgeLine);
    }

    ExchangeLetters(exchange, kDownLetterEdit, m_DownLetter, 1);
    // On reading back, ExchangeLetters has already refused an empty box and lower-cased the rest,
    // so a first letter exists: 'Q' arrives as 'q' and is refused, 'P' as 'p' and passes.
    if (exchange->m_bSaveAndValidate && !IsScaleLetter(m_DownLetter.Str()[0]))
        RefuseReading(exchange, RAlert::FormatAlertString(kDownLetterMessage, {"a", "p"}));

    // The across scale carries its letters doubled: a pair of two letters names no line.
    ExchangeLetters(exchange, kAcrossLettersEdit, m_AcrossLetters, 2);
    const std::string& pair = m_AcrossLetters.Str();
    // The size is tested first so that both letters exist when they are compared. \"c\" fails on
    // size, \"cd\" on the pair and \"qq\" on the range, while \"CC\" passes as \"cc\".
    if (exchange->m_bSaveAndValidate && (pair.size() != 2 || pair[0] != pair[1] || !IsScaleLetter(pair[0])))
        RefuseReading(exchange, RAlert::FormatAlertString(kAcrossLettersMessage, {"aa", "pp"}));
}

LRESULT PrinterTestPageThree::OnWizardBack()
{
    // Reloading comes before the move, so that page Two, if it is the one shown next, notes the
    // stored settings as its entry settings and not a trial paper.
    RestorePrinter();
    return PrintTestPage::OnWizardBack();
}

// Turns the page's readings into a printable area for the default printer, or gives a default
// rectangle when there is none. The fields must have passed DoDataExchange, which is what limits
// the letters to those of the scales.
RIntRect PrinterTestPageThree::GetCorrectedArea()
{
    RPrinter* printer = DefaultPrinter();
    if (!printer)
        return RIntRect();
    int x = 0;
    int y = 0;
    // The letters read across give x through the vertical map, and the letter read down gives y
    // through the horizontal one.
    TheVerticalCalibrationMap().Lookup(m_AcrossLetters, x);
    TheHorizontalCalibrationMap().Lookup(m_DownLetter, y);
    const RIntRect readings(static_cast<LONG>(m_Left), static_cast<LONG>(m_Top), static_cast<LONG>(m_Right),
                            static_cast<LONG>(m_Bottom));
    return Manager().CompensatePrintableArea(readings, RIntPoint(x, y), *printer);
}

// --- Page Five -----------------------------------------------------------

BEGIN_MESSAGE_MAP(PrinterTestPageFive, PrintTestPage)
ON_CONTROL(BN_CLICKED, PrinterTestPageFive::kVerifyButton, &PrinterTestPageFive::OnVerify)
END_MESSAGE_MAP()

BOOL PrinterTestPageFive::OnInitDialog()
{
    PrintTestPage::OnInitDialog();
    LoadBitmapButton(m_Bitmap, kBitmapButton, this);
    // The button's own words are kept before OnSetActive replaces them with the finishing text;
    // OnWizardBack puts them back for the earlier pages.
    if (m_pSheet)
        m_pSheet->GetDlgItemText(ID_WIZNEXT, m_NextText);
    return TRUE;
}

void PrinterTestPageFive::SetNextText(const CString& text) const
{
    if (m_pSheet)
        if (CWnd* next = m_pSheet->GetDlgItem(ID_WIZNEXT))
            next->SetWindowText(text.Str().c_str());
}

BOOL PrinterTestPageFive::OnSetActive()
{
    CString finish;
    finish.LoadString(kFinishText);
    SetNextText(finish);
    return PrintTestPage::OnSetActive();
}

LRESULT PrinterTestPageFive::OnWizardBack()
{
    SetNextText(m_NextText);
    return PrintTestPage::OnWizardBack();
}

LRESULT PrinterTestPageFive::OnVerify(const MSG&)
{
    ResetPrinterStatus();
    RPrinter* printer = DefaultPrinter();
    if (printer && m_pSheet)
    {
        // The paper is turned to match the area being printed, 0 for the tall one and 1 for the
        // wide one. The second turn happens even if the first page failed, and the trial paper
        // then stays on the printer until RestorePrinter runs.
        m_pSheet->ApplyPaper(0);
        const bool printed = Manager().PrintVerificationPage(*printer, m_pSheet->GetTallArea());
        m_pSheet->ApplyPaper(1);
        if (printed)
            Manager().PrintVerificationPage(*printer, m_pSheet->GetWideArea());
    }
    ResetPrinterStatus();
    return 0;
}

LRESULT PrinterTestPageFive::OnWizardNext()
{
    const RWaitCursor wait;
    RPrinter* printer = DefaultPrinter();
    if (printer && m_pSheet)
    {
        // Both orientations' areas are handed over before RestorePrinter reloads the printer, so
        // the reload comes after the new calibration.
        Manager().UpdatePrinterFromDatabase(*printer, m_pSheet->GetTallArea());
        Manager().UpdatePrinterFromDatabase(*printer, m_pSheet->GetWideArea());
        // The trial paper goes before the documents hear of the change, or they would take it.
        RestorePrinter();
        // The cast gives null for another kind of application or for none, and then no one is told
        // of the change.
        if (auto* application = dynamic_cast<RStandaloneApplication*>(RApplication::m_gsApplicationGlobals.m_pApplication))
            application->OnDevModeChange(printer->GetPrinterName());
        RAlert::InformUser(kFinishedNotice);
    }
    ResetPrinterStatus();
    // This page closes the wizard itself, even when there was no printer to update and so no
    // notice was shown.
    if (m_pSheet)
        m_pSheet->EndDialog(0);
    return PrintTestPage::OnWizardNext();
}
