/*
 * Drives a dialog for picking a line, where one radio pair sets the orientation and another the
 * layout. OnInitDialog measures the controls and posts a message, whose handler restores the
 * layout and item of an edited line, creates the searchers and shows the categories.
 * SearchCategory then supplies the base dialog with the lines of one category. Selection changes
 * and, in the names view, orientation changes meet in FollowItemGrid, which renders the preview.
 * OnOK fills m_OwnRecord, and CreateComponent has to come after it, since it writes that record
 * into the new component.
 */
#include "collections/RLinesBrowser.h"

#include "collections/BrowserCategory.h"
#include "collections/CategoryTree.h"
#include "collections/ItemIdentity.h"
#include "collections/RadioLabel.h"
#include "framework/components/RComponentDocument.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"

BEGIN_MESSAGE_MAP(RLinesBrowser, RCategoryBrowserDlg)
ON_CONTROL(BN_CLICKED, kLinesSingleRadioId, &RLinesBrowser::OnSingle)
ON_CONTROL(BN_CLICKED, kLinesThumbnailsRadioId, &RLinesBrowser::OnThumbnails)
ON_CONTROL(LBN_SELCHANGE, kLinesItemGridId, &RLinesBrowser::OnItemSelChange)
ON_NOTIFY(TVN_SELCHANGED, kLinesTreeId, &RLinesBrowser::OnCategoryChange)
ON_CONTROL(BN_CLICKED, kLinesHorizontalRadioId, &RLinesBrowser::OnHorizontal)
ON_CONTROL(BN_CLICKED, kLinesVerticalRadioId, &RLinesBrowser::OnVertical)
ON_CONTROL(LBN_DBLCLK, kLinesItemGridId, &RLinesBrowser::OnItemDblClk)
ON_CONTROL(LBN_SELCHANGE, kLinesNameListId, &RLinesBrowser::OnNameSelChange)
ON_CONTROL(STN_CLICKED, 1244, &RLinesBrowser::OnLabelClick)
ON_CONTROL(STN_CLICKED, 1245, &RLinesBrowser::OnLabelClick)
ON_CONTROL(STN_CLICKED, 1246, &RLinesBrowser::OnLabelClick)
ON_CONTROL(STN_CLICKED, 1247, &RLinesBrowser::OnLabelClick)
ON_MESSAGE(UM_DEFERRED_INIT, &RLinesBrowser::OnDeferredInit)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kRootString = 13200;
constexpr int kLabelIds[] = {1194, 1244, 1245, 1246, 1247};

// Each row holds a label, the radio it stands for and the other radio of that pair.
constexpr RRadioLabel kRadioLabels[] = {
    {1244, kLinesHorizontalRadioId, kLinesVerticalRadioId},
    {1245, kLinesVerticalRadioId, kLinesHorizontalRadioId},
    {1246, kLinesThumbnailsRadioId, kLinesSingleRadioId},
    {1247, kLinesSingleRadioId, kLinesThumbnailsRadioId},
};

constexpr RCategoryBrowserIds kIds{RLinesBrowser::kTemplateId, kLineCollection, kLinesTreeId, kLinesItemGridId,
                                   kLinesNameListId, kLabelIds};
} // namespace

// The base receives references to grids that are constructed only after it, so its constructor may
// keep them but not use them.
RLinesBrowser::RLinesBrowser(IComponentInfo* info, RComponentDocument* edited, bool fVertical)
    : RCategoryBrowserDlg(kIds, info, edited, m_ItemGrid, &m_NameList), m_fVertical(fVertical),
      m_ItemGrid(info, kGridWholeCells), m_NameList(info, 0)
{
}

void RLinesBrowser::DoDataExchange(CDataExchange* exchange)
{
    RCategoryBrowserDlg::DoDataExchange(exchange);
    DDX_Control(exchange, kLinesPreviewId, m_Preview);
}

