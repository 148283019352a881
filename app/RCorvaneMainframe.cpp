/*
 * Runs the program's main window: it builds the status bar and the two dialog bars, and answers
 * the menu commands and system messages that the message map routes to it. Commands are offered to
 * the bars before the frame handles them. Closing, whether of all documents or of the program,
 * goes through each document's SaveModified, so a refusal there stops it. Activation switches the
 * program's colours and refreshes the printers. While the frame lives, panel switches reach its
 * status bar through a callback that is set on creation and cleared by the destructor.
 */
#include "app/RCorvaneMainframe.h"

#include "app/RCorvaneApplication.h"
#include "app/frame/RAboutBoxDialog.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/resources/RResourceManager.h"
#include "framework/views/RView.h"
#include "platform/menus/CMenu.h"
#include "platform/shell/CCmdUI.h"
#include "platform/shell/CWinApp.h"
#include "platform/system/Files.h"
#include "platform/system/Shell.h"
#include "projects/RSwitchPanelAction.h"

#include <filesystem>
#include <system_error>

namespace
{
constexpr UINT kReadmeFileName = 27895;
constexpr UINT kReadmeFailed = 7939;
constexpr UINT kTurnPaperQuestion = 7942;
constexpr UINT kStatusBarWord = 7953;
constexpr UINT kShowWord = 19522;
constexpr UINT kHideWord = 19523;
constexpr UINT kMainDialogBarBitmap = 11420;
constexpr UINT kComponentDialogBarBitmap = 11421;

std::string ResourceText(UINT id)
{
    return RResourceManager::GetResourceManager().GetResourceString(id).c_str();
}

bool IsWebAddress(const std::string& address)
{
    return address.starts_with("http://") || address.starts_with("https://");
}
} // namespace

BEGIN_MESSAGE_MAP(RCorvaneMainframe, RMainframe)
ON_WM_CREATE()
ON_MESSAGE(WM_PALETTECHANGED, &RCorvaneMainframe::OnPaletteChanged)
ON_MESSAGE(WM_QUERYNEWPALETTE, &RCorvaneMainframe::OnQueryNewPalette)
ON_WM_FONTCHANGE()
ON_MESSAGE(kTurnPaperMessage, &RCorvaneMainframe::OnTurnPaper)
ON_COMMAND(kCmdAbout, &RCorvaneMainframe::OnAbout)
ON_COMMAND(kCmdOpenReadme, &RCorvaneMainframe::OnOpenReadme)
ON_UPDATE_COMMAND_UI(kCmdOpenReadme, &RCorvaneMainframe::OnUpdateReadme)
ON_COMMAND(kCmdOpenWebSite1, &RCorvaneMainframe::OnOpenWebSite1)
ON_COMMAND(kCmdOpenWebSite2, &RCorvaneMainframe::OnOpenWebSite2)
ON_UPDATE_COMMAND_UI(kCmdReserved, &RCorvaneMainframe::OnUpdateReserved)
ON_COMMAND(kCmdReserved, &RCorvaneMainframe::OnReserved)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &RCorvaneMainframe::OnUpdateViewStatusBar)
ON_COMMAND(kCmdCloseAll, &RCorvaneMainframe::OnCloseAllDocuments)
ON_MESSAGE(WM_ACTIVATETOPLEVEL, &RCorvaneMainframe::OnActivateTopLevel)
ON_MESSAGE(WM_CLOSE, &RCorvaneMainframe::OnClose)
END_MESSAGE_MAP()

RCorvaneMainframe::~RCorvaneMainframe()
{
    // The status bar goes with the frame.
    RSwitchPanelAction::SetCheckPanelButton(nullptr);
}

// Returning -1 makes the window's creation fail. The bars come before the callback, which needs a
// status bar to mark.
LRESULT RCorvaneMainframe::OnCreate(const MSG& message)
{
    if (CFrameWnd::OnCreate(message) != 0)
        return -1;
    if (!CreateStatusBar() || !CreateDialogBars())
        return -1;
    // Panel switches mark their button on this frame's status bar.
    RSwitchPanelAction::SetCheckPanelButton([this](int panel, bool check)
                                            { m_StatusBar.CheckPanelButton(panel, check ? TRUE : FALSE); });
    // Undo and redo from the keyboard, wherever the focus is in the window.
    SetAccelerators({{'Z', true, false, kUndoCommand}, {'Y', true, false, kRedoCommand}});
    return 0;
}

BOOL RCorvaneMainframe::CreateStatusBar()
{
    // The count passed to SetIndicators must follow this array's length.
    static constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                           ID_INDICATOR_SCRL};
    // Each step needs the one before it, and && stops at the first that fails.
    return m_StatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) &&
           m_StatusBar.SetIndicators(kIndicators, 4) && m_StatusBar.CreateButtons();
}

