/*
 * Runs the controls that project print dialogs share and draws their preview. The constructor
 * builds a dialog template in memory, and kinds rebuild it with their own controls before the
 * window exists. Once open, the dialog passes its values to the attached RPrintPrefs on each data
 * exchange, and a preview is drawn by the project from those preferences. Preferences must be
 * attached before the dialog opens, since filling the printer list uses them unchecked. Handlers
 * for the printer list and setup first update the printer, then the preview.
 */
#include "printing/RGenericPrintDialog.h"

#include "app/RCorvaneDocument.h"
#include "framework/application/RCursor.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "framework/graphics/RColor.h"
#include "framework/images/RBitmapImage.h"
#include "framework/printing/RPreviewCtrl.h"
#include "framework/printing/RPrintManager.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDefs.h"
#include "printing/MergeDialogLayout.h"
#include "printing/PreviewGeometry.h"
#include "printing/PrintDialogBitmaps.h"
#include "printing/RPrintPrefs.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"
#include "projects/RViewPlaceSaver.h"

#include <algorithm>

namespace
{

constexpr EColors kPreviewBackground = kColorWhite;

// The project's settings come back however the preview ends.
class RPrefsRestorer
{
public:
    // The copy is taken on construction, so the object must exist before anything changes the
    // settings it is to bring back.
    RPrefsRestorer(RProject& project) : m_Project(project) { project.CopyPrintPrefsTo(m_Saved); }
    ~RPrefsRestorer() { m_Project.CopyPrintPrefsFrom(m_Saved); }
    // A second copy would write the saved settings back once more, at a time of its own.
    RPrefsRestorer(const RPrefsRestorer&) = delete;
    RPrefsRestorer& operator=(const RPrefsRestorer&) = delete;

private:
    RProject& m_Project;
    RPrintPrefs m_Saved;
};

// Where a kind's own options start in the right-hand column.
constexpr SHORT kKindLeft = 205;
constexpr SHORT kKindTop = 138;
// The band's height that the basic layout already has free: 138 + 25 = 163, just above the buttons
// at 167.
constexpr SHORT kGenericKindRoom = 25;

// Every kind shares the generic controls; its own options go in a band of the
// right-hand column above OK and Cancel, which move down to make room.
// A preview the user picks from has its select-all button below it.
constexpr SHORT kSelectAllRoom = 20;

// Lays out the whole dialog in dialog units. A kind's height of 64 gives grow = 64 - 25 = 39: OK
// and Cancel move to 206, the dialog becomes 229 high and the preview 204, which ends at 222 level
// with the buttons. With the select-all button the preview is 184 high and that button starts at
// 18 + 184 + 4 = 206, again level with OK.
DialogTemplate PrintTemplate(bool bitmapButtons, const std::vector<DialogItemTemplate>& kindItems,
                             SHORT kindHeight, bool selectAll)
{
    const DWORD button = bitmapButtons ? BS_OWNERDRAW : BS_PUSHBUTTON;
    // Heights up to 25 fit the basic layout; without the lower bound a kind with no controls would
    // shrink the dialog.
    const SHORT grow = static_cast<SHORT>(std::max<int>(0, kindHeight - kGenericKindRoom));
    const auto buttonsTop = static_cast<SHORT>(167 + grow);
    const auto previewHeight = static_cast<SHORT>(165 + grow - (selectAll ? kSelectAllRoom : 0));
    DialogTemplate dialog = MergeDialogFrame("Print", 330, static_cast<SHORT>(190 + grow));
    dialog.items = {
        MakeChildItem("Static", RGenericPrintDialog::kPreview, 7, 18, 190, previewHeight, SS_LEFT | WS_BORDER),
        MakeChildItem("Static", 1194, 7, 7, 190, 10, SS_LEFT, "Preview"),
        MakeChildItem("Static", 1192, 205, 7, 118, 10, SS_LEFT, "&Printer:"),
        MakeChildItem("ComboBox", RGenericPrintDialog::kPrinterList, 205, 19, 118, 100,
                        CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        MakeChildItem("Static", 1191, 205, 40, 60, 10, SS_LEFT, "&Copies:"),
        MakeChildItem("Edit", RGenericPrintDialog::kCopiesEdit, 205, 52, 40, 12,
                        ES_NUMBER | WS_BORDER | WS_TABSTOP),
        MakeChildItem("msctls_updown32", RGenericPrintDialog::kCopiesSpin, 245, 52, 10, 12, 0),
        MakeChildItem("Button", RGenericPrintDialog::kSetupButton, 205, 72, 118, 14, button | WS_TABSTOP,
                        "Printer &Setup..."),
        MakeChildItem("Static", 2004, 205, 95, 118, 40, SS_LEFT,
                        "The preview shows the sheet as it will print."),
    };
    if (selectAll)
        dialog.items.push_back(MakeChildItem("Button", RGenericPrintDialog::kSelectAllButton, 7,
                                             static_cast<SHORT>(18 + previewHeight + 4), 70, 14,
                                             BS_PUSHBUTTON | WS_TABSTOP, "Select &All"));
    // Each item is copied because its position is shifted; the caller keeps the unshifted list for
    // later rebuilds. The items go in before OK and Cancel since the order in the template is also
    // the tab order.
    for (DialogItemTemplate item : kindItems)
    {
        item.x = static_cast<SHORT>(item.x + kKindLeft);
        item.y = static_cast<SHORT>(item.y + kKindTop);
        dialog.items.push_back(std::move(item));
    }
    // Owner-draw and default push button are alternative button types, so the style is chosen, not
    // combined.
    dialog.items.push_back(MakeChildItem("Button", IDOK, 205, buttonsTop, 56, 16,
                                         (bitmapButtons ? BS_OWNERDRAW : BS_DEFPUSHBUTTON) | WS_GROUP |
                                             WS_TABSTOP,
                                         "Print"));
    dialog.items.push_back(MakeChildItem("Button", IDCANCEL, 267, buttonsTop, 56, 16, button | WS_TABSTOP, "Cancel"));
    return dialog;
}

} // namespace

BEGIN_MESSAGE_MAP(RGenericPrintDialog, RBitmapBackDlg)
ON_CONTROL(CBN_SELCHANGE, RGenericPrintDialog::kPrinterList, &RGenericPrintDialog::OnPrinterSelChange)
ON_CONTROL(BN_CLICKED, RGenericPrintDialog::kSetupButton, &RGenericPrintDialog::OnPrinterSetup)
ON_NOTIFY(UDN_DELTAPOS, RGenericPrintDialog::kCopiesSpin, &RGenericPrintDialog::OnCopiesSpin)
END_MESSAGE_MAP()

RGenericPrintDialog::RGenericPrintDialog(UINT templateId, CWnd* parent)
    : RBitmapBackDlg(templateId, kDefaultDialogBackground, parent)
{
    // Without the library's button faces the buttons stay plain, so the dialog can still be used.
    m_bBitmapButtons = HasLibraryBitmaps({kOkBitmaps[0], kCancelBitmaps[0], kSetupBitmaps[0]});
    InitModalIndirect(PrintTemplate(m_bBitmapButtons, {}, 0, false),
                      ResourceName::FromId(static_cast<WORD>(templateId)));
}

// Works on live windows, so call it once the dialog's controls exist. Disabling matters besides
// hiding, as a hidden but enabled control can still answer its access key.
void RGenericPrintDialog::HideOption(int id)
{
    for (const int each : {id, static_cast<int>(CaptionOf(id, m_CaptionedOptions))})
    {
        // The option may have no caption, in which case the second id is 0.
        if (each == 0)
            continue;
        const HWND option = ::GetDlgItem(m_hWnd, each);
        ::EnableWindow(option, FALSE);
        ::ShowWindow(option, SW_HIDE);
    }
}

BOOL RGenericPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks on an option's caption are tried first; one that is forwarded counts as handled and
    // does not reach the base.
    if (ForwardCaptionClick(m_hWnd, wParam, m_CaptionedOptions))
        return TRUE;
    return RBitmapBackDlg::OnCommand(wParam, lParam);
}

