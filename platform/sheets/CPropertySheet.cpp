/*
 * Runs a modal property sheet or wizard whose pages are child dialogs sharing one rectangle.
 * DoModal loads the page templates, sizes the sheet to the largest page and builds its buttons;
 * OnInitDialog then adds the tabs and shows the start page. Page changes go through Activate,
 * which creates a page's window on its first showing and records the page in m_active. A page can
 * refuse to be left through OnKillActive or to be shown through OnSetActive. The wizard buttons
 * call OnKillActive themselves before they ask the page where to go.
 */
#include "platform/sheets/CPropertySheet.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/resources/Resources.h"
#include "platform/sheets/SheetTabs.h"

#include <algorithm>

namespace
{
// Dialog units round the pages, of the tab strip and of the button row.
constexpr SHORT kMargin = 7;
constexpr SHORT kTabsHeight = 14;
constexpr SHORT kButtonWidth = 50;
constexpr SHORT kButtonHeight = 14;
constexpr SHORT kButtonGap = 4;

DialogItemTemplate Button(WORD id, const char* text, SHORT x, SHORT y, bool visible, bool isDefault = false)
{
    DialogItemTemplate item;
    item.className = "Button";
    item.id = id;
    item.text = text;
    item.style = WS_CHILD | WS_TABSTOP | (visible ? WS_VISIBLE : 0) | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    item.x = x;
    item.y = y;
    item.cx = kButtonWidth;
    item.cy = kButtonHeight;
    return item;
}

// Layout is kept in dialog units and converted here just before a child window is placed.
RECT Pixels(RECT units)
{
    MapDialogRect(HWND(), &units);
    return units;
}
} // namespace

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), m_templateId(templateId), m_captionId(captionId)
{
    // If the caption stays empty, DoModal fills it from the page's template.
    if (captionId)
        m_caption.LoadString(captionId);
}

BOOL CPropertyPage::OnSetActive()
{
    // The flag is cleared by the first activation and set again when DoModal ends, so each run of
    // the sheet starts afresh.
    if (m_firstSetActive)
    {
        m_firstSetActive = false;
        return TRUE;
    }
    return UpdateData(FALSE);
}

