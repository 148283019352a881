/*
 * Runs the dialog in which a backdrop is picked by category, view mode and tint, and then builds
 * it as a component. Opening fills the tree for the panel's shape, searches the category and, for
 * an edited backdrop, restores the item from its stored record and the tint from the backdrop
 * itself. A new choice in the tree starts a new search, and the two grids are kept on the same
 * index. The view mode is one global for all instances, changed at once by the view controls and
 * put back by OnCancel. CreateComponent needs the search results and the selection still in place.
 */
#include "collections/RBackdropBrowserDlg.h"

#include "collections/BrowserCategory.h"
#include "collections/CategoryTree.h"
#include "collections/ItemIdentity.h"
#include "collections/RBackdropBrowserContextData.h"
#include "collections/RSearchCollectionCategories.h"
#include "framework/components/RComponentDocument.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(RBackdropBrowserDlg, RCategoryBrowserDlg)
ON_CONTROL(BN_CLICKED, kBackdropThumbnailsRadioId, &RBackdropBrowserDlg::OnViewMode)
ON_CONTROL(BN_CLICKED, kBackdropSingleRadioId, &RBackdropBrowserDlg::OnViewMode)
ON_CONTROL(CBN_SELCHANGE, kBackdropTintComboId, &RBackdropBrowserDlg::OnTintChange)
ON_CONTROL(LBN_SELCHANGE, kBackdropNamesGridId, &RBackdropBrowserDlg::OnNamesSelChange)
ON_CONTROL(LBN_SELCHANGE, kBackdropItemGridId, &RBackdropBrowserDlg::OnItemSelChange)
ON_CONTROL(LBN_DBLCLK, kBackdropItemGridId, &RBackdropBrowserDlg::OnItemDblClk)
ON_NOTIFY(TVN_SELCHANGED, kBackdropTreeId, &RBackdropBrowserDlg::OnCategoryChange)
ON_CONTROL(STN_CLICKED, kBackdropThumbnailsLabelId, &RBackdropBrowserDlg::OnViewLabelClick)
ON_CONTROL(STN_DBLCLK, kBackdropThumbnailsLabelId, &RBackdropBrowserDlg::OnViewLabelClick)
ON_CONTROL(STN_CLICKED, kBackdropSingleLabelId, &RBackdropBrowserDlg::OnViewLabelClick)
ON_CONTROL(STN_DBLCLK, kBackdropSingleLabelId, &RBackdropBrowserDlg::OnViewLabelClick)
ON_MESSAGE(UM_SEARCH_PROGRESS, &RBackdropBrowserDlg::OnSearchProgress)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kRootString = 13200;
constexpr int kLabelIds[] = {1194, 1204, kBackdropThumbnailsLabelId, kBackdropSingleLabelId};
constexpr int kTintSteps = 10;

constexpr RCategoryBrowserIds kIds{RBackdropBrowserDlg::kTemplateId, kBackdropCollection, kBackdropTreeId,
                                   kBackdropItemGridId, kBackdropNamesGridId, kLabelIds};

// Outlives the dialog, so the next browser opens in the mode last used. OnCancel writes back the
// value that OnInitDialog saved.
std::uint32_t gBackdropViewMode = 0;

// The category list of one panel shape, run once.
template <class TList>
HTREEITEM FillFromList(HWND tree, RArray<RChunkStorage*>& collections, std::uint32_t category)
{
    RCollectionSearcher<TList> searcher(collections);
    return FillCategoryTree(tree, searcher.Search(0), LoadBrowserText(kRootString), category, false);
}