void RGenericPrintDialog::SetKindTitle(UINT stringId, UINT helpId)
{
    SetWindowText(RResourceManager::GetResourceManager().GetResourceString(stringId).c_str());
    // A help id of 0 keeps the one the dialog already has.
    if (helpId != 0)
        m_nIDHelp = helpId;
}

// Replaces the kind's controls, it does not add to earlier ones, and builds the template again
// from scratch. It must run before the dialog window is created, as an open window does not follow
// its template.
void RGenericPrintDialog::AddKindControls(const std::vector<DialogItemTemplate>& items, SHORT height)
{
    m_KindItems = items;
    m_KindHeight = height;
    InitModalIndirect(PrintTemplate(m_bBitmapButtons, m_KindItems, m_KindHeight, m_bSelectAllButton),
                      TemplateResource());
}

// The kind's controls and this flag are both kept as members, so the two calls may come in either
// order.
void RGenericPrintDialog::AddSelectAllButton()
{
    m_bSelectAllButton = true;
    AddKindControls(m_KindItems, m_KindHeight);
}


RGenericPrintDialog::~RGenericPrintDialog()
{
    // The controls' objects go before the base: their windows must go first.
    if (GetSafeHwnd())
        DestroyWindow();
    // The dialog owns the preview bitmap, whereas m_pPrefs is only borrowed and must outlive its
    // use here.
    delete m_pPreviewBitmap;
}