BOOL CPropertyPage::OnKillActive()
{
    // A failed transfer from the controls answers FALSE, which keeps the user on the page.
    return UpdateData(TRUE);
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
ON_COMMAND(ID_WIZBACK, &CPropertySheet::OnBack)
ON_COMMAND(ID_WIZNEXT, &CPropertySheet::OnNext)
ON_COMMAND(ID_WIZFINISH, &CPropertySheet::OnFinish)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) : m_captionId(captionId)
{
    m_pParentWnd = parent;
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Null and repeated pages are ignored, so a page has one index. The sheet keeps the bare
    // pointer, so the page must outlive its use here.
    if (page && GetPageIndex(page) < 0)
        m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

int CPropertySheet::GetActiveIndex() const
{
    // No page is active outside DoModal, so the start page stands in for it.
    return m_active >= 0 ? m_active : static_cast<int>(m_psh.nStartPage);
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int index)
{
    return Activate(index, true);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    // An unknown page has index -1, which Activate refuses.
    return Activate(GetPageIndex(page), true);
}

int CPropertySheet::DoModal()
{
    // An empty sheet can't be shown, and one that already has a window can't be run again inside
    // itself.
    if (m_pages.empty() || m_hWnd)
        return -1;
    SHORT width = 0;
    SHORT height = 0;
    for (CPropertyPage* page : m_pages)
    {
        // The template is kept with the page, so a later run of the sheet doesn't load it again.
        if (!page->m_template)
        {
            const LPCSTR name = page->TemplateName();
            page->m_template = LoadDialogTemplate(AfxFindResourceHandle(name, RT_DIALOG), name);
        }
        if (!page->m_template)
            return -1;
        if (page->m_caption.IsEmpty())
            page->m_caption = page->m_template->caption;
        // The sheet fits the widest and the tallest page, which may be different ones: 200x100 and
        // 180x120 give 200x120.
        width = std::max(width, page->m_template->cx);
        height = std::max(height, page->m_template->cy);
    }
    const SHORT top = IsWizard() ? kMargin : static_cast<SHORT>(kMargin + kTabsHeight);
    m_pageRect = RECT{kMargin, top, kMargin + width, top + height};

    DialogTemplate sheet;
    sheet.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    CString caption;
    caption.LoadString(m_captionId);
    sheet.caption = caption.Str();
    // With tabs and a 200x120 page area, top is 21, so the sheet is 214 wide and 169 high and the
    // buttons start at y 148.
    sheet.cx = static_cast<SHORT>(width + 2 * kMargin);
    sheet.cy = static_cast<SHORT>(top + height + 2 * kMargin + kButtonHeight);
    const SHORT y = static_cast<SHORT>(top + height + kMargin);
    // Counts button places from the right edge, 0 being the last. In a sheet 214 wide, places 0, 1
    // and 2 start at 157, 103 and 49.
    const auto x = [&](int fromRight) { return static_cast<SHORT>(sheet.cx - kMargin - fromRight * (kButtonWidth + kButtonGap) - kButtonWidth); };
    if (IsWizard())
    {
        sheet.items.push_back(Button(ID_WIZBACK, "< &Back", x(2), y, true));
        sheet.items.push_back(Button(ID_WIZNEXT, "&Next >", x(1), y, true, true));
        // Finish shares Next's place and starts hidden; SetWizardButtons and SetFinishText swap
        // the two.
        sheet.items.push_back(Button(ID_WIZFINISH, "Finish", x(1), y, false));
        sheet.items.push_back(Button(IDCANCEL, "Cancel", x(0), y, true));
    }
    else
    {
        sheet.items.push_back(Button(IDOK, "OK", x(1), y, true, true));
        sheet.items.push_back(Button(IDCANCEL, "Cancel", x(0), y, true));
    }
    // The caption id doubles as the sheet's template name when it fits in 16 bits and isn't 0;
    // otherwise a fixed text name is used.
    InitModalIndirect(std::move(sheet), m_captionId && m_captionId <= 0xFFFF
                                            ? ResourceName::FromId(static_cast<WORD>(m_captionId))
                                            : ResourceName::FromText("PropertySheet"));
    // With no active page, the first Activate has nothing to leave or hide.
    m_active = -1;
    const int result = CDialog::DoModal();
    // The windows are gone by now, so the active index and the tab handle are reset, and
    // GetActiveIndex falls back to the start page.
    m_active = -1;
    m_tabs = HWND();
    for (CPropertyPage* page : m_pages)
        page->m_firstSetActive = true;
    return result;
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The strip is created before the first Activate, which ends by writing the captions and the
    // selection into it.
    if (!IsWizard())
    {
        auto* tabs = new RSheetTabs;
        const RECT strip = Pixels(RECT{m_pageRect.left, kMargin, m_pageRect.right, m_pageRect.top});
        // A click on a tab goes through SetActivePage, so the current page can still refuse to be
        // left.
        if (tabs->Create(this, strip, AFX_IDC_TAB_CONTROL, [this](int index) { SetActivePage(index); }))
            m_tabs = tabs->GetSafeHwnd();
        else
            delete tabs;
    }
    // A start page past the end becomes the last one: 9 with three pages gives 2. DoModal has
    // refused an empty sheet, so the upper bound is at least 0.
    const int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
    Activate(start, false);
    return TRUE;
}

// Switches pages so that a refusal leaves the old page showing: m_active changes only after the
// new page has a window and has accepted. Pass leaveCurrent as false when the current page's
// OnKillActive was already called, or it would run twice.
BOOL CPropertySheet::Activate(int index, bool leaveCurrent)
{
    CPropertyPage* next = GetPage(index);
    if (!next)
        return FALSE;
    // Without a window the choice is only remembered as the start page, and no page is asked.
    if (!m_hWnd)
    {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    if (index == m_active)
        return TRUE;
    CPropertyPage* current = GetPage(m_active);
    if (leaveCurrent && current && !current->OnKillActive())
        return FALSE;
    if (!next->GetSafeHwnd())
    {
        DialogTemplate child = *next->m_template;
        // A page template may be styled as a window of its own, so its frame styles are removed
        // and it becomes a child. WS_VISIBLE goes too, which keeps the page hidden until
        // OnSetActive has agreed.
        child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) |
                      WS_CHILD | DS_CONTROL;
        if (!next->CreateIndirect(child, this))
            return FALSE;
        next->MoveWindow(Pixels(m_pageRect), FALSE);
    }
    if (!next->OnSetActive())
        return FALSE;
    if (current && current->GetSafeHwnd())
        current->ShowWindow(SW_HIDE);
    next->ShowWindow(SW_SHOW);
    m_active = index;
    // Must follow the change of m_active, which is the tab it selects.
    UpdateTabs();
    return TRUE;
}

void CPropertySheet::UpdateTabs() const
{
    auto* tabs = dynamic_cast<RSheetTabs*>(CWnd::FromHandlePermanent(m_tabs));
    // A wizard has no strip, so there is nothing to update.
    if (!tabs)
        return;
    std::vector<std::string> texts;
    for (const CPropertyPage* page : m_pages)
        texts.push_back(page->Caption().Str());
    tabs->SetTabs(std::move(texts), m_active);
}

// On the second of three pages, Next with answer 0 gives index 2. On the last page the neighbour
// would be 3, which is out of range, so the wizard stays. An answer of 130 looks for the page
// whose template id is 130, and stays if there is none.
int CPropertySheet::StepTarget(LRESULT answer, int neighbour) const
{
    if (answer == -1)
        return -1;
    if (answer == 0)
        return neighbour >= 0 && neighbour < GetPageCount() ? neighbour : -1;
    for (int index = 0; index < GetPageCount(); ++index)
        if (static_cast<LRESULT>(m_pages[static_cast<std::size_t>(index)]->TemplateId()) == answer)
            return index;
    return -1;
}

LRESULT CPropertySheet::OnBack(const MSG&)
{
    CPropertyPage* page = GetPage(m_active);
    // Going back also saves the page first, so a page that refuses to be left blocks Back as well
    // as Next.
    if (!page || !page->OnKillActive())
        return 0;
    const LRESULT answer = page->OnWizardBack();
    // The page's handler may have ended the sheet, and then no other page may be activated.
    if (IsModalEnded() || !m_hWnd)
        return 0;
    if (const int target = StepTarget(answer, m_active - 1); target >= 0)
        Activate(target, false);
    return 0;
}

LRESULT CPropertySheet::OnNext(const MSG&)
{
    CPropertyPage* page = GetPage(m_active);
    if (!page || !page->OnKillActive())
        return 0;
    const LRESULT answer = page->OnWizardNext();
    if (IsModalEnded() || !m_hWnd)
        return 0;
    // The page has already passed OnKillActive above, so Activate is told not to ask again.
    if (const int target = StepTarget(answer, m_active + 1); target >= 0)
        Activate(target, false);
    return 0;
}

LRESULT CPropertySheet::OnFinish(const MSG&)
{
    CPropertyPage* page = GetPage(m_active);
    if (!page || !page->OnKillActive())
        return 0;
    // Only the active page is asked. If its handler has already ended the sheet, that result is
    // kept.
    if (page->OnWizardFinish() && !IsModalEnded())
        EndDialog(ID_WIZFINISH);
    return 0;
}

void CPropertySheet::OnOK()
{
    CPropertyPage* page = GetPage(m_active);
    // The other visited pages were asked when they were left, so just the active one still has to
    // save and agree.
    if (page && !page->OnKillActive())
        return;
    for (CPropertyPage* each : m_pages)
        if (each->GetSafeHwnd())
            each->OnOK();
    if (!IsModalEnded())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    CPropertyPage* page = GetPage(m_active);
    // OnKillActive isn't called on this path, so the sheet doesn't make the active page save its
    // controls.
    if (page && !page->OnQueryCancel())
        return;
    for (CPropertyPage* each : m_pages)
        if (each->GetSafeHwnd())
            each->OnCancel();
    if (!IsModalEnded())
        EndDialog(IDCANCEL);
}

// Sets all three buttons at once, so a flag left out disables its button. PSWIZB_BACK with
// PSWIZB_FINISH enables Back, hides Next and shows Finish enabled; PSWIZB_DISABLEDFINISH shows
// Finish greyed. Before the window exists the call has no effect and isn't remembered.
void CPropertySheet::SetWizardButtons(DWORD flags)
{
    if (!m_hWnd)
        return;
    const bool finish = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    if (CWnd* back = GetDlgItem(ID_WIZBACK))
        back->EnableWindow((flags & PSWIZB_BACK) != 0);
    if (CWnd* next = GetDlgItem(ID_WIZNEXT))
    {
        next->EnableWindow((flags & PSWIZB_NEXT) != 0);
        next->ShowWindow(finish ? SW_HIDE : SW_SHOW);
    }
    if (CWnd* done = GetDlgItem(ID_WIZFINISH))
    {
        done->EnableWindow((flags & PSWIZB_FINISH) != 0);
        done->ShowWindow(finish ? SW_SHOW : SW_HIDE);
    }
}

void CPropertySheet::SetFinishText(const char* text)
{
    if (!m_hWnd)
        return;
    if (CWnd* done = GetDlgItem(ID_WIZFINISH))
    {
        done->SetWindowText(text);
        // Finish is enabled here whatever SetWizardButtons set before; Back is left as it was.
        done->EnableWindow(TRUE);
        done->ShowWindow(SW_SHOW);
    }
    if (CWnd* next = GetDlgItem(ID_WIZNEXT))
        next->ShowWindow(SW_HIDE);
}

BOOL CPropertySheet::PressButton(int button)
{
    int id = 0;
    switch (button)
    {
    case PSBTN_BACK:
        id = ID_WIZBACK;
        break;
    case PSBTN_NEXT:
        id = ID_WIZNEXT;
        break;
    case PSBTN_FINISH:
        id = ID_WIZFINISH;
        break;
    case PSBTN_OK:
        id = IDOK;
        break;
    case PSBTN_CANCEL:
        id = IDCANCEL;
        break;
    default:
        return FALSE;
    }
    CWnd* control = m_hWnd ? GetDlgItem(id) : nullptr;
    // A button the sheet's mode doesn't have fails here too, such as OK in a wizard.
    if (!control || !control->IsWindowVisible() || !control->IsWindowEnabled())
        return FALSE;
    // Sent as the command a real click makes, so it takes the same handlers. TRUE means the press
    // was delivered; the page may still have refused the step.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                static_cast<LPARAM>(control->GetSafeHwnd().id));
    return TRUE;
}
