/*
 * Drives a dialog that creates its child pages on first use and shows them in turn in the same
 * client area. Page messages enter at WindowProc and pass through OnPageMessage to ShowPage, which
 * feeds the next page with the choices made so far before Present swaps the windows; Back reaches
 * ShowPage through OnCancel. m_nState follows once a page has been shown. Finish settles type,
 * orientation, paper and record, and only then does GetProjectParams hand anything out.
 */
#include "projects/RProjectPickerDlg.h"

#include "app/RCorvaneApplication.h"
#include "app/RProjInfoTable.h"
#include "app/RProjectParams.h"
#include "controls/page/FlushMouseClicks.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/application/RStartupWnd.h"
#include "app/RCorvaneDocument.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "framework/resources/RResourceManager.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CDocument.h"
#include "platform/shell/CWinApp.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "projects/picker/pages/PickerPixels.h"
#include "projects/picker/RProjectList.h"

namespace
{
const char kPickerLibrary[] = "Picker.dll";
const char kResourceLibrary[] = "Resource.dll";
constexpr WPARAM kCloseBoxHit = 20;

std::uint32_t FlagWord()
{
    return RApplication::m_gsApplicationGlobals.m_uFlags;
}
} // namespace

// GetModuleHandle finds a library only if it is already loaded and adds no reference to it. If the
// picker library is absent, the resource handle stays as it was.
RProjectPickerDlg::RProjectPickerDlg(CWnd* parent, bool startupShown)
    : CDialog(kTemplateId, parent), m_fNotFirstStart(startupShown)
{
    // The project type page read its kind list from the resource library;
    // from here on templates, pictures and texts come from the picker's.
    if (const HMODULE picker = GetModuleHandle(kPickerLibrary))
        AfxSetResourceHandle(picker);
}

RProjectPickerDlg::~RProjectPickerDlg()
{
    // The resource library is looked up by name; the handle that was current before the
    // constructor is not remembered.
    if (const HMODULE resources = GetModuleHandle(kResourceLibrary))
        AfxSetResourceHandle(resources);
    // Needed for ends that leave the list filled, such as the ready-made branch of Finish. After
    // EndPicker it is a second emptying.
    EmptyProjectList();
}

BOOL RProjectPickerDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    // Sizing comes before centring, which works from the final window size.
    SizeClientToTemplatePixels(*this, kTemplateId);
    CenterWindow();
    if (FlagWord() & 2)
        m_ePaperSize = 2;
    FillProjectList(".");
    m_ProjectPage.SetNotFirstStart(m_fNotFirstStart);
    if (!m_ProjectPage.GetSafeHwnd())
        CreatePage(m_ProjectPage);
    m_nState = picker::kProjectTypePage;
    m_ProjectPage.SetBackgroundBitmap(25001);
    if (!m_fNotFirstStart)
        RStartupWnd::CloseStartupWindow();
    m_ProjectPage.ShowWindow(SW_SHOW);
    m_pCurrentPage = &m_ProjectPage;
    if (!m_fNotFirstStart)
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
            main->ShowWindow(SW_SHOWMAXIMIZED);
    return result;
}

// Null for a code that names no page; callers use this to tell page codes from the other messages.
RPickerPage* RProjectPickerDlg::PageOf(std::uint32_t code)
{
    switch (code)
    {
    case picker::kProjectTypePage:
        return &m_ProjectPage;
    case picker::kTypePage:
        return &m_TypePage;
    case picker::kConstructionPage:
        return &m_ConstructionPage;
    case picker::kFormatsPage:
        return &m_FormatsPage;
    case picker::kThemePage:
        return &m_ThemePage;
    case picker::kPhotoThemePage:
        return &m_PhotoThemePage;
    case picker::kCustomizePage:
        return &m_CustomizePage;
    default:
        return nullptr;
    }
}