// Called at the end of each data exchange once a pointer is set, in both directions, so
// preferences follow the edit field without a separate step. Overrides can also read their own
// settings from the preferences at this point.
void RGenericPrintDialog::AttachPrintPrefs(RPrintPrefs& prefs)
{
    m_pPrefs = &prefs;
    prefs.m_bColoringBook = static_cast<std::uint8_t>(m_bColoringBook != 0 ? 1 : 0);
    prefs.m_nCopies = m_nCopies;
}

// Writes the same two values but leaves m_pPrefs alone, so it can fill preferences the dialog is
// not attached to.
void RGenericPrintDialog::ApplyToPrintPrefs(RPrintPrefs& prefs)
{
    prefs.m_bColoringBook = static_cast<std::uint8_t>(m_bColoringBook != 0 ? 1 : 0);
    prefs.m_nCopies = m_nCopies;
}

void RGenericPrintDialog::KeepSettingsOnCancel(RPrintPrefs&)
{
}

void RGenericPrintDialog::GetPreviewRect(RIntRect& rect)
{
    // Stays an empty rectangle while the preview control has no window.
    RECT client{};
    if (RPreviewCtrl* control = GetPreviewCtrl(); control != nullptr && control->GetSafeHwnd())
        control->GetClientRect(&client);
    rect = RIntRect(client);
}

LRESULT RGenericPrintDialog::OnPrinterListChanged(WPARAM, LPARAM)
{
    FillPrinterList();
    return 0;
}

void RGenericPrintDialog::FillPrinterList()
{
    // The document's printer takes precedence over the one in the preferences, which decides the
    // selection below.
    RProject* project = m_pPrefs->GetProject();
    if (project != nullptr && project->GetDocument() != nullptr)
        m_pPrefs->SetPrinter(project->GetDocument()->GetPrinterA());
    RPrintManager& manager = RPrintManager::GetPrintManager();
    SendDlgItemMessage(kPrinterList, CB_RESETCONTENT);
    // List positions must equal the manager's printer indexes, because OnPrinterSelChange hands
    // the selected position straight to SetDefaultPrinter. The combo box is created without
    // CBS_SORT for that to hold.
    for (int i = 0; i < manager.GetPrinterCount(); ++i)
    {
        SendDlgItemMessage(kPrinterList, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(manager.GetPrinter(i)->GetPrinterName().c_str()));
    }
    SendDlgItemMessage(kPrinterList, CB_SETCURSEL,
                       static_cast<WPARAM>(manager.GetPrinterIndex(m_pPrefs->GetPrinter())));
    // Selecting an entry from code sends no CBN_SELCHANGE, so the preview and the Print button are
    // brought up to date here.
    UpdatePreview(false);
    UpdateControls();
}

