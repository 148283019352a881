#include "collections/RGrcKeywordTab.h"

#include "collections/RGrcBrowser.h"
#include "collections/RGrcCategoryTab.h"
#include "framework/application/RCursor.h"
#include "framework/text/Cp1252.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/resources/Resources.h"

BEGIN_MESSAGE_MAP(RGrcKeywordTab, RGrcSearchPage)
ON_CONTROL(BN_CLICKED, kGrcKeywordSearchButtonId, &RGrcKeywordTab::OnSearchButton)
ON_CONTROL(CBN_SELCHANGE, kGrcTypeComboId, &RGrcKeywordTab::OnTypeChange)
ON_CONTROL(BN_CLICKED, kGrcNameRadioId, &RGrcKeywordTab::OnRadioClicked)
ON_CONTROL(BN_CLICKED, kGrcKeywordRadioId, &RGrcKeywordTab::OnRadioClicked)
ON_CONTROL(BN_CLICKED, kGrcThemeRadioId, &RGrcKeywordTab::OnRadioClicked)
ON_CONTROL(EN_SETFOCUS, kGrcNameTextId, &RGrcKeywordTab::OnFieldFocus)
ON_CONTROL(EN_SETFOCUS, kGrcKeywordTextId, &RGrcKeywordTab::OnFieldFocus)
ON_CONTROL(CBN_SETFOCUS, kGrcThemeComboId, &RGrcKeywordTab::OnFieldFocus)
ON_MESSAGE(WM_DESTROY, &RGrcKeywordTab::OnPageDestroy)
ON_MESSAGE(UM_SEARCH_PROGRESS, &RGrcKeywordTab::OnSearchProgress)
ON_MESSAGE(UM_DEFERRED_INIT, &RGrcKeywordTab::OnDeferredInit)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kBrowserHelpId = 13104;
constexpr UINT kSearchString = 13222;
constexpr UINT kStopString = 13223;
// Searches that sift names or themes show their hits in steps of this many.
constexpr WPARAM kGrowthStep = 100;

// The page's fields in radio order, each with the control it is typed into.
constexpr int kFieldControls[] = {kGrcNameTextId, kGrcKeywordTextId, kGrcThemeComboId};
constexpr int kFieldRadios[] = {kGrcNameRadioId, kGrcKeywordRadioId, kGrcThemeRadioId};
constexpr int kPageControls[] = {kGrcNameRadioId,  kGrcNameTextId,  kGrcKeywordRadioId, kGrcKeywordTextId,
                                 kGrcThemeRadioId, kGrcThemeComboId};

CString Trimmed(const CString& text)
{
    RMBCString trimmed(text.GetString());
    trimmed.Trim();
    return CString(trimmed.c_str());
}
} // namespace

RGrcKeywordTab::RGrcKeywordTab(RGrcBrowser* browser)
    : RGrcSearchPage(kGrcKeywordPageTemplate, browser)
{
}

RGrcKeywordTab::~RGrcKeywordTab()
{
    Close();
}

void RGrcKeywordTab::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, kGrcKeywordTextId, m_KeywordText);
    DDX_Text(exchange, kGrcNameTextId, m_NameText);
    DDX_Radio(exchange, kGrcNameRadioId, m_KeywordField);
}

BOOL RGrcKeywordTab::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nIDHelp = kBrowserHelpId;
    m_ShownCount = -1;
    m_pBrowser->SetResults(nullptr);
    m_pSearcher = std::make_unique<RCollectionSearcher<RKeywordSearchCollection>>(m_pBrowser->GetCollections());
    if (m_pBrowser->IsTypeLocked())
    {
        ::EnableWindow(GetDlgItem(kGrcTypeComboId)->m_hWnd, FALSE);
    }
    FillThemeCombo();
    for (int id : {kGrcTypeComboId, kGrcEditButtonId})
    {
        if (CWnd* control = m_pBrowser->GetDlgItem(id))
        {
            control->EnableWindow(FALSE);
        }
    }
    m_pBrowser->UpdateSelection();
    return FALSE;
}

void RGrcKeywordTab::FillThemeCombo()
{
    const HWND combo = GetDlgItem(kGrcThemeComboId)->m_hWnd;
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    RCollectionSearcher<RSearchCollectionGraphicThemes> themes(m_pBrowser->GetCollections());
    RArray<SearchResult>& entries = themes.Search(0);
    for (int i = 0; i < entries.Count(); ++i)
    {
        std::string name = Cp1252ToUtf8(entries[i].name);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        {
            name.pop_back();
        }
        if (::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(name.c_str())) != CB_ERR)
        {
            continue;
        }
        const LRESULT position = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(position), static_cast<LPARAM>(entries[i].id));
    }
    ::SendMessage(combo, CB_SETCURSEL, 0, 0);
}

void RGrcKeywordTab::SetButtonText(UINT stringId)
{
    CString text;
    text.LoadString(stringId);
    SetDlgItemText(kGrcKeywordSearchButtonId, text);
}