BOOL RCorvaneMainframe::CreateDialogBars()
{
    if (!m_MainDialogBar.Create(this))
        return FALSE;
    m_MainDialogBar.SetBackgroundBitmap(kMainDialogBarBitmap);
    if (!m_ComponentDialogBar.Create(this))
        return FALSE;
    m_ComponentDialogBar.SetBackgroundBitmap(kComponentDialogBarBitmap);
    return TRUE;
}

// The first to handle a command ends the search, so a bar's handler takes precedence over the
// frame's for the same id.
BOOL RCorvaneMainframe::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (m_StatusBar.OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (m_MainDialogBar.OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return RMainframe::OnCmdMsg(id, code, extra, handlerInfo);
}

void RCorvaneMainframe::BuildPopupMenu(CMenu* menu, UINT menuId)
{
    if (menu)
        LoadPopupMenu(*menu, menuId);
}

// Shows a menu at a point given in the window's own coordinates, or in screen coordinates when
// window is null. Without a point it opens at the origin of whichever applies. The menu's commands
// go to owner, or to this frame if there is none.
void RCorvaneMainframe::TrackPopupMenu(CMenu* menu, UINT menuId, POINT* point, CWnd* window, CWnd* owner)
{
    try
    {
        BuildPopupMenu(menu, menuId);
        POINT place = point ? *point : POINT{0, 0};
        if (window)
            ::MapWindowPoints(*window, HWND(), &place, 1);
        menu->TrackPopupMenu(TPM_LEFTALIGN, place.x, place.y, owner ? owner : this);
    }
    catch (...)
    {
        // Whatever was thrown is reported as a memory error and goes no further.
        ReportException(kMemory);
    }
}

// Closes the active document again and again until none is left, taking whichever becomes active
// after each close.
void RCorvaneMainframe::CloseAllDocuments()
{
    RStandaloneDocument* document = GetActiveStandaloneDocument();
    while (document)
    {
        // Changes are not dropped unasked: Cancel, or a save that fails, ends
        // the round with the document open.
        if (!document->SaveModified())
            break;
        document->OnCloseDocument();
        RStandaloneDocument* next = GetActiveStandaloneDocument();
        // One that stayed open ends the round instead of being asked forever.
        if (next == document)
            break;
        document = next;
    }
}

LRESULT RCorvaneMainframe::OnCloseAllDocuments(const MSG&)
{
    CloseAllDocuments();
    return 0;
}

LRESULT RCorvaneMainframe::OnClose(const MSG&)
{
    // Exit asks about every changed project first; Cancel keeps the program.
    if (auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp()))
        for (CDocument* document : application->GetDocumentList())
            if (auto* changed = dynamic_cast<RStandaloneDocument*>(document); changed && !changed->SaveModified())
                return 0;
    // Reached only when no document refused. The loop above closes nothing itself, so a Cancel at
    // the third document leaves the first two open as well.
    return Default();
}

// Answered without Default, so a palette change causes no work here.
LRESULT RCorvaneMainframe::OnPaletteChanged(const MSG&)
{
    return 0;
}

LRESULT RCorvaneMainframe::OnQueryNewPalette(const MSG&)
{
    return 0;
}

// The frame's own handling runs first, and its result is the one returned.
LRESULT RCorvaneMainframe::OnFontChange(const MSG&)
{
    const LRESULT result = Default();
    m_MainDialogBar.OnFontChange();
    return result;
}

// Puts the paper-turning question to the user and returns the answer as the message's result, so
// it has to be sent, not posted. While the program is busy it returns 0 without asking.
LRESULT RCorvaneMainframe::OnTurnPaper(const MSG&)
{
    if (RApplication::m_gsApplicationGlobals.m_fBusy)
        return 0;
    // Tracking in the view is cancelled before the question takes over the input. The qualified
    // call picks RDocument's version of GetActiveView, whatever a derived class overrides.
    if (RStandaloneDocument* document = GetActiveStandaloneDocument())
        if (RView* view = document->RDocument::GetActiveView())
            view->CancelTracking();
    return RAlert::AskUser(kTurnPaperQuestion);
}

LRESULT RCorvaneMainframe::OnAbout(const MSG&)
{
    RAboutBoxDialog about;
    about.DoModal();
    return 0;
}

// Joins the program's folder and the file name from the resources, adding a slash only where one
// is lacking. An empty folder leaves the bare name, which is then relative to the working
// directory.
std::string RCorvaneMainframe::GetReadmePath()
{
    std::string folder = ProgramFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + ResourceText(kReadmeFileName);
}

