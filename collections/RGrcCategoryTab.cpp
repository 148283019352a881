/*
 * Runs the category search of the graphics browser and keeps the dialog alive while it goes on.
 * The deferred initialisation builds both searchers, fills the tree and selects an item; that
 * selection, like a later change of category or type, ends in Search, which returns only when the
 * search is over. Meanwhile progress messages come back into the page, grow the grid and pump the
 * dialog's messages, so handlers can run in the middle of a search. Code after a Search call
 * therefore checks m_hWnd again, and closing the page leaves the searchers to the running Search.
 */
#include "collections/RGrcCategoryTab.h"

#include "collections/BrowserCategory.h"
#include "collections/CategoryTree.h"
#include "collections/RGrcBrowser.h"
#include "framework/application/RCursor.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/resources/Resources.h"
#include "platform/window/MessageQueue.h"

#include <cstring>

BEGIN_MESSAGE_MAP(RGrcCategoryTab, RGrcSearchPage)
ON_NOTIFY(TVN_SELCHANGED, kGrcCategoryTreeId, &RGrcCategoryTab::OnCategoryChange)
ON_CONTROL(CBN_SELCHANGE, kGrcTypeComboId, &RGrcCategoryTab::OnTypeChange)
ON_MESSAGE(UM_SEARCH_PROGRESS, &RGrcCategoryTab::OnSearchProgress)
ON_MESSAGE(UM_DEFERRED_INIT, &RGrcCategoryTab::OnDeferredInit)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kRootString = 13200;
constexpr UINT kBrowserHelpId = 13104;
// The first hits show at once, then the grid grows by this many.
constexpr WPARAM kFirstShownHits = 5;
constexpr WPARAM kGrowthStep = 100;

// Reused by every search.
RGraphicCategorySearchCriteria gCategoryCriteria;

// The zeroed buffer gives an empty text when the string cannot be loaded; a text of 256 characters
// or more is cut to fit.
std::string LoadText(UINT id)
{
    char text[256] = {};
    LoadString(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}
} // namespace