// Draws a new preview with the dialog's current choices. With changePrinter the document is first
// switched to the default printer; OnPrinterSelChange passes false because it has already done
// that.
void RGenericPrintDialog::UpdatePreview(bool changePrinter)
{
    RWaitCursor wait;
    RIntRect rect;
    GetPreviewRect(rect);
    RPreviewCtrl* control = GetPreviewCtrl();
    delete m_pPreviewBitmap;
    m_pPreviewBitmap = nullptr;
    // From here until a new bitmap is ready the control has nothing to draw, so each early return
    // below leaves it blank.
    control->SetPreviewBitmap(nullptr, 0);
    control->DisableDrawing();
    RProject* project = m_pPrefs->GetProject();
    if (project == nullptr)
        return;
    RBitmapImage* bitmap = nullptr;
    try
    {
        // Has to stand before UpdateData, which writes the dialog's choices into the settings. It
        // ends with the try block, so the saved settings are back before the catch code runs.
        const RPrefsRestorer restorer(*project);
        // The exchange ends in AttachPrintPrefs: the project's preferences carry the dialog's choices.
        UpdateData(TRUE);
        RPrintManager& manager = RPrintManager::GetPrintManager();
        if (changePrinter && project->GetDocument() != nullptr)
            project->GetDocument()->ChangePrinter(manager.GetDefaultPrinter(), RCorvaneDocument::kPickedPrinterFlags);
        const std::uint32_t depth = GetPreviewBitmapDepth();
        // Asks for a bitmap as large as the control's client area in pixels; the dialog then owns
        // it and deletes it at the next update.
        bitmap = project->GetPreviewBitmap(RIntSize(rect.Width(), rect.Height()), RColor(kPreviewBackground),
                                           depth);
    }
    catch (...)
    {
        // The catch-all takes failures of any type, and throwing again inside it tells them apart:
        // a YException keeps its own code, anything else is reported as kUnknownError.
        YException code = kUnknownError;
        try
        {
            throw;
        }
        catch (YException thrown)
        {
            code = thrown;
        }
        catch (...)
        {
        }
        if (!m_bPreviewFailureShown)
        {
            // Set before the report, so an update that happens while the report is showing stays
            // quiet.
            m_bPreviewFailureShown = true;
            ReportException(code);
        }
        return;
    }
    m_pPreviewBitmap = bitmap;
    // A project may return no bitmap without throwing; the control then stays blank and nothing is
    // reported.
    if (m_pPreviewBitmap == nullptr)
        return;
    control->EnableDrawing();
    control->SetPreviewBitmap(m_pPreviewBitmap, 0);
    if (control->GetSafeHwnd())
        control->Invalidate(TRUE);
}

void RGenericPrintDialog::RefreshPreview()
{
    UpdatePreview(false);
}

// Without a project or a printer both outputs keep the values the caller gave them. An orientation
// of 1 is landscape, and other values count as portrait.
void RGenericPrintDialog::PreferPaper(RPrinter::EPaperSize& outPaper, RPrinter::EOrientation& outOrientation)
{
    RProject* project = m_pPrefs->GetProject();
    RPrinter* printer = m_pPrefs->GetPrinter();
    if (project == nullptr || printer == nullptr)
        return;
    printer->PreferPaper(static_cast<RPrinter::EPaperSize>(project->GetPrintPaperSize()),
                         project->GetOrientation() == 1 ? RPrinter::kLandscape : RPrinter::kPortrait,
                         outPaper, outOrientation);
}