namespace
{
bool ReadmeExists(const std::string& path)
{
    // With an error code passed in, a path that cannot be examined counts as missing instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
} // namespace

LRESULT RCorvaneMainframe::OnOpenReadme(const MSG&)
{
    // Checked again here, as the file may have gone since the menu item was last enabled.
    const std::string path = GetReadmePath();
    if (!ReadmeExists(path))
        return 0;
    const HINSTANCE answer = ShellExecute(m_hWnd, "open", path.c_str(), nullptr, nullptr, SW_MAXIMIZE);
    // ShellExecute reports success with a value above 32; lower ones are error codes.
    if (answer.id <= 32)
        RAlert::AlertUser(kReadmeFailed);
    return 0;
}

LRESULT RCorvaneMainframe::OnUpdateReadme(const MSG& message)
{
    CommandUIOf(message)->Enable(ReadmeExists(GetReadmePath()));
    return 0;
}

// Opens the configured address, or the fallback when the setting is missing or empty. The check
// for a web address covers both, and an address that fails it is dropped without a message.
void RCorvaneMainframe::OpenWebSite(const RMBCString& setting, const RMBCString& fallback)
{
    RMBCString address;
    if (!RMainframeConfiguration().GetStringValue(setting, address) || address.IsEmpty())
        address = fallback;
    // Only web pages: an address of another kind would open a file or a program.
    if (!IsWebAddress(address.c_str()))
        return;
    ShellExecute(HWND(), "open", address.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
}

LRESULT RCorvaneMainframe::OnOpenWebSite1(const MSG&)
{
    OpenWebSite(RMainframeConfiguration::kWebSiteAddress1, RMainframeConfiguration::kDefaultWebSiteAddress1);
    return 0;
}

LRESULT RCorvaneMainframe::OnOpenWebSite2(const MSG&)
{
    OpenWebSite(RMainframeConfiguration::kWebSiteAddress2, RMainframeConfiguration::kDefaultWebSiteAddress2);
    return 0;
}

// Takes the command and does nothing, so it counts as handled. Its update handler below leaves the
// item's state alone too.
LRESULT RCorvaneMainframe::OnReserved(const MSG&)
{
    return 0;
}

LRESULT RCorvaneMainframe::OnUpdateReserved(const MSG&)
{
    return 0;
}

// Rewrites the menu item to offer the opposite of the bar's present state. An update that comes
// without a menu has no text to change.
LRESULT RCorvaneMainframe::OnUpdateViewStatusBar(const MSG& message)
{
    CCmdUI* commandUI = CommandUIOf(message);
    if (!commandUI->m_pMenu)
        return 0;
    try
    {
        const bool visible = m_StatusBar.m_hWnd && m_StatusBar.IsWindowVisible();
        // The two words are joined as they are, so any space between them has to come from the
        // strings.
        const std::string text = ResourceText(visible ? kHideWord : kShowWord) + ResourceText(kStatusBarWord);
        // The same id is passed as both the item to find and its new id, so that the command stays
        // the same.
        commandUI->m_pMenu->ModifyMenu(commandUI->m_nID, MF_BYCOMMAND | MF_STRING, commandUI->m_nID,
                                       text.c_str());
    }
    catch (...)
    {
        ReportException(kMemory);
    }
    return 0;
}

// Handles the program's move to the foreground or away from it; the low word of wParam tells
// which. Each cast may give null, in which case the steps that depend on it are skipped.
LRESULT RCorvaneMainframe::OnActivateTopLevel(const MSG& message)
{
    auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
    if (LOWORD(message.wParam) != WA_INACTIVE)
    {
        if (application)
            application->SetAppColors();
        // The system's printers may have changed while the program was in the background.
        if (auto* program = dynamic_cast<RCorvaneApplication*>(application))
            program->RefreshPrinters();
        // A modal dialog that was open when the user switched away comes back on top.
        const HWND popup = ::GetLastActivePopup(m_hWnd);
        // Without an open popup the call returns the frame itself. A window that is disabled or
        // already in front is left where it is.
        if (popup && popup != ::GetForegroundWindow() && ::IsWindowEnabled(popup))
            ::SetForegroundWindow(popup);
    }
    else
    {
        // A long step (a send) may keep the program's colours while it runs.
        if (application && application->GetRestoreColorsFlag() && application->AreAppColorsInForce())
            application->RestoreSystemColors();
        // The bar may have no window yet, or no longer, when this message arrives.
        if (m_MainDialogBar.m_hWnd)
            m_MainDialogBar.ReleaseAllButtons();
    }
    return 0;
}

// Ends the message loop only if this frame is the application's main window. The pointer is
// cleared so that it does not outlive the frame, and the base call comes last because in MFC a
// frame's version deletes the object.
void RCorvaneMainframe::PostNcDestroy()
{
    if (CWinApp* application = AfxGetApp(); application && application->m_pMainWnd == this)
    {
        application->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    RMainframe::PostNcDestroy();
}