// The window handle is tested anew on each round and before IsDialogMessage, because a message
// handled here can destroy the window. What PreTranslateMessage or the dialog's keyboard handling
// takes must not be dispatched a second time.
void PumpDialogMessages(CWnd* window)
{
    MSG message{};
    while (window->m_hWnd && PeekMessage(&message, window->m_hWnd, 0, 0, PM_REMOVE))
    {
        if (!window->PreTranslateMessage(&message) && !::IsDialogMessage(window->m_hWnd, &message))
        {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

RGrcCategoryTab::RGrcCategoryTab(RGrcBrowser* browser)
    : RGrcSearchPage(kGrcCategoryPageTemplate, browser)
{
}

// Uses the browser to clear its results, so the browser must still be usable when the page goes.
RGrcCategoryTab::~RGrcCategoryTab()
{
    Close();
}

void RGrcCategoryTab::DoDataExchange(CDataExchange*)
{
}

BOOL RGrcCategoryTab::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nIDHelp = kBrowserHelpId;
    m_pBrowser->SetResults(nullptr);
    if (m_pBrowser->IsTypeLocked())
    {
        ::EnableWindow(TypeCombo(), FALSE);
    }
    return TRUE;
}

HWND RGrcCategoryTab::Tree() const
{
    return ::GetDlgItem(m_hWnd, kGrcCategoryTreeId);
}

HWND RGrcCategoryTab::TypeCombo() const
{
    return ::GetDlgItem(m_hWnd, kGrcTypeComboId);
}

int RGrcCategoryTab::GetItemCode(HTREEITEM item) const
{
    return GetTreeItemCode(Tree(), item);
}

int RGrcCategoryTab::GetSelectedCode() const
{
    if (!m_hWnd)
    {
        return -1;
    }
    return GetItemCode(
        HTREEITEM(static_cast<std::uint32_t>(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0))));
}

// The parent decides the answer: directly below the root the item is itself a main category, one
// level deeper its parent is. Without a window the answer is -1 as well.
int RGrcCategoryTab::GetSelectedMainCategory() const
{
    if (!m_hWnd)
    {
        return -1;
    }
    const HTREEITEM selected(
        static_cast<std::uint32_t>(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
    const HTREEITEM root(static_cast<std::uint32_t>(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    if (!selected || selected == root)
    {
        return -1;
    }
    const HTREEITEM parent(static_cast<std::uint32_t>(
        ::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_PARENT, static_cast<LPARAM>(selected.id))));
    return parent == root ? GetItemCode(selected) : GetItemCode(parent);
}

void RGrcCategoryTab::DisableControls()
{
    ::SendMessage(Tree(), WM_SETREDRAW, FALSE, 0);
    ::EnableWindow(TypeCombo(), FALSE);
    m_pBrowser->DisableControls();
    ::EnableWindow(m_pBrowser->GetDlgItem(kGrcSortComboId)->m_hWnd, FALSE);
}

// Does not itself turn the sort combo box back on; Search does that last, after all results are
// shown. A locked type filter stays disabled.
void RGrcCategoryTab::EnableControls()
{
    ::SendMessage(Tree(), WM_SETREDRAW, TRUE, 0);
    ::EnableWindow(TypeCombo(), !m_pBrowser->IsTypeLocked());
    m_pBrowser->EnableControls();
}

// Only asks for the stop and returns at once; m_fSearching stays set until the searcher's call in
// Search has returned.
void RGrcCategoryTab::StopSearch()
{
    if (m_fSearching && m_pGraphicSearcher)
    {
        m_pGraphicSearcher->RequestStop();
    }
}

void RGrcCategoryTab::DeleteSearchers()
{
    // The browser's result pointer leads into the graphic searcher's array, so it is cleared
    // before the searcher is destroyed.
    if (m_pBrowser->GetResults() != nullptr)
    {
        m_pBrowser->SetResults(nullptr);
    }
    m_pGraphicSearcher.reset();
    m_pCategorySearcher.reset();
}

void RGrcCategoryTab::Close()
{
    if (m_fSearching)
    {
        // The search is on the stack: its searcher goes once it returns.
        StopSearch();
        m_fCloseRequested = true;
        return;
    }
    DeleteSearchers();
}

LRESULT RGrcCategoryTab::OnDeferredInit(const MSG&)
{
    m_pBrowser->DisableControls();
    RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RWaitCursor wait;

    m_pBrowser->FillTypeCombo(TypeCombo());

    std::uint32_t category = 0;
    std::uint32_t itemId = 0;
    const RGraphicBrowserContextData* pRecord = m_pBrowser->GetReadRecord();
    // The record read from the edited component is used once. Later initialisations take the item
    // the browser remembers, if there is one.
    if (!m_fRestored && pRecord != nullptr && pRecord->m_Page == kGrcCategoryPage)
    {
        category = pRecord->m_Category;
        itemId = pRecord->m_ItemId;
        m_fRestored = true;
    }
    else if (m_pBrowser->GetRememberedItem() != 0)
    {
        category = m_pBrowser->GetRememberedCategory();
        itemId = m_pBrowser->GetRememberedItem();
    }

    // Both searchers must exist before the tree selects an item, since Search does nothing without
    // the graphic searcher.
    DeleteSearchers();
    m_pCategorySearcher = std::make_unique<RCollectionSearcher<RSearchGraphicCollectionCategories>>(
        m_pBrowser->GetCollections());
    m_pGraphicSearcher =
        std::make_unique<RCollectionSearcher<RGraphicCategorySearchCollection>>(m_pBrowser->GetCollections());
    RArray<SearchResult>& entries = m_pCategorySearcher->Search(0);

    // A record restored with category 0 keeps it; only without a restored record does 0 fall back
    // to the remembered category.
    if (!m_fRestored && category == 0)
    {
        category = GetRememberedBrowserCategory();
    }
    for (int i = 0; i < entries.Count(); ++i)
    {
        m_pBrowser->GetCategoryNames()[static_cast<int>(entries[i].id)] = RMBCString::FromCp1252(entries[i].name);
    }
    const HTREEITEM chosen = FillCategoryTree(Tree(), entries, LoadText(kRootString), category, true);
    ::RedrawWindow(Tree(), nullptr, HRGN(), RDW_INVALIDATE | RDW_UPDATENOW);
    ::SendMessage(Tree(), TVM_SETBKCOLOR, 0, static_cast<LPARAM>(RGB(255, 255, 255)));

    // Selecting runs the first search.
    if (::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0) == static_cast<LRESULT>(chosen.id))
    {
        Search(GetItemCode(chosen));
    }
    else
    {
        ::SendMessage(Tree(), TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(chosen.id));
    }
    if (!m_hWnd)
    {
        return 0;
    }
    ::SetFocus(Tree());

    int index = 0;
    // An item to restore overrides a selection made during the search: clearing the flag lets the
    // block below select it.
    if (itemId != 0 && m_pBrowser->GetResults() != nullptr)
    {
        FindSearchResult(m_pBrowser->GetResults(), itemId, &index);
        m_fSelectionMoved = false;
    }
    if (!m_fSelectionMoved)
    {
        PumpDialogMessages(m_pBrowser);
        RBackdropGridCntrl& grid = m_pBrowser->GetItemGrid();
        grid.SetCurSel(0);
        m_pBrowser->EnableControls();
        // The first item is already selected, so it stays so when the index lies beyond the grid's
        // end.
        if (index < grid.GetCount())
        {
            grid.SetCurSel(index);
        }
        grid.RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_UPDATENOW);
        m_pBrowser->UpdateSelection();
        grid.SetFocus();
    }
    return 0;
}

void RGrcCategoryTab::Search(int code)
{
    // A second search cannot start from a message pumped during the first. A negative code, as
    // given for no window, is ignored.
    if (m_fSearching || !m_pGraphicSearcher || code < 0)
    {
        return;
    }
    // Code 1203 gives category 1200 and subcategory 1203; 1200 gives 1200 for both, and 0 gives 0
    // for both. The criteria object is shared, so these fields are set again for each search.
    gCategoryCriteria.m_Category = static_cast<std::uint16_t>(code - code % 100);
    gCategoryCriteria.m_Subcategory = static_cast<std::uint16_t>(code);
    const LRESULT position = ::SendMessage(TypeCombo(), CB_GETCURSEL, 0, 0);
    gCategoryCriteria.m_GraphicType =
        position == CB_ERR ? 0xFFFF
                           : static_cast<std::uint16_t>(::SendMessage(TypeCombo(), CB_GETITEMDATA,
                                                                      static_cast<WPARAM>(position), 0));
    RWaitCursor wait;
    m_pGraphicSearcher->SetSortByDate(RGrcBrowser::GetGraphicsSortOrder() != 0 ? 1 : 0);
    m_pGraphicSearcher->SetCriteria(gCategoryCriteria);
    m_pGraphicSearcher->SetProgressSink(m_hWnd ? this : nullptr);

    // The browser gets the result array before the long run below, so the grid can draw hits while
    // they are still coming in.
    m_pBrowser->SetResults(&m_pGraphicSearcher->Search(1));
    m_pBrowser->UpdateSelection();
    DisableControls();

    m_fSearching = true;
    m_fSelectionMoved = false;
    // No real hit count equals this value, so the first progress message is never taken for a
    // repeated one.
    m_GrownAt = ~WPARAM(0);
    RArray<SearchResult>& results = m_pGraphicSearcher->Search(0);
    m_fSearching = false;
    // The page was closed during the run: the postponed deletion happens now, and no control may
    // be touched any more.
    if (m_fCloseRequested)
    {
        m_fCloseRequested = false;
        DeleteSearchers();
        return;
    }
    RBackdropGridCntrl& grid = m_pBrowser->GetItemGrid();
    // Any selection but the first item counts as moved, also -1 for none; the deferred
    // initialisation then leaves selection and focus alone unless it has an item to restore.
    if (grid.GetCurSel() != 0)
    {
        m_fSelectionMoved = true;
    }
    EnableControls();
    ShowAllResults(results.Count());
    ::EnableWindow(m_pBrowser->GetDlgItem(kGrcSortComboId)->m_hWnd, TRUE);
}

// With counts 0, 5, 37, 100, 100 the grid is set to 0, then to 5 and redrawn at once, left alone
// at 37, set to 100, and left alone at the repeat. Only the steps at 5 and at 100 select the first
// hit.
LRESULT RGrcCategoryTab::OnSearchProgress(const MSG& message)
{
    const WPARAM found = message.wParam;
    CallProgressHook(found, message.lParam);
    RBackdropGridCntrl& grid = m_pBrowser->GetItemGrid();
    bool fShow = false;
    if (found == m_GrownAt)
    {
        // Records without a hit since the grid grew: nothing to show anew.
    }
    else if (found == kFirstShownHits)
    {
        SetGridCount(static_cast<int>(found));
        grid.SetRedraw(TRUE);
        grid.RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_UPDATENOW);
        fShow = true;
    }
    else if (found % kGrowthStep == 0)
    {
        SetGridCount(static_cast<int>(found));
        fShow = found >= 1;
    }
    if (found == kFirstShownHits || found % kGrowthStep == 0)
    {
        m_GrownAt = found;
    }
    if (fShow)
    {
        SelectFirstHit();
    }
    // Every progress message pumps (at least every 50 records), so OK and
    // Cancel answer also while few records match.
    PumpDialogMessages(m_pBrowser);
    return 0;
}

LRESULT RGrcCategoryTab::OnCategoryChange(const MSG& message)
{
    const NMTREEVIEW& notice = *reinterpret_cast<const NMTREEVIEW*>(message.lParam);
    // Returns after the whole search, or at once when one is already running.
    Search(GetItemCode(notice.itemNew.hItem));
    if (!m_hWnd)
    {
        return 0;
    }
    RBackdropGridCntrl& grid = m_pBrowser->GetItemGrid();
    if (grid.GetCurSel() == -1)
    {
        grid.SetCurSel(0);
    }
    // Still no selection after choosing the first item means the grid is empty, so there is
    // nothing to edit.
    if (grid.GetCurSel() == -1)
    {
        ::EnableWindow(m_pBrowser->GetDlgItem(kGrcEditButtonId)->m_hWnd, FALSE);
    }
    m_pBrowser->UpdateSelection();
    return 0;
}

LRESULT RGrcCategoryTab::OnTypeChange(const MSG&)
{
    const int position = static_cast<int>(::SendMessage(TypeCombo(), CB_GETCURSEL, 0, 0));
    // The combo box also reports choosing the same entry again; that would only repeat the search.
    if (position == m_pBrowser->GetGraphicType())
    {
        return 0;
    }
    m_pBrowser->SetGraphicType(position);
    Search(GetSelectedCode());
    if (m_hWnd)
    {
        m_pBrowser->GetItemGrid().SetCurSel(0);
        m_pBrowser->UpdateSelection();
    }
    return 0;
}