void RGrcKeywordTab::StopSearch()
{
    if (m_fSearching && m_pSearcher)
    {
        m_pSearcher->RequestStop();
    }
}

void RGrcKeywordTab::Close()
{
    if (m_fSearching && !m_fAbandoned)
    {
        // The search is on the stack: its searcher goes once it returns.
        StopSearch();
        m_fCloseRequested = true;
        return;
    }
    if (m_pBrowser->GetResults() != nullptr && m_pSearcher)
    {
        m_pBrowser->SetResults(nullptr);
    }
    m_pSearcher.reset();
}

bool RGrcKeywordTab::CanClose()
{
    const HWND focus = ::GetFocus();
    if (m_hWnd && focus && ::IsChild(m_hWnd, focus))
    {
        OnSearch();
        return false;
    }
    if (m_fSearching)
    {
        m_fAbandoned = true;
        OnSearch();
    }
    return true;
}

void RGrcKeywordTab::DisableControls()
{
    for (int id : kPageControls)
    {
        ::EnableWindow(GetDlgItem(id)->m_hWnd, FALSE);
    }
    ::EnableWindow(GetDlgItem(kGrcTypeComboId)->m_hWnd, FALSE);
    m_pBrowser->DisableControls();
    ::EnableWindow(m_pBrowser->GetDlgItem(kGrcSortComboId)->m_hWnd, FALSE);
}

void RGrcKeywordTab::EnableControls()
{
    for (int id : kPageControls)
    {
        ::EnableWindow(GetDlgItem(id)->m_hWnd, TRUE);
    }
    ::EnableWindow(GetDlgItem(kGrcTypeComboId)->m_hWnd, !m_pBrowser->IsTypeLocked());
    m_pBrowser->EnableControls();
    ::EnableWindow(m_pBrowser->GetDlgItem(kGrcSortComboId)->m_hWnd, TRUE);
}

void RGrcKeywordTab::ShowFoundCount(int count)
{
    if (count == m_ShownCount)
    {
        return;
    }
    m_ShownCount = count;
    CString text;
    text.Format("Graphics Found: %d", count);
    SetDlgItemText(kGrcKeywordCounterId, text);
}

LRESULT RGrcKeywordTab::OnDeferredInit(const MSG&)
{
    m_pBrowser->SetResults(nullptr);
    m_pBrowser->FillTypeCombo(GetDlgItem(kGrcTypeComboId)->m_hWnd);
    const RGraphicBrowserContextData* pRecord = m_pBrowser->GetReadRecord();
    if (pRecord == nullptr || pRecord->m_Page != kGrcKeywordPage || m_fRestored)
    {
        CheckRadioButton(kGrcNameRadioId, kGrcThemeRadioId, kGrcNameRadioId);
        m_KeywordField = 0;
        GetDlgItem(kGrcNameTextId)->SetFocus();
        return 0;
    }
    m_KeywordField = static_cast<int>(pRecord->m_KeywordField);
    m_KeywordText = CString(pRecord->m_KeywordText.c_str());
    m_NameText = CString(pRecord->m_NameText.c_str());
    m_Theme = pRecord->m_Theme;
    if (m_Theme != 0)
    {
        const HWND combo = GetDlgItem(kGrcThemeComboId)->m_hWnd;
        const LRESULT count = ::SendMessage(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
        {
            if (static_cast<std::uint32_t>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == m_Theme)
            {
                ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
                break;
            }
        }
    }
    UpdateData(FALSE);
    RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    OnSearch();
    if (!m_hWnd || m_fAbandoned)
    {
        m_fRestored = true;
        return 0;
    }
    int index = 0;
    FindSearchResult(m_pBrowser->GetResults(), pRecord->m_ItemId, &index);
    m_fRestored = true;
    RBackdropGridCntrl& grid = m_pBrowser->GetItemGrid();
    grid.SetFocus();
    if (grid.GetCurSel() == 0 && index < grid.GetCount())
    {
        grid.SetCurSel(index);
        if (grid.GetTopIndex() == 0)
        {
            grid.SetTopIndex(index);
        }
    }
    m_pBrowser->UpdateSelection();
    ShowFoundCount(grid.GetCount());
    return 0;
}

LRESULT RGrcKeywordTab::OnSearchButton(const MSG&)
{
    OnSearch();
    return 0;
}

void RGrcKeywordTab::OnSearch()
{
    if (m_fSearching)
    {
        StopSearch();
        return;
    }
    if (!m_pSearcher)
    {
        return;
    }
    GetDlgItem(kGrcKeywordSearchButtonId)->SetFocus();
    UpdateData(TRUE);
    DisableControls();
    m_fSearching = true;
    SetButtonText(kStopString);

    RKeywordSearchCriteria criteria;
    switch (m_KeywordField)
    {
    case 1:
        m_KeywordText = Trimmed(m_KeywordText);
        criteria.m_Query = RMBCString(m_KeywordText.GetString());
        break;
    case 2:
    {
        const HWND combo = GetDlgItem(kGrcThemeComboId)->m_hWnd;
        const LRESULT position = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
        if (position != CB_ERR)
        {
            m_Theme = static_cast<std::uint16_t>(
                ::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(position), 0));
        }
        criteria.m_Theme = static_cast<std::uint16_t>(m_Theme);
        break;
    }
    case 0:
        m_NameText = Trimmed(m_NameText);
        criteria.m_NameText = RMBCString(m_NameText.GetString());
        break;
    default:
        break;
    }
    if (m_pBrowser->GetCategoryNames().empty())
    {
        m_pBrowser->BuildCategoryNameMap();
    }
    criteria.m_pCategoryNames = &m_pBrowser->GetCategoryNames();
    const HWND typeCombo = GetDlgItem(kGrcTypeComboId)->m_hWnd;
    const int type = static_cast<int>(::SendMessage(typeCombo, CB_GETCURSEL, 0, 0));
    if (type != m_pBrowser->GetGraphicType())
    {
        m_pBrowser->SetGraphicType(type);
    }
    criteria.m_GraphicType =
        type < 0 ? 0xFFFF
                 : static_cast<std::uint16_t>(::SendMessage(typeCombo, CB_GETITEMDATA, static_cast<WPARAM>(type), 0));

    m_pSearcher->SetCriteria(criteria);
    m_pSearcher->SetSortByDate(RGrcBrowser::GetGraphicsSortOrder() != 0 ? 1 : 0);
    m_pSearcher->SetProgressSink(m_hWnd ? this : nullptr);
    // The 32-bit range: collections can hold more than 65,535 records.
    const std::uint32_t count = m_pSearcher->GetCount();
    SendDlgItemMessage(kGrcKeywordProgressId, PBM_SETRANGE32, 0, static_cast<LPARAM>(count));
    m_pBrowser->SetResults(&m_pSearcher->Search(1));
    m_pBrowser->UpdateSelection();

    RArray<SearchResult>* results = nullptr;
    {
        RWaitCursor wait;
        results = &m_pSearcher->Search(0);
    }
    if (m_fAbandoned)
    {
        // The dialog is closing: the grid and the texts stay as they are.
        return;
    }
    m_fSearching = false;
    if (m_fCloseRequested || !m_hWnd)
    {
        m_fCloseRequested = false;
        Close();
        return;
    }
    EnableControls();
    ShowAllResults(results->Count());
    SendDlgItemMessage(kGrcKeywordProgressId, PBM_SETPOS, static_cast<WPARAM>(count), 0);
    ShowFoundCount(results->Count());
    SetButtonText(kSearchString);
}