BOOL RLinesBrowser::OnInitDialog()
{
    RCategoryBrowserDlg::OnInitDialog();
    // These sizes must be taken before the first switch to the names view, because SetDisplayMode
    // computes the grid's width from them and would otherwise work with zeros.
    RECT rect{};
    m_Preview.GetWindowRect(&rect);
    m_PreviewWidth = rect.right - rect.left;
    m_ItemGrid.GetWindowRect(&rect);
    m_GridWidth = rect.right - rect.left;
    m_GridHeight = rect.bottom - rect.top;
    m_NameList.SetDisplayMode(kGridNames);
    CheckRadioButton(kLinesHorizontalRadioId, kLinesVerticalRadioId,
                     m_fVertical ? kLinesVerticalRadioId : kLinesHorizontalRadioId);
    SetOrientation(m_fVertical);
    CheckRadioButton(kLinesThumbnailsRadioId, kLinesSingleRadioId, kLinesThumbnailsRadioId);
    m_ItemGrid.SetDisplayMode(kGridThumbnails);
    m_Preview.EnableWindow(FALSE);
    m_Preview.ShowWindow(SW_HIDE);
    PostMessage(UM_DEFERRED_INIT);
    // FALSE tells Windows that the focus is already dealt with; SetDisplayMode is what puts it on
    // the grid.
    return FALSE;
}

LRESULT RLinesBrowser::OnDeferredInit(const MSG&)
{
    EnableEndButtons(FALSE);
    if (m_pEdited != nullptr)
    {
        RLineBrowserContextData record;
        try
        {
            record.ReadRecordFrom(*m_pEdited, RLineBrowserContextData::kRecordTag);
            // A stored layout above kGridNames falls back to 0. The orientation is not taken from
            // the record: it stays as the constructor's caller gave it.
            SetDisplayMode(static_cast<std::uint16_t>(record.m_Option <= kGridNames ? record.m_Option : 0));
            m_RememberedItem = record.m_ItemId;
            m_RememberedCategory = record.m_Category;
        }
        catch (...)
        {
            // Another browser's record, or a broken one: open as for a new line.
        }
    }
    // Both searchers must exist before the categories are shown, since SearchCategory answers null
    // as long as there is no item searcher.
    m_pCategorySearcher = std::make_unique<RCollectionSearcher<RSearchLineCollectionCategories>>(Collections());
    m_pItemSearcher = std::make_unique<RCollectionSearcher<RLineSearchCollection>>(Collections());
    ShowCategories(m_pCategorySearcher->Search(0), kRootString);
    EnableEndButtons(TRUE);
    if (Collections().Count() == 0)
    {
        EndDialog(IDCANCEL);
    }
    return 0;
}

RArray<SearchResult>* RLinesBrowser::SearchCategory(int code)
{
    if (!m_pItemSearcher)
    {
        return nullptr;
    }
    RLineSearchCriteria criteria;
    // The hundreds give the main category: code 1203 becomes category 1200 with subcategory 1203,
    // while code 1200 gives 1200 twice and so selects the whole main category.
    criteria.m_Category = static_cast<std::uint16_t>(code - code % 100);
    criteria.m_Subcategory = static_cast<std::uint16_t>(code);
    m_pItemSearcher->SetCriteria(criteria);
    // The array belongs to the searcher; the caller gets a pointer to it and must not delete it.
    return &m_pItemSearcher->Search(0);
}

void RLinesBrowser::FollowItemGrid()
{
    RCategoryBrowserDlg::FollowItemGrid();
    const SearchResult* result = SelectedResult();
    // Outside the names view the preview is hidden and nothing is rendered. Without a selection
    // the preview keeps its last component.
    if (m_ItemGrid.GetDisplayMode() == kGridNames && result != nullptr)
    {
        m_Preview.SetComponent(result->CreateComponent(m_pInfo, 0, m_fVertical ? 1 : 0, {0, 0}));
    }
}

LRESULT RLinesBrowser::OnItemSelChange(const MSG&)
{
    FollowItemGrid();
    return 0;
}

LRESULT RLinesBrowser::OnNameSelChange(const MSG&)
{
    // The index is copied unchanged, so both lists must hold the same lines in the same order.
    m_ItemGrid.SetCurSel(m_NameList.GetCurSel());
    FollowItemGrid();
    return 0;
}

void RLinesBrowser::SetOrientation(bool fVertical)
{
    m_fVertical = fVertical;
    m_ItemGrid.SetSubtype(fVertical ? 1 : 0);
    // Thumbnails and the single line are drawn by the grid itself, so a repaint shows the new
    // direction; in the names view the preview's component has to be created anew.
    if (m_ItemGrid.GetDisplayMode() != kGridNames)
    {
        m_ItemGrid.RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_ERASE);
    }
    else
    {
        FollowItemGrid();
    }
}

