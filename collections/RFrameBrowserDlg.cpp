/*
 * Lets the user pick a photo frame by category and builds the component for it. Opening restores
 * the display mode, category and item from the edited component's record, then makes the searchers
 * and fills the tree, whose selection drives SearchCategory. The item grid and the names list show
 * the same results, and each copies its selected row to the other. After OK, CreateComponent
 * builds the frame from the selected row and writes the record that a later edit reads back. The
 * display mode is a global that outlives the dialog.
 */
#include "collections/RFrameBrowserDlg.h"

#include "collections/BrowserCategory.h"
#include "collections/CategoryTree.h"
#include "collections/ItemIdentity.h"
#include "collections/RFramesBrowserContextData.h"
#include "framework/components/RComponentDocument.h"
#include "platform/controls/Controls.h"

BEGIN_MESSAGE_MAP(RFrameBrowserDlg, RCategoryBrowserDlg)
ON_CONTROL(LBN_SELCHANGE, kFrameNameListId, &RFrameBrowserDlg::OnNameSelChange)
ON_CONTROL(LBN_SELCHANGE, kFrameItemGridId, &RFrameBrowserDlg::OnItemSelChange)
ON_NOTIFY(TVN_SELCHANGED, kFrameTreeId, &RFrameBrowserDlg::OnCategoryChange)
ON_CONTROL(LBN_DBLCLK, kFrameItemGridId, &RFrameBrowserDlg::OnItemDblClk)
ON_CONTROL(BN_CLICKED, kFrameThumbnailsRadioId, &RFrameBrowserDlg::OnThumbnails)
ON_CONTROL(BN_CLICKED, kFrameSingleRadioId, &RFrameBrowserDlg::OnSingle)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kRootString = 13200;

constexpr RCategoryBrowserIds kIds{RFrameBrowserDlg::kTemplateId, kFrameCollection, kFrameTreeId, kFrameItemGridId,
                                   kFrameNameListId, {}};

std::uint32_t gFrameDisplayMode = 0;
} // namespace

std::uint32_t RFrameBrowserDlg::GetFrameDisplayMode()
{
    return gFrameDisplayMode;
}

void RFrameBrowserDlg::SetFrameDisplayMode(std::uint32_t mode)
{
    gFrameDisplayMode = mode;
}

RFrameBrowserDlg::RFrameBrowserDlg(IComponentInfo* info, RComponentDocument* edited)
    : RCategoryBrowserDlg(kIds, info, edited, m_ItemGrid, &m_NameList), m_ItemGrid(info, kGridWholeCells),
      m_NameList(info, 0)
{
}