// A page that already has a window is left alone, so going back and forth does not rebuild it. A
// new one is stretched over the whole client area, which the WM_ERASEBKGND answer relies on.
bool RProjectPickerDlg::CreatePage(RPickerPage& page)
{
    if (page.GetSafeHwnd())
        return true;
    if (!page.CreatePage(this))
        return false;
    RECT client;
    GetClientRect(&client);
    page.MoveWindow(client);
    return true;
}

// Read from the pages at each call and not kept, so a choice changed after Back counts the next
// time.
picker::RPickerChoices RProjectPickerDlg::GetChoices() const
{
    picker::RPickerChoices choices;
    choices.kind = m_ProjectPage.GetChosenKind();
    choices.format = m_FormatsPage.GetFormat();
    choices.formatsPaper = m_FormatsPage.GetPaperSize();
    choices.stickerSheet = m_FormatsPage.GetStickerSheet();
    choices.typeOption1 = m_TypePage.GetOption1();
    choices.typeOption2 = m_TypePage.GetOption2();
    choices.photoNumber = m_PhotoThemePage.GetPhotoNumber();
    choices.flagWord = FlagWord();
    return choices;
}

void RProjectPickerDlg::Present(RPickerPage& page, UINT captionId, bool withBackground)
{
    SetWindowText(RResourceManager::GetResourceManager().GetResourceString(captionId).c_str());
    if (withBackground)
        page.SetBackgroundBitmap(m_nPageBitmap);
    // The test against the same page matters when a page is presented again, as it would otherwise
    // be hidden and shown for nothing.
    if (m_pCurrentPage && m_pCurrentPage != &page)
        m_pCurrentPage->ShowWindow(SW_HIDE);
    // Clicks still queued from the previous page could otherwise land on the formats page's
    // controls.
    if (&page == &m_FormatsPage)
        FlushMouseClicks();
    page.ShowWindow(SW_SHOW);
    m_pCurrentPage = &page;
}

// Puts the pages after the current choice back to their starting values. It may also replace
// m_nPageBitmap with the background from the kind's table row, so a caller that wants another
// background must set it afterwards.
void RProjectPickerDlg::ResetLaterPages(int format)
{
    if (const RProjectEntry* row = FindProjectEntryByKind(static_cast<std::uint32_t>(GetKind())))
        m_nPageBitmap = row->nextPageBitmap;
    // The control can be set only once the page has a window; the format itself is stored in
    // either case.
    if (m_FormatsPage.GetSafeHwnd())
        m_FormatsPage.SelectFormat(format);
    m_FormatsPage.SetFormat(format);
    m_FormatsPage.ForgetSetupKind();
    m_FormatsPage.SetKind(GetKind());
    m_ThemePage.SetSelection(0);
    m_PhotoThemePage.SetSelection(0);
    m_CustomizePage.SetSelection(0);
}

