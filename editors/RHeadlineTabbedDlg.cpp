/*
 * Runs the headline editor in two modes over one preview headline: a grid of ready-mades, or a
 * font panel with six tabbed pages. A page reports a change by its own message; the handler saves
 * that page to the headline, clears the ready-made choice, redraws the preview and reloads pages
 * that may show a dependent value. Choosing a ready-made goes the other way and reloads every
 * page. Page windows are created when first shown and then kept, hidden, until the dialog is
 * destroyed.
 */
#include "editors/RHeadlineTabbedDlg.h"

#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/RAlert.h"
#include "editors/headline/RHeadlinePreview.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
constexpr int kTabTextLimit = 256;
// The order must match GetPage and the tab label strings, which are numbered upwards from
// kFirstTabText; the tab number indexes all three.
constexpr UINT kPageTemplates[RHeadlineTabbedDlg::kPageCount] = {
    RHeadlineFacePage::kTemplateId,    RHeadlineShapePage::kTemplateId, RHeadlinePositionPage::kTemplateId,
    RHeadlindOutlinePage::kTemplateId, RHeadlineDepthPage::kTemplateId, RHeadlineProportionPage::kTemplateId};
// The answer to WM_MENUCHAR that says the letter was taken.
constexpr LRESULT kMenuCharTaken = 0x10000;