// Each shape has its own list type, so the run-time shape has to be turned into a template
// argument here. Values without a case, such as 0, 1 and 7, get the portrait list.
HTREEITEM FillShapeCategories(std::uint16_t shape, HWND tree, RArray<RChunkStorage*>& collections,
                              std::uint32_t category)
{
    switch (shape)
    {
    case 2: return FillFromList<RSearchLandscapeBackdropCollectionCategories>(tree, collections, category);
    case 3: return FillFromList<RSearchHorzBannerBackdropCollectionCategories>(tree, collections, category);
    case 4: return FillFromList<RSearchVertBannerBackdropCollectionCategories>(tree, collections, category);
    case 5: return FillFromList<RSearchExtremeTallBackdropCollectionCategories>(tree, collections, category);
    case 6: return FillFromList<RSearchExtremeWideBackdropCollectionCategories>(tree, collections, category);
    case 8: return FillFromList<RSearchBusEnvelopeBackdropCollectionCategories>(tree, collections, category);
    case 9: return FillFromList<RSearchIKDEnvelopeBackdropCollectionCategories>(tree, collections, category);
    default: return FillFromList<RSearchPortraitBackdropCollectionCategories>(tree, collections, category);
    }
}
} // namespace

std::uint32_t RBackdropBrowserDlg::GetBackdropViewMode()
{
    return gBackdropViewMode;
}

void RBackdropBrowserDlg::SetBackdropViewMode(std::uint32_t mode)
{
    gBackdropViewMode = mode;
}

// The grids are members and are constructed after the base class, so the base constructor may only
// keep the references to them, not call into them.
RBackdropBrowserDlg::RBackdropBrowserDlg(IComponentInfo* info, std::uint16_t backdropShape,
                                         RComponentDocument* edited)
    : RCategoryBrowserDlg(kIds, info, edited, m_ItemGrid, &m_NamesGrid), m_BackdropShape(backdropShape),
      m_ItemGrid(info, kGridWholeCells), m_NamesGrid(info, 0)
{
}

void RBackdropBrowserDlg::DoDataExchange(CDataExchange* exchange)
{
    DDX_Radio(exchange, kBackdropThumbnailsRadioId, m_ViewRadio);
    RCategoryBrowserDlg::DoDataExchange(exchange);
}