BOOL RFrameBrowserDlg::OnInitDialog()
{
    // The base goes first because it opens the collections and prepares the skin font used below.
    RCategoryBrowserDlg::OnInitDialog();
    if (m_SkinFont.GetSafeHandle())
    {
        for (int id : {1194, kFrameThumbnailsRadioId, kFrameSingleRadioId})
        {
            ::SendMessage(::GetDlgItem(m_hWnd, id), WM_SETFONT, static_cast<WPARAM>(HFONT(m_SkinFont).id),
                          TRUE);
        }
    }
    // Taken before the first SetDisplayMode, which overwrites the global; OnCancel puts this value
    // back.
    m_DisplayModeAtOpen = gFrameDisplayMode;
    if (Collections().Count() == 0)
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (m_pEdited == nullptr)
    {
        gFrameDisplayMode = 0;
    }
    m_NameList.SetDisplayMode(kGridNames);
    SetDisplayMode(gFrameDisplayMode == 0 ? kGridThumbnails : kGridSingleItem);
    bool fRecord = false;
    if (m_pEdited != nullptr)
    {
        RFramesBrowserContextData record;
        try
        {
            record.ReadRecordFrom(*m_pEdited, RFramesBrowserContextData::kRecordTag);
            // A larger option is ignored, and the mode set above stays.
            if (record.m_Option <= kGridSingleItem)
            {
                SetDisplayMode(static_cast<std::uint16_t>(record.m_Option));
            }
            m_RememberedItem = record.m_ItemId;
            m_RememberedCategory = record.m_Category;
            // Set last, so a record that fails to read never leads to an item being selected
            // below.
            fRecord = true;
        }
        catch (...)
        {
            // Another browser's record, or a broken one: open as for a new frame.
        }
        // Outside the try block, so the fill color carries over to the new frame even when the
        // record could not be read.
        m_FillColor = m_pEdited->GetFrameFillColor();
    }
    try
    {
        m_pCategorySearcher = std::make_unique<RCollectionSearcher<RSearchFrameCollectionCategories>>(Collections());
        // Must exist before ShowCategories, which searches the remembered category: until then
        // SearchCategory answers null.
        m_pItemSearcher = std::make_unique<RCollectionSearcher<RFrameSearchCollection>>(Collections());
        // Copied first because ShowCategories runs base code that can change the member.
        const std::uint32_t rememberedItem = m_RememberedItem;
        ShowCategories(m_pCategorySearcher->Search(0), kRootString);
        int index = 0;
        if (fRecord && FindSearchResult(m_pResults, rememberedItem, &index) != m_pResults->End())
        {
            m_NameList.SetCurSel(index);
            m_ItemGrid.SetCurSel(index);
        }
    }
    catch (...)
    {
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

RArray<SearchResult>* RFrameBrowserDlg::SearchCategory(int code)
{
    if (!m_pItemSearcher)
    {
        return nullptr;
    }
    RFrameCategorySearchCriteria criteria;
    // The hundreds give the category and the full code the subcategory: 1203 searches category
    // 1200, subcategory 1203, while 1200 gives 1200 for both.
    criteria.m_Category = static_cast<std::uint16_t>(code - code % 100);
    criteria.m_Subcategory = static_cast<std::uint16_t>(code);
    m_pItemSearcher->SetCriteria(criteria);
    // The array belongs to the searcher, and its next search empties and refills it, so rows and
    // pointers from an earlier category do not carry over.
    return &m_pItemSearcher->Search(0);
}

LRESULT RFrameBrowserDlg::OnItemSelChange(const MSG&)
{
    // A row number means the same item in both controls because they show one result array.
    m_NameList.SetCurSel(m_ItemGrid.GetCurSel());
    return 0;
}

LRESULT RFrameBrowserDlg::OnNameSelChange(const MSG&)
{
    m_ItemGrid.SetCurSel(m_NameList.GetCurSel());
    return 0;
}

void RFrameBrowserDlg::SetDisplayMode(std::uint16_t mode)
{
    CheckRadioButton(kFrameThumbnailsRadioId, kFrameSingleRadioId,
                     mode == kGridSingleItem ? kFrameSingleRadioId : kFrameThumbnailsRadioId);
    m_ItemGrid.SetDisplayMode(mode);
    // Kept globally so that CreateComponent can store it in the record after the dialog has
    // closed.
    gFrameDisplayMode = mode;
}

LRESULT RFrameBrowserDlg::OnThumbnails(const MSG&)
{
    SetDisplayMode(kGridThumbnails);
    return 0;
}

LRESULT RFrameBrowserDlg::OnSingle(const MSG&)
{
    SetDisplayMode(kGridSingleItem);
    return 0;
}

void RFrameBrowserDlg::OnOK()
{
    // OK without a selected item counts as Cancel, since there would be nothing to build a frame
    // from.
    if (m_ItemGrid.GetCurSel() < 0)
    {
        EndDialog(IDCANCEL);
        return;
    }
    // Read while the tree window still exists, for CreateComponent to use later. A negative code
    // becomes 0, where the cast alone would turn -1 into 4294967295.
    m_RememberedCategory = static_cast<std::uint32_t>(std::max(0, GetSelectedTreeCode(Tree())));
    EndDialog(IDOK);
}

void RFrameBrowserDlg::OnCancel()
{
    gFrameDisplayMode = m_DisplayModeAtOpen;
    EndDialog(IDCANCEL);
}

std::unique_ptr<RComponentDocument> RFrameBrowserDlg::CreateComponent()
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
    try
    {
        // Type and fill color come first, so the frame keeps them if reading the item's identity
        // throws.
        component->SetComponentType(RMBCString("Photo Frame"));
        component->SetFrameFillColor(m_FillColor);
        const SearchResult& result = (*m_pResults)[m_ItemGrid.GetCurSel()];
        const RItemIdentity identity = ReadItemIdentity(result);
        RFramesBrowserContextData record;
        record.m_CollectionId = identity.collectionId;
        record.m_ItemId = identity.itemId;
        record.m_Category = static_cast<std::uint16_t>(m_RememberedCategory);
        record.m_Option = gFrameDisplayMode;
        // Comes before the write, so the category is remembered even if storing the record fails.
        RememberConfirmedCategory(m_RememberedCategory, result);
        record.WriteRecordTo(*component, RFramesBrowserContextData::kRecordTag);
    }
    catch (...)
    {
        // The frame is placed without the settings that failed.
    }
    return component;
}