std::string Upper(std::string text)
{
    // The letter is taken as unsigned char because toupper is undefined for negative values, which
    // accented letters would give where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return char(std::toupper(letter)); });
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(RHeadlineTabbedDlg, RHeadlineEditorBase)
ON_NOTIFY(TCN_SELCHANGE, RHeadlineTabbedDlg::kTabControl, &RHeadlineTabbedDlg::OnTabChange)
ON_CONTROL(EN_KILLFOCUS, RHeadlineTabbedDlg::kTextEdit, &RHeadlineTabbedDlg::OnKillFocusText)
ON_MESSAGE(RHeadlineFacePage::kChanged, &RHeadlineTabbedDlg::OnFaceChanged)
ON_MESSAGE(RHeadlineShapePage::kChanged, &RHeadlineTabbedDlg::OnShapeChanged)
ON_MESSAGE(RHeadlinePositionPage::kChanged, &RHeadlineTabbedDlg::OnPositionChanged)
ON_MESSAGE(RHeadlindOutlinePage::kChanged, &RHeadlineTabbedDlg::OnOutlineChanged)
ON_MESSAGE(RHeadlineDepthPage::kChanged, &RHeadlineTabbedDlg::OnDepthChanged)
ON_MESSAGE(RHeadlineProportionPage::kChanged, &RHeadlineTabbedDlg::OnProportionChanged)
ON_MESSAGE(WM_MENUCHAR, &RHeadlineTabbedDlg::OnMenuChar)
ON_CONTROL(BN_CLICKED, RHeadlineTabbedDlg::kReadyMadeModeButton, &RHeadlineTabbedDlg::OnReadyMadeMode)
ON_CONTROL(BN_CLICKED, RHeadlineTabbedDlg::kTabModeButton, &RHeadlineTabbedDlg::OnTabMode)
ON_CONTROL(LBN_SELCHANGE, RHeadlineTabbedDlg::kReadyMadeGrid, &RHeadlineTabbedDlg::OnReadyMadeSelChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

RHeadlineTabbedDlg::RHeadlineTabbedDlg(RComponentDocument* edited) : RHeadlineEditorBase(kTemplateId, edited, true)
{
    m_nIDHelp = kHelpContext;
    // A new headline has no component to take a type from, so the shape page then keeps its own
    // default.
    if (edited != nullptr)
        m_ShapePage.SetComponentType(edited->GetComponentType());
}

RHeadlineTabbedDlg::~RHeadlineTabbedDlg() = default;

// Answers null for a number out of range, including the -1 that the tab control gives when no tab
// is selected. ShowPage relies on this to do nothing in that case.
CDialog* RHeadlineTabbedDlg::GetPage(int tab)
{
    CDialog* pages[kPageCount] = {&m_FacePage,    &m_ShapePage, &m_PositionPage,
                                  &m_OutlinePage, &m_DepthPage, &m_ProportionPage};
    return tab >= 0 && tab < kPageCount ? pages[tab] : nullptr;
}

BOOL RHeadlineTabbedDlg::OnInitDialog()
{
    RWaitCursor wait;
    RBitmapBackDlg::OnInitDialog();
    try
    {
        CreatePreview();
        CreateFontPanel();
        m_TabControl.Attach(GetDlgItem(kTabControl)->GetSafeHwnd());
        for (int tab = 0; tab < kPageCount; ++tab)
        {
            CString label;
            label.LoadString(kFirstTabText + UINT(tab));
            // The item needs a writable pointer, so the label is copied; the tab control makes its
            // own copy on insertion.
            std::string text = label.GetString();
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = text.data();
            m_TabControl.SendMessage(TCM_INSERTITEM, WPARAM(tab), LPARAM(&item));
        }
        FillReadyMades();
        // The pages are loaded here before any of them has a window; ShowPage creates the windows
        // later.
        LoadAllPages();
        LimitLines();
        m_TabControl.SendMessage(TCM_SETCURSEL, 0);
        // Creates the first page and makes it current, then the next call hides it again. The
        // dialog so opens on the ready-made grid, with a page at hand for the first switch to tab
        // mode.
        ShowPage(0);
        ShowReadyMadeMode();
        UpdatePreview();
    }
    catch (...)
    {
        // A preview or panel that cannot be made leaves nothing to edit.
        RAlert::AlertUser(kCannotOpenAlert);
        EndDialog(IDCANCEL);
    }
    m_Edit.SetFocus();
    m_Edit.SendMessage(EM_SETSEL, 0, LPARAM(-1));
    return FALSE;
}

int RHeadlineTabbedDlg::GetSelectedTab() const
{
    return int(m_TabControl.SendMessage(TCM_GETCURSEL));
}

void RHeadlineTabbedDlg::ShowControl(int id, bool show) const
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Makes a tab's page current, creating its window on first use, and shows it only in tab mode. If
// creation fails, the previous page and its tab are restored.
void RHeadlineTabbedDlg::ShowPage(int tab)
{
    CDialog* page = GetPage(tab);
    if (page == nullptr)
        return;
    if (page != m_pCurrentPage)
    {
        CDialog* previous = m_pCurrentPage;
        if (previous != nullptr && previous->GetSafeHwnd() != nullptr)
            previous->ShowWindow(SW_HIDE);
        // Adjusting an empty rectangle gives the tab control's borders, negative at the left and
        // top. With borders.left -4, borders.top -24 and the control at 100, 200 on the screen,
        // the page's corner is 104, 224. It is then turned into client coordinates, because the
        // page is placed within this dialog.
        RECT borders{0, 0, 0, 0};
        m_TabControl.SendMessage(TCM_ADJUSTRECT, TRUE, LPARAM(&borders));
        RECT frame{};
        m_TabControl.GetWindowRect(&frame);
        POINT corner{frame.left - borders.left, frame.top - borders.top};
        ScreenToClient(&corner);
        m_pCurrentPage = page;
        if (page->GetSafeHwnd() == nullptr)
        {
            if (!page->Create(kPageTemplates[tab], this))
            {
                RAlert::AlertUser(kCannotOpenAlert);
                m_pCurrentPage = previous;
                // With no earlier page to return to, there is no current page, and later calls try
                // again.
                if (previous == nullptr)
                    return;
                // Selecting a tab by message sends no TCN_SELCHANGE, so this doesn't lead back
                // into ShowPage.
                for (int index = 0; index < kPageCount; ++index)
                    if (GetPage(index) == previous)
                        m_TabControl.SendMessage(TCM_SETCURSEL, WPARAM(index));
                page = previous;
            }
            else
            {
                // The shape page gets the current line count whichever page was just created.
                m_ShapePage.SetLineCount(int(m_Edit.SendMessage(EM_GETLINECOUNT)));
                // Placing the page after the preview control in the Z order also sets its place in
                // the tab order. Its size stays that of its template.
                page->SetWindowPos(GetDlgItem(kPreviewControl), corner.x, corner.y, 0, 0, SWP_NOSIZE);
            }
        }
    }
    // This stands outside the test for a new page because ShowReadyMadeMode hides the current page
    // without forgetting it; returning to tab mode must show that same page again.
    if (m_nMode == kTabMode && page->GetSafeHwnd() != nullptr)
        page->ShowWindow(SW_SHOW);
}

void RHeadlineTabbedDlg::FocusPage() const
{
    if (m_pCurrentPage == nullptr || m_pCurrentPage->GetSafeHwnd() == nullptr)
        return;
    // The top child in the Z order is the page's first control.
    if (const HWND child = ::GetTopWindow(m_pCurrentPage->GetSafeHwnd()))
        ::SetFocus(child);
}

LRESULT RHeadlineTabbedDlg::OnTabChange(const MSG&)
{
    ShowPage(GetSelectedTab());
    // A user moving along the tabs with the arrow keys keeps the focus there; otherwise it goes
    // into the page.
    if (::GetFocus() != m_TabControl.GetSafeHwnd())
        FocusPage();
    return 0;
}

void RHeadlineTabbedDlg::ShowTabMode()
{
    // The mode must be set before ShowPage, which shows the page only in tab mode.
    m_nMode = kTabMode;
    ShowControl(kReadyMadeGrid, false);
    ShowControl(kReadyMadeModeControl, false);
    m_TabControl.ShowWindow(SW_SHOW);
    m_Font.ShowWindow(SW_SHOW);
    ShowPage(GetSelectedTab());
}

void RHeadlineTabbedDlg::ShowReadyMadeMode()
{
    m_nMode = kReadyMadeMode;
    if (m_pCurrentPage != nullptr && m_pCurrentPage->GetSafeHwnd() != nullptr)
        m_pCurrentPage->ShowWindow(SW_HIDE);
    m_Font.ShowWindow(SW_HIDE);
    m_TabControl.ShowWindow(SW_HIDE);
    ShowControl(kReadyMadeGrid, true);
    ShowControl(kReadyMadeModeControl, true);
}

LRESULT RHeadlineTabbedDlg::OnTabMode(const MSG&)
{
    if (m_nMode != kTabMode)
        ShowTabMode();
    return 0;
}

LRESULT RHeadlineTabbedDlg::OnReadyMadeMode(const MSG&)
{
    if (m_nMode != kReadyMadeMode)
        ShowReadyMadeMode();
    return 0;
}

LRESULT RHeadlineTabbedDlg::OnMenuChar(const MSG& message)
{
    // The tabs are hidden in the other mode, so their letters are left to the default handling.
    if (m_nMode != kTabMode)
        return Default();
    // Looks for the letter behind the ampersand, ignoring case: p becomes "&P" and is found in
    // "Sha&pe", which is compared as "SHA&PE". The first matching tab wins.
    const std::string marked = Upper(std::string("&") + char(LOWORD(message.wParam)));
    const int count = int(m_TabControl.SendMessage(TCM_GETITEMCOUNT));
    for (int tab = 0; tab < count; ++tab)
    {
        char text[kTabTextLimit] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = kTabTextLimit;
        m_TabControl.SendMessage(TCM_GETITEM, WPARAM(tab), LPARAM(&item));
        if (Upper(text).find(marked) == std::string::npos)
            continue;
        // The selection message brings no change notice, so the page must be switched and focused
        // by hand.
        m_TabControl.SendMessage(TCM_SETCURSEL, WPARAM(tab));
        ShowPage(tab);
        FocusPage();
        return kMenuCharTaken;
    }
    return Default();
}

LRESULT RHeadlineTabbedDlg::OnKillFocusText(const MSG&)
{
    // The text is flushed first, then the shape page learns how many lines the edit box now has.
    FlushText();
    m_ShapePage.SetLineCount(int(m_Edit.SendMessage(EM_GETLINECOUNT)));
    return 0;
}

void RHeadlineTabbedDlg::AfterPageChange()
{
    m_ReadyMades.SetCurSel(-1);
    UpdatePreview();
}

void RHeadlineTabbedDlg::InvalidatePreview()
{
    // The view is tested because it may not exist yet.
    if (m_pPreviewView != nullptr)
        m_pPreviewView->Invalidate(false);
}

LRESULT RHeadlineTabbedDlg::OnFaceChanged(const MSG&)
{
    // The headline is saved and the preview updated before the shape page reloads, so that it
    // reads the new state. The other page handlers keep this order too.
    m_FacePage.SaveTo(m_pHeadline.get());
    AfterPageChange();
    m_ShapePage.LoadFrom(m_pHeadline.get());
    return 1;
}

LRESULT RHeadlineTabbedDlg::OnShapeChanged(const MSG&)
{
    m_ShapePage.SaveTo(m_pHeadline.get());
    AfterPageChange();
    m_FacePage.LoadFrom(m_pHeadline.get());
    m_ProportionPage.LoadFrom(m_pHeadline.get());
    m_PositionPage.LoadFrom(m_pHeadline.get());
    m_DepthPage.LoadFrom(m_pHeadline.get(), m_pPreviewComponent);
    // A new shape can also bear on the font panel and on the number of lines allowed, so both are
    // refreshed after the pages.
    m_Font.LoadFrom(m_pHeadline.get());
    LimitLines();
    return 1;
}

LRESULT RHeadlineTabbedDlg::OnPositionChanged(const MSG&)
{
    m_PositionPage.SaveTo(m_pHeadline.get());
    AfterPageChange();
    m_ShapePage.LoadFrom(m_pHeadline.get());
    return 1;
}

LRESULT RHeadlineTabbedDlg::OnOutlineChanged(const MSG&)
{
    // The preview is marked for repainting while it still has its old outline; the change and its
    // update follow. OnDepthChanged does the same.
    InvalidatePreview();
    m_OutlinePage.SaveTo(m_pHeadline.get(), m_pPreviewComponent);
    AfterPageChange();
    m_DepthPage.LoadFrom(m_pHeadline.get(), m_pPreviewComponent);
    return 1;
}

LRESULT RHeadlineTabbedDlg::OnDepthChanged(const MSG&)
{
    InvalidatePreview();
    m_DepthPage.SaveTo(m_pHeadline.get(), m_pPreviewComponent);
    AfterPageChange();
    m_FacePage.LoadFrom(m_pHeadline.get());
    m_OutlinePage.LoadFrom(m_pHeadline.get(), m_pPreviewComponent, 3);
    return 1;
}

LRESULT RHeadlineTabbedDlg::OnProportionChanged(const MSG&)
{
    m_ProportionPage.SaveTo(m_pHeadline.get());
    AfterPageChange();
    return 1;
}

// Brings the text, the font panel and all six pages into line with the headline, both at the start
// and after a ready-made is applied. UpdateData(FALSE) comes after m_Text is set, since it carries
// the members out to the controls.
void RHeadlineTabbedDlg::LoadAllPages()
{
    RMBCString text;
    m_pHeadline->GetText(text);
    m_Text = CString(text.c_str());
    m_Font.LoadFrom(m_pHeadline.get());
    m_FacePage.LoadFrom(m_pHeadline.get());
    m_ShapePage.LoadFrom(m_pHeadline.get());
    m_PositionPage.LoadFrom(m_pHeadline.get());
    m_OutlinePage.LoadFrom(m_pHeadline.get(), m_pPreviewComponent, 0);
    m_DepthPage.LoadFrom(m_pHeadline.get(), m_pPreviewComponent);
    m_ProportionPage.LoadFrom(m_pHeadline.get());
    UpdateData(FALSE);
}

LRESULT RHeadlineTabbedDlg::OnReadyMadeSelChange(const MSG&)
{
    if (!ApplySelectedReadyMade())
        return 0;
    LoadAllPages();
    LimitLines();
    UpdatePreview();
    return 0;
}

LRESULT RHeadlineTabbedDlg::OnDestroy(const MSG& message)
{
    // Pages that were never shown have no window and are skipped.
    for (int tab = 0; tab < kPageCount; ++tab)
        if (CDialog* page = GetPage(tab); page->GetSafeHwnd())
            page->EndDialog(1);
    // The control was only attached to the template's window. Detaching lets go of the handle, so
    // that the wrapper doesn't destroy a window that belongs to the dialog.
    m_TabControl.Detach();
    return RHeadlineEditorBase::OnDestroy(message);
}