LRESULT RGrcKeywordTab::OnSearchProgress(const MSG& message)
{
    const WPARAM found = message.wParam;
    CallProgressHook(found, message.lParam);
    if (!m_KeywordText.IsEmpty() || found % kGrowthStep == 0)
    {
        ShowFoundCount(static_cast<int>(found));
        SetGridCount(static_cast<int>(found));
        SendDlgItemMessage(kGrcKeywordProgressId, PBM_SETPOS, static_cast<WPARAM>(message.lParam), 0);
        if (found >= 1)
        {
            SelectFirstHit();
        }
    }
    // Every message pumps, so that Stop, Escape, OK and Cancel answer while
    // few records match.
    PumpDialogMessages(m_pBrowser);
    return 0;
}

LRESULT RGrcKeywordTab::OnTypeChange(const MSG&)
{
    m_pBrowser->SetGraphicType(
        static_cast<int>(::SendMessage(GetDlgItem(kGrcTypeComboId)->m_hWnd, CB_GETCURSEL, 0, 0)));
    return 0;
}

LRESULT RGrcKeywordTab::OnRadioClicked(const MSG& message)
{
    const int radio = LOWORD(message.wParam);
    for (std::size_t i = 0; i < std::size(kFieldRadios); ++i)
    {
        if (kFieldRadios[i] == radio)
        {
            GetDlgItem(kFieldControls[i])->SetFocus();
        }
    }
    return 0;
}

LRESULT RGrcKeywordTab::OnFieldFocus(const MSG& message)
{
    const int control = LOWORD(message.wParam);
    for (std::size_t i = 0; i < std::size(kFieldControls); ++i)
    {
        if (kFieldControls[i] == control)
        {
            m_KeywordField = static_cast<int>(i);
            // The radios only: a full exchange would put back the texts as
            // they were at the last search.
            CheckRadioButton(kGrcNameRadioId, kGrcThemeRadioId, kFieldRadios[i]);
        }
    }
    return 0;
}

BOOL RGrcKeywordTab::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN &&
        ((message->wParam == VK_ESCAPE && m_fSearching) ||
         (message->wParam == VK_RETURN && ::GetFocus() == GetDlgItem(kGrcKeywordSearchButtonId)->m_hWnd)))
    {
        OnSearch();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

LRESULT RGrcKeywordTab::OnPageDestroy(const MSG&)
{
    UpdateData(TRUE);
    return Default();
}