BOOL RBackdropBrowserDlg::OnInitDialog()
{
    m_ViewModeAtOpen = static_cast<int>(gBackdropViewMode);
    // Names mode, 2, has no radio button; -1 leaves both unchecked.
    m_ViewRadio = gBackdropViewMode <= 1 ? static_cast<int>(gBackdropViewMode) : -1;
    RCategoryBrowserDlg::OnInitDialog();
    // Returning here leaves m_pSearcher null, which SearchCategory and OnCategoryChange test for.
    if (Collections().Count() == 0)
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }

    std::unique_ptr<RBackdropBrowserContextData> record;
    if (m_pEdited != nullptr)
    {
        record = std::make_unique<RBackdropBrowserContextData>();
        try
        {
            record->ReadRecordFrom(*m_pEdited, RBackdropBrowserContextData::kRecordTag);
        }
        catch (...)
        {
            // Another browser's record, or a broken one: open as for a new backdrop.
            record.reset();
        }
    }
    const HWND tint = ::GetDlgItem(m_hWnd, kBackdropTintComboId);
    ::SendMessage(tint, CB_RESETCONTENT, 0, 0);
    // Eleven entries run from 100 % down to 0 %, so a tint's position is 10 minus its tens. The
    // selection of an edited backdrop's tint below depends on this order.
    for (int step = kTintSteps; step >= 0; --step)
    {
        // The tint is the number the entry's text starts with.
        const std::string text = std::to_string(step * 10) + " %";
        ::SendMessage(tint, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SendMessage(tint, CB_SETCURSEL, 0, 0);
    if (record)
    {
        m_Category = static_cast<std::int16_t>(record->m_Category);
    }

    // In names mode the item grid shows one fixed item, the one picked in the names grid.
    m_ItemGrid.SetDisplayMode(gBackdropViewMode == kGridNames ? kGridFixedItem
                                                              : static_cast<std::uint16_t>(gBackdropViewMode));
    m_NamesGrid.SetDisplayMode(kGridNames);

    // The searcher must exist before Search, because SearchCategory returns null without it.
    // Search is called outright as well, since OnCategoryChange ignores a tree selection that
    // matches m_Category.
    m_pSearcher = std::make_unique<RCollectionSearcher<RBackdropSearchCollection>>(Collections());
    FillCategoryTree();
    Search(static_cast<std::uint16_t>(m_Category));

    if (record)
    {
        int index = 0;
        // An item that is not among the category's results leaves the selection as Search left it.
        if (FindSearchResult(m_pResults, record->m_ItemId, &index) != m_pResults->End())
        {
            m_NamesGrid.SetCurSel(index);
            m_ItemGrid.SetCurSel(index);
            if (gBackdropViewMode == kGridNames)
            {
                m_ItemGrid.SetFixedItem(m_NamesGrid.GetCurSel());
            }
        }
    }
    if (m_pEdited != nullptr)
    {
        // A tint of 70 selects position 10 - 70 / 10 = 3, the entry for 70 %. A tint of 75 selects
        // the same entry, by integer division, but the grid still gets 75.
        const int t = static_cast<std::int16_t>(m_pEdited->GetTint());
        ::SendMessage(tint, CB_SETCURSEL, static_cast<WPARAM>(kTintSteps - t / 10), 0);
        m_ItemGrid.SetTint(static_cast<YTint>(t));
    }
    // Even while hidden, the names grid holds a selection that FollowItemGrid and CreateComponent
    // read.
    m_NamesGrid.ShowWindow(SW_HIDE);
    return TRUE;
}

void RBackdropBrowserDlg::FillCategoryTree()
{
    // Zero stands for no category yet, as for a new backdrop.
    if (m_Category == 0)
    {
        m_Category = static_cast<std::int16_t>(GetRememberedBrowserCategory());
    }
    // m_Category is signed, so it is cast back to 16 unsigned bits: 40000 is held as -25536 and
    // would otherwise widen to a huge 32-bit code.
    const HTREEITEM chosen =
        FillShapeCategories(m_BackdropShape, Tree(), Collections(), static_cast<std::uint16_t>(m_Category));
    ::SendMessage(Tree(), TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(chosen.id));
}

RArray<SearchResult>* RBackdropBrowserDlg::SearchCategory(int code)
{
    if (!m_pSearcher)
    {
        return nullptr;
    }
    RBackdropSearchCriteria criteria;
    const auto category = static_cast<std::uint16_t>(code);
    // The main category is the code with its last two digits cleared: 1234 gives 1200, and 1200
    // gives itself.
    criteria.m_MainCategory = static_cast<std::uint16_t>(category - category % 100);
    criteria.m_Category = category;
    criteria.m_ShapeCode = m_BackdropShape;
    // Shapes 8 and 9 are the two that FillShapeCategories gives an envelope list.
    criteria.m_EnvelopeFlag = m_BackdropShape == 8 || m_BackdropShape == 9 ? 1 : 0;
    m_pSearcher->SetCriteria(criteria);
    return &m_pSearcher->Search(0);
}

void RBackdropBrowserDlg::FollowItemGrid()
{
    RCategoryBrowserDlg::FollowItemGrid();
    // The fixed item has to follow the names grid, or names mode would go on showing the earlier
    // item.
    m_ItemGrid.SetFixedItem(m_NamesGrid.GetCurSel());
}

LRESULT RBackdropBrowserDlg::OnCategoryChange(const MSG& message)
{
    const NMTREEVIEW& notice = *reinterpret_cast<const NMTREEVIEW*>(message.lParam);
    const int code = GetTreeItemCode(Tree(), notice.itemNew.hItem);
    // Negative codes are dropped, and so is the category already shown, which spares a repeated
    // search when the tree is selected from code.
    if (code >= 0 && code != static_cast<std::uint16_t>(m_Category) && m_pSearcher)
    {
        m_Category = static_cast<std::int16_t>(code);
        Search(code);
    }
    return 0;
}

LRESULT RBackdropBrowserDlg::OnItemSelChange(const MSG&)
{
    // An index means the same result in both grids; CreateComponent relies on this when it takes
    // the index from either one.
    m_NamesGrid.SetCurSel(m_ItemGrid.GetCurSel());
    return 0;
}

LRESULT RBackdropBrowserDlg::OnNamesSelChange(const MSG&)
{
    m_ItemGrid.SetCurSel(m_NamesGrid.GetCurSel());
    // In names mode the item grid has a single cell, so its selection cannot tell which item to
    // draw; the fixed index does.
    m_ItemGrid.SetFixedItem(m_NamesGrid.GetCurSel());
    return 0;
}

LRESULT RBackdropBrowserDlg::OnViewMode(const MSG&)
{
    UpdateData(TRUE);
    // m_ViewRadio is -1 while neither button is checked, and a click on the button already in
    // force changes nothing.
    if (m_ViewRadio >= 0 && static_cast<std::uint32_t>(m_ViewRadio) != gBackdropViewMode)
    {
        gBackdropViewMode = static_cast<std::uint32_t>(m_ViewRadio);
        m_ItemGrid.SetDisplayMode(static_cast<std::uint16_t>(gBackdropViewMode));
    }
    return 0;
}

LRESULT RBackdropBrowserDlg::OnViewLabelClick(const MSG& message)
{
    const bool fThumbnails = LOWORD(message.wParam) == kBackdropThumbnailsLabelId;
    const int radio = fThumbnails ? kBackdropThumbnailsRadioId : kBackdropSingleRadioId;
    if (IsDlgButtonChecked(radio))
    {
        return 0;
    }
    // CheckRadioButton sends no BN_CLICKED, so OnViewMode does not run and its work is repeated
    // here, including the update of m_ViewRadio.
    CheckRadioButton(kBackdropThumbnailsRadioId, kBackdropSingleRadioId, radio);
    gBackdropViewMode = fThumbnails ? kGridThumbnails : kGridSingleItem;
    m_ViewRadio = static_cast<int>(gBackdropViewMode);
    m_ItemGrid.SetDisplayMode(static_cast<std::uint16_t>(gBackdropViewMode));
    return 0;
}

LRESULT RBackdropBrowserDlg::OnTintChange(const MSG&)
{
    const HWND tint = ::GetDlgItem(m_hWnd, kBackdropTintComboId);
    const LRESULT position = ::SendMessage(tint, CB_GETCURSEL, 0, 0);
    if (position == CB_ERR)
    {
        return 0;
    }
    char text[32] = {};
    ::SendMessage(tint, CB_GETLBTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text));
    // atoi stops at the space, so "70 %" gives 70.
    m_ItemGrid.SetTint(static_cast<YTint>(std::atoi(text)));
    return 0;
}