// True means the page was presented. On false Present has not run, so the previous page is still
// up, but the later pages may already have been reset.
bool RProjectPickerDlg::ShowPage(std::uint32_t code, LPARAM lParam)
{
    const int kind = GetKind();
    switch (code)
    {
    case picker::kProjectTypePage:
        Present(m_ProjectPage, 27844, false);
        return true;
    case picker::kConstructionPage:
    {
        m_nPageBitmap = picker::ConstructionBackground(kind);
        m_ConstructionPage.SetKind(kind);
        if (!CreatePage(m_ConstructionPage))
            return false;
        // Zero means the user arrives going forward and starts afresh. OnCancel passes 1 for this
        // page, which keeps the chosen option and the later pages as they were.
        if (lParam == 0)
        {
            m_ConstructionPage.SelectOption(picker::kStartFromReadyMade);
            ResetLaterPages(picker::DefaultFormat(kind));
            // Set a second time because ResetLaterPages may have put the table row's background in
            // its place.
            m_nPageBitmap = picker::ConstructionBackground(kind);
        }
        Present(m_ConstructionPage, 27845, true);
        return true;
    }
    case picker::kTypePage:
        m_TypePage.SetStartOption(m_ConstructionPage.GetOption());
        if (!CreatePage(m_TypePage))
            return false;
        m_TypePage.SetKind(kind);
        m_nPageBitmap = 25078;
        Present(m_TypePage, 27846, true);
        return true;
    case picker::kFormatsPage:
        // lParam is not consulted here, so for a blank page the reset runs on each showing, also
        // on the way back.
        if (kind == picker::kBlankPage)
            ResetLaterPages(1);
        m_FormatsPage.SetStartOption(m_ConstructionPage.GetOption());
        m_FormatsPage.SetCalendarOption(m_TypePage.GetOption1());
        if (!CreatePage(m_FormatsPage))
            return false;
        m_FormatsPage.SetKind(kind);
        m_FormatsPage.SetupForKind();
        if (kind == picker::kBlankPage)
            m_nPageBitmap = 25076;
        Present(m_FormatsPage, 27847, true);
        return true;
    case picker::kThemePage:
        if (kind == picker::kBirthdayKit || kind == picker::kCraft)
            ResetLaterPages(1);
        m_FormatsPage.SetStartOption(m_ConstructionPage.GetOption());
        // Creating the window is not enough: a page can exist and still report that it failed, and
        // then it must not be presented.
        if (!CreatePage(m_ThemePage) || m_ThemePage.HasFailed())
            return false;
        m_ThemePage.SetKind(kind);
        m_ThemePage.FillGrid();
        if (kind == picker::kCraft)
            m_nPageBitmap = 25077;
        Present(m_ThemePage, 27850, true);
        return true;
    case picker::kPhotoThemePage:
        ResetLaterPages(1);
        m_FormatsPage.SetStartOption(m_ConstructionPage.GetOption());
        if (!CreatePage(m_PhotoThemePage) || m_PhotoThemePage.HasFailed())
            return false;
        m_PhotoThemePage.FillGrid();
        m_nPageBitmap = 25306;
        Present(m_PhotoThemePage, 27930, true);
        return true;
    case picker::kCustomizePage:
        return ShowCustomizePage();
    default:
        return false;
    }
}

bool RProjectPickerDlg::ShowCustomizePage()
{
    const int kind = GetKind();
    m_CustomizePage.SetKind(kind);
    m_CustomizePage.ResetKit();
    const picker::RPickerChoices choices = GetChoices();
    // Only the project type is taken back from this result. Orientation and paper in it are
    // working values; Finish settles them later.
    picker::RPickerResult result = GetResult();
    m_CandidateTypes = picker::ResolveCandidateTypes(choices, result);
    m_eProjectType = result.projectType;
    m_CustomizePage.SetSearch(m_eProjectType, m_CandidateTypes);
    // The theme page is asked for its paper only if it was ever created; a path that skipped it
    // uses the standard paper for the flag word.
    const std::int32_t themePaper =
        m_ThemePage.GetSafeHwnd() ? m_ThemePage.GetPaperSize() : picker::StandardPaper(FlagWord());
    m_ePaperSize = picker::CustomizeSearchPaper(choices, m_ePaperSize, themePaper);
    if (kind == picker::kCalendar)
        m_CustomizePage.SetCalendarOrientation(m_TypePage.GetOption2());
    m_CustomizePage.SetPaper(m_ePaperSize);
    // These kinds search without a theme, passed as -1. A number left on the theme page from an
    // earlier pass with another kind must not narrow their search.
    const bool noTheme = kind == picker::kBirthdayKit || kind == picker::kPhotoFun ||
                         kind == picker::kEnvelope || kind == picker::kCalendar ||
                         kind == picker::kOnlineGreeting || kind == picker::kSticker;
    m_CustomizePage.SetThemeNumber(noTheme ? std::int16_t(-1) : m_ThemePage.GetThemeNumber());
    if (!CreatePage(m_CustomizePage))
        return false;
    // The wait cursor lasts until the method returns, so it covers both the search and the showing
    // of the page.
    const RWaitCursor wait;
    if (!m_CustomizePage.Fill())
        return false;
    if (kind == picker::kBirthdayKit)
        m_nPageBitmap = 25074;
    Present(m_CustomizePage, 27851, true);
    return true;
}