// For callers that need no answer: the results go into locals and are dropped. It goes through the
// virtual overload, so a kind's own version applies here too.
void RGenericPrintDialog::PreferPaper()
{
    RPrinter::EPaperSize paper = RPrinter::kLetter;
    RPrinter::EOrientation orientation = RPrinter::kPortrait;
    PreferPaper(paper, orientation);
}

LRESULT RGenericPrintDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    RProject* project = m_pPrefs != nullptr ? m_pPrefs->GetProject() : nullptr;
    if (project == nullptr)
        return RBitmapBackDlg::WindowProc(message, wParam, lParam);
    // Lives until the message has been handled, the result being computed before it is destroyed.
    // Messages that arrive before a project is attached take the plain path above.
    const RViewPlaceSaver keepView(*project);
    return RBitmapBackDlg::WindowProc(message, wParam, lParam);
}

BOOL RGenericPrintDialog::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    const BOOL haveFont = CreateDialogFont(m_Font);
    for (RBitmapStatic& caption : m_Captions)
    {
        if (haveFont)
            caption.SetFont(&m_Font, FALSE);
        // Each caption's text is read from its window and handed to the bitmap control, cut to 255
        // characters if longer.
        char text[256] = {};
        ::GetWindowText(caption.GetSafeHwnd(), text, static_cast<int>(sizeof text));
        caption.SetText(text);
    }
    if (m_bBitmapButtons)
    {
        m_OkButton.LoadBitmaps(kOkBitmaps[0], kOkBitmaps[1], kOkBitmaps[2]);
        m_CancelButton.LoadBitmaps(kCancelBitmaps[0], kCancelBitmaps[1], kCancelBitmaps[2]);
        m_SetupButton.LoadBitmaps(kSetupBitmaps[0], kSetupBitmaps[1], kSetupBitmaps[2]);
    }
    FillPrinterList();

    RProject* project = m_pPrefs->GetProject();
    if (RPanel* panel = project != nullptr ? project->GetCurrentPanel() : nullptr)
    {
        // A warning needs both the flag and a scale of at most 0.99, so 0.995 passes without one.
        const float scale = panel->GetMinScale();
        if (panel->GetFlagB() != 0 && scale <= 0.99f)
        {
            const float percent = scale * 100.0f;
            // Rounds to the nearest whole percent, as the cast alone would cut off the fraction:
            // 0.846 gives 84.6 + 0.5001 = 85.1, shown as 85.
            const auto rounded = static_cast<int>(percent >= 0.0f ? percent + 0.5001f : percent - 0.4999f);
            RAlert::AlertUser(RAlert::FormatAlertString(kScaleWarning, {rounded}));
        }
        if (panel->GetFlagA() != 0)
            RAlert::AlertUser(RAlert::FormatAlertString(kSecondWarning));
        // Both flags are cleared even when no warning was shown, so the next dialog warns only if
        // they have been set again.
        panel->SetFlagB(false);
        panel->SetFlagA(false);
    }
    return TRUE;
}

void RGenericPrintDialog::DoDataExchange(CDataExchange* exchange)
{
    RBitmapBackDlg::DoDataExchange(exchange);
    DDX_Text(exchange, kCopiesEdit, m_nCopies);
    // Checks the number just exchanged, so it belongs directly after its field: 1 to 200 copies
    // are accepted.
    DDV_MinMaxInt(exchange, m_nCopies, kMinCopies, kMaxCopies);
    if (RPreviewCtrl* control = GetPreviewCtrl())
        DDX_Control(exchange, kPreview, *control);
    for (int i = 0; i < 4; ++i)
        DDX_Control(exchange, kCaptions[i], m_Captions[i]);
    if (m_bBitmapButtons)
    {
        DDX_Control(exchange, IDOK, m_OkButton);
        DDX_Control(exchange, IDCANCEL, m_CancelButton);
        DDX_Control(exchange, kSetupButton, m_SetupButton);
    }
    // Comes last so that the copies passed on are those just read. The call is virtual, which lets
    // kinds such as the feed dialogs load their settings in the same exchange.
    if (m_pPrefs != nullptr)
        AttachPrintPrefs(*m_pPrefs);
}