LRESULT RBackdropBrowserDlg::OnSearchProgress(const MSG& message)
{
    if (message.wParam % 50 != 0)
    {
        m_ItemGrid.InitStorage(static_cast<int>(message.wParam));
    }
    return 0;
}

void RBackdropBrowserDlg::OnOK()
{
    // With nothing selected, OK reports IDCANCEL, but unlike OnCancel it keeps the new view mode.
    EndDialog(m_ItemGrid.GetCurSel() < 0 ? IDCANCEL : IDOK);
}

void RBackdropBrowserDlg::OnCancel()
{
    gBackdropViewMode = static_cast<std::uint32_t>(m_ViewModeAtOpen);
    EndDialog(IDCANCEL);
}

std::unique_ptr<RComponentDocument> RBackdropBrowserDlg::CreateComponent()
{
    if (m_pResults == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<RComponentDocument> component = m_ItemGrid.CreateSelectedComponent();
    if (!component)
    {
        return nullptr;
    }
    // In names mode the item grid holds one cell, so the index into the results comes from the
    // names grid. The check below also rejects the -1 of an empty selection.
    const int index = gBackdropViewMode == kGridNames ? m_NamesGrid.GetCurSel() : m_ItemGrid.GetCurSel();
    if (index < 0 || index >= m_pResults->Count())
    {
        return nullptr;
    }
    const SearchResult& result = (*m_pResults)[index];
    const RItemIdentity identity = ReadItemIdentity(result);
    RBackdropBrowserContextData record;
    record.m_CollectionId = identity.collectionId;
    record.m_ItemId = identity.itemId;
    record.m_Category = static_cast<std::uint16_t>(m_Category);
    record.m_Option = gBackdropViewMode;
    RememberConfirmedCategory(m_Category > 0 ? static_cast<std::uint32_t>(m_Category) : 0, result);
    // OnInitDialog reads the record back under the same tag when this component is edited, so the
    // ids and category must be filled in by now.
    record.WriteRecordTo(*component, RBackdropBrowserContextData::kRecordTag);
    return component;
}