LRESULT RLinesBrowser::OnHorizontal(const MSG&)
{
    SetOrientation(false);
    return 0;
}

LRESULT RLinesBrowser::OnVertical(const MSG&)
{
    SetOrientation(true);
    return 0;
}

void RLinesBrowser::SetDisplayMode(std::uint16_t mode)
{
    if (mode == kGridNames)
    {
        // OnOK recognizes the names view by neither radio being checked, so both are cleared here.
        CheckDlgButton(kLinesThumbnailsRadioId, BST_UNCHECKED);
        CheckDlgButton(kLinesSingleRadioId, BST_UNCHECKED);
    }
    else
    {
        CheckRadioButton(kLinesThumbnailsRadioId, kLinesSingleRadioId,
                         mode == kGridSingleItem ? kLinesSingleRadioId : kLinesThumbnailsRadioId);
    }
    if (m_ItemGrid.GetDisplayMode() != mode)
    {
        const bool fNames = mode == kGridNames;
        // The names view makes room for the preview: a grid 400 wide with a preview of 150 shrinks
        // to 249. The other layouts get the full measured width back.
        m_ItemGrid.SetWindowPos(nullptr, 0, 0, fNames ? m_GridWidth - m_PreviewWidth - 1 : m_GridWidth, m_GridHeight,
                                SWP_NOMOVE | SWP_NOZORDER);
        m_ItemGrid.SetDisplayMode(mode);
        m_Preview.EnableWindow(fNames);
        m_Preview.ShowWindow(fNames ? SW_SHOW : SW_HIDE);
        if (fNames)
        {
            FollowItemGrid();
        }
        else
        {
            m_Preview.SetComponent(nullptr);
        }
    }
    m_ItemGrid.SetFocus();
}

LRESULT RLinesBrowser::OnThumbnails(const MSG&)
{
    SetDisplayMode(kGridThumbnails);
    return 0;
}

LRESULT RLinesBrowser::OnSingle(const MSG&)
{
    SetDisplayMode(kGridSingleItem);
    return 0;
}

LRESULT RLinesBrowser::OnLabelClick(const MSG& message)
{
    ClickRadioLabel(*this, kRadioLabels, LOWORD(message.wParam));
    return 0;
}

void RLinesBrowser::OnOK()
{
    const SearchResult* result = SelectedResult();
    if (result == nullptr)
    {
        EndDialog(IDCANCEL);
        return;
    }
    m_fVertical = !IsDlgButtonChecked(kLinesHorizontalRadioId);
    const RItemIdentity identity = ReadItemIdentity(*result);
    // Starting from a fresh record keeps values of an earlier confirmation or of the edited line
    // out of the new one.
    m_OwnRecord = RLineBrowserContextData();
    m_OwnRecord.m_Vertical = m_fVertical ? 1 : 0;
    m_OwnRecord.m_CollectionId = identity.collectionId;
    m_OwnRecord.m_ItemId = identity.itemId;
    const int code = GetSelectedTreeCode(Tree());
    // A negative code from the tree is stored as 0, as the cast alone would turn -1 into 65535.
    m_OwnRecord.m_Category = static_cast<std::uint16_t>(std::max(0, code));
    RememberConfirmedCategory(m_OwnRecord.m_Category, *result);
    // Confirmed in the names view, neither radio is on: the record keeps that
    // view, so the line reopens in it.
    m_OwnRecord.m_Option = IsDlgButtonChecked(kLinesSingleRadioId)       ? kGridSingleItem
                           : IsDlgButtonChecked(kLinesThumbnailsRadioId) ? kGridThumbnails
                                                                         : kGridNames;
    EndDialog(IDOK);
}

std::unique_ptr<RComponentDocument> RLinesBrowser::CreateComponent()
{
    // The selection is looked up again here, so the item searcher's results must still be those
    // that OnOK saw.
    const SearchResult* result = SelectedResult();
    if (result == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<RComponentDocument> component =
        result->CreateComponent(m_pInfo, 0, m_fVertical ? 1 : 0, {0, 0});
    if (component)
    {
        m_OwnRecord.WriteRecordTo(*component, RLineBrowserContextData::kRecordTag);
    }
    return component;
}