void RGenericPrintDialog::UpdateControls()
{
    m_bMergeList = m_pPrefs->m_nMergeMode != 0 ? 1 : 0;
    RProject* project = m_pPrefs->GetProject();
    // Print needs a project that can print and that has a document; otherwise the button is
    // greyed.
    const bool canPrint = project != nullptr && project->CanPrint() && project->GetDocument() != nullptr;
    if (const HWND ok = ::GetDlgItem(m_hWnd, IDOK))
        ::EnableWindow(ok, canPrint ? TRUE : FALSE);
}

LRESULT RGenericPrintDialog::OnPrinterSelChange(const MSG&)
{
    RWaitCursor wait;
    // The typed values are read and stored before the printer changes, so the later steps work
    // with them.
    UpdateData(TRUE);
    ApplyToPrintPrefs(*m_pPrefs);
    RPrintManager& manager = RPrintManager::GetPrintManager();
    const auto index = static_cast<int>(SendDlgItemMessage(kPrinterList, CB_GETCURSEL));
    // If the manager refuses the index, document, preferences and preview stay as they are.
    if (!manager.SetDefaultPrinter(index))
        return 0;
    RProject* project = m_pPrefs->GetProject();
    if (project != nullptr && project->GetDocument() != nullptr)
        project->GetDocument()->ChangePrinter(manager.GetDefaultPrinter(), RCorvaneDocument::kPickedPrinterFlags);
    // Must come before PreferPaper, which takes the printer from the preferences.
    m_pPrefs->SetPrinter(manager.GetDefaultPrinter());
    PreferPaper();
    UpdatePreview(false);
    // The printer choice stays with the document even when the dialog is cancelled.
    ::SetWindowText(::GetDlgItem(m_hWnd, IDCANCEL),
                    RResourceManager::GetResourceManager().GetResourceString(kCloseCaption).c_str());
    UpdateControls();
    return 0;
}

LRESULT RGenericPrintDialog::OnPrinterSetup(const MSG&)
{
    RPrinter* printer = m_pPrefs->GetPrinter();
    // With no printer, or when its setup returns false, layout and preview are left alone.
    if (printer == nullptr || !printer->Setup())
        return 0;
    RPrinter* defaultPrinter = RPrintManager::GetPrintManager().GetDefaultPrinter();
    // The panels are laid out for the printer first, so the preview drawn below shows the new
    // layout.
    if (RProject* project = m_pPrefs->GetProject())
        project->LayoutPanels(defaultPrinter, 4);
    m_pPrefs->SetPrinter(defaultPrinter);
    UpdatePreview(false);
    return 0;
}

LRESULT RGenericPrintDialog::OnCopiesSpin(const MSG& message)
{
    const auto* notice = reinterpret_cast<const NMUPDOWN*>(message.lParam);
    // Picks up a number the user has typed, so the step starts from that and not from the last
    // stored value.
    UpdateData(TRUE);
    // A negative delta means more copies: a spin control whose range was never set runs from 100
    // down to 0, so its up arrow counts downwards. The limits hold at both ends: 200 stays 200 and
    // 1 stays 1.
    if (notice->iDelta < 0)
    {
        if (m_nCopies < kMaxCopies)
            ++m_nCopies;
    }
    else if (notice->iDelta > 0 && m_nCopies >= 2)
    {
        --m_nCopies;
    }
    // Shows the new number and, as the exchange attaches the preferences, stores it there as well.
    UpdateData(FALSE);
    return 0;
}