void RProjectPickerDlg::EndPicker(int result)
{
    EmptyProjectList();
    EndDialog(result);
}

// Ends the picker in one of three ways. A ready-made start closes it as a cancel with no project
// chosen, a blank start resolves the whole result from the choices, and otherwise the type found
// for the customize page is kept and ResolveOrientation completes it.
void RProjectPickerDlg::Finish()
{
    const int kind = GetKind();
    const int start = picker::FinishStart(kind, m_ConstructionPage.GetOption());
    auto* application = dynamic_cast<RCorvaneApplication*>(AfxGetApp());
    if (start == picker::kStartFromReadyMade)
    {
        EndDialog(IDCANCEL);
        if (application)
            application->SetStartupDialogShown();
        RStartupWnd::CloseStartupWindow();
        return;
    }
    picker::RPickerResult result = GetResult();
    if (start == picker::kStartBlank)
        result = picker::ResolveBlankProject(GetChoices(), result);
    else
        picker::ResolveOrientation(GetChoices(), result);
    m_eProjectType = result.projectType;
    m_eOrientation = result.orientation;
    m_ePaperSize = result.paper;
    // The record is copied into the dialog, so GetProjectParams still has it after the list is
    // emptied and the dialog has ended.
    m_ProjInfo = *RProjInfoTable::TheProjInfoTable().GetProjInfo(m_eProjectType);
    EmptyProjectList();
    // Must be set before the caller asks for params, as GetProjectParams fills in nothing without
    // it.
    m_fProjectChosen = true;
    EndDialog(IDOK);
    RStartupWnd::CloseStartupWindow();
}

void RProjectPickerDlg::OnPageMessage(std::uint32_t code, LPARAM lParam)
{
    switch (code)
    {
    case picker::kEnd:
        // OnCancel ends the picker here only if m_fBackAllowed was cleared, as WM_CLOSE does
        // before posting this code. Otherwise it steps back one page.
        EmptyProjectList();
        OnCancel();
        return; // the Back handling set the state
    case picker::kFinish:
        Finish();
        break;
    case picker::kCancel:
        EndPicker(IDCANCEL);
        break;
    case picker::kCustomizePage:
        // Without a ready-made the page has sent the picker elsewhere, and
        // the state is that page's.
        if (!ShowPage(code, lParam))
            return;
        break;
    default:
        if (PageOf(code) && !ShowPage(code, lParam))
        {
            // A page that cannot be shown (its texts are missing: reported)
            // leaves the user on the project type page.
            Present(m_ProjectPage, 27844, false);
            m_nState = picker::kProjectTypePage;
            return;
        }
        break;
    }
    m_nState = code;
}

void RProjectPickerDlg::LeaveProgramAtFirstStart() const
{
    // As the EXIT button does: the program ends once the picker's loop has
    // returned, never under it.
    if (auto* application = dynamic_cast<RCorvaneApplication*>(AfxGetApp()); application && !m_fNotFirstStart)
        application->SetPendingStartupCommand(RStandaloneApplication::kExitCommand);
}

// The base class is not called, so Enter does not close the dialog; the page on show decides what
// it means.
void RProjectPickerDlg::OnOK()
{
    if (RPickerPage* page = PageOf(m_nState); page && page->GetSafeHwnd())
        page->OnPageOK();
}

// Escape and Back both arrive here. While going back is allowed it leads to the previous page, and
// from a page with nothing before it the picker ends.
void RProjectPickerDlg::OnCancel()
{
    if (!m_fBackAllowed)
    {
        EndPicker(IDCANCEL);
        return;
    }
    const std::uint32_t target = picker::BackTarget(m_nState, GetKind());
    if (target == picker::kEnd)
    {
        // EndDialog only marks the modal loop to stop, so the dialog still exists for the call
        // that follows.
        EndPicker(IDCANCEL);
        LeaveProgramAtFirstStart();
        return;
    }
    // Present hides m_pCurrentPage, so it has to be the page being left.
    if (RPickerPage* leaving = PageOf(m_nState); leaving && leaving->GetSafeHwnd())
        m_pCurrentPage = leaving;
    if (ShowPage(target, target == picker::kConstructionPage ? 1 : 0))
        m_nState = target;
}

LRESULT RProjectPickerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case UM_PICKER_PAGE:
        OnPageMessage(static_cast<std::uint32_t>(wParam), lParam);
        return 0;
    // A press on the close box reaches the dialog before the cancel it leads to. Clearing the flag
    // now makes OnCancel end the picker instead of stepping back.
    case WM_NCLBUTTONDOWN:
        if (wParam == kCloseBoxHit)
            m_fBackAllowed = false;
        break;
    case WM_CLOSE:
        // The window manager's close ends the picker from any page.
        m_fBackAllowed = false;
        LeaveProgramAtFirstStart();
        // Posted, not called, so that the picker ends from a later message and not inside the
        // handling of WM_CLOSE.
        PostMessage(UM_PICKER_PAGE, picker::kEnd, 0);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, because the page on show covers the client area;
        // erasing it first would only flicker.
        return TRUE;
    case WM_ACTIVATE:
    case WM_PALETTECHANGED:
    {
        // Windows sends these messages to top-level windows, so the child page hears of them only
        // through this forwarding, after the dialog's own handling. A deactivation is not passed
        // on.
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        const bool active =
            message == WM_PALETTECHANGED || LOWORD(wParam) == WA_ACTIVE || LOWORD(wParam) == WA_CLICKACTIVE;
        if (RPickerPage* page = PageOf(m_nState); active && page && page->GetSafeHwnd())
            page->SendMessage(message, wParam, lParam);
        return result;
    }
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void RProjectPickerDlg::GetProjectParams(RProjectParams& params) const
{
    if (!m_fProjectChosen)
        return;
    params.SetProjectType(m_ProjInfo.m_ProjectType);
    params.SetProjInfo(m_ProjInfo);
    params.SetOrientation(static_cast<std::int32_t>(m_eOrientation));
    params.SetPaperSize(m_ePaperSize);
}

// The first entry of the type wins. The list is shared and is emptied when the picker ends, after
// which the name comes back empty.
RMBCString RProjectPickerDlg::GetProjectListName(EProjType type)
{
    for (const std::unique_ptr<RProjectListInfo>& entry : GetProjectList())
        if (entry->GetProjInfo().m_ProjectType == type)
            return entry->GetProjInfo().m_SecondName;
    return RMBCString();
}

// Every panel's view holds its calendars.
void RProjectPickerDlg::ApplyToDocument(CDocument* document) const
{
    auto* corvaneDocument = dynamic_cast<RCorvaneDocument*>(document);
    RProject* project = corvaneDocument != nullptr ? corvaneDocument->GetProject() : nullptr;
    if (project == nullptr || GetKind() != picker::kCalendar)
        return;
    const RDateTime date = m_TypePage.GetDate().GetDateTime();
    for (int i = 0; i < project->GetPanelCount(); ++i)
    {
        RPanelView* view = project->GetPanel(i)->GetPanelView();
        if (view == nullptr)
            continue;
        // The collection owns the interface objects and destroys them after the loop, so the cast
        // pointer must not be kept.
        for (const std::unique_ptr<RInterface>& found : view->CreateInterfaceCollection(kCalendarDateInterfaceId))
            if (auto* calendar = dynamic_cast<RCalendarDateInterface*>(found.get()))
                calendar->SetDateTime(date, 0);
    }
}
