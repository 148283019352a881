#include "collections/RLinesBrowser.h"

#include "collections/BrowserCategory.h"
#include "collections/BrowserSkin.h"
#include "collections/CategoryTree.h"
#include "collections/ItemIdentity.h"
#include "collections/RadioLabel.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/components/RComponentDocument.h"
#include "framework/controls/RGridCtrlBase.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/resources/Resources.h"

BEGIN_MESSAGE_MAP(RLinesBrowser, RBitmapBackDlg)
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
ON_MESSAGE(WM_ERASEBKGND, &RLinesBrowser::OnBrowserEraseBkgnd)
ON_MESSAGE(UM_DEFERRED_INIT, &RLinesBrowser::OnDeferredInit)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kBackgroundBitmap = 10004;
constexpr UINT kRootString = 13200;
constexpr int kLabelIds[] = {1194, 1244, 1245, 1246, 1247};

constexpr RRadioLabel kRadioLabels[] = {
    {1244, kLinesHorizontalRadioId, kLinesVerticalRadioId},
    {1245, kLinesVerticalRadioId, kLinesHorizontalRadioId},
    {1246, kLinesThumbnailsRadioId, kLinesSingleRadioId},
    {1247, kLinesSingleRadioId, kLinesThumbnailsRadioId},
};

std::string LoadText(UINT id)
{
    char text[256] = {};
    LoadString(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}
} // namespace

RLinesBrowser::RLinesBrowser(IComponentInfo* info, RComponentDocument* edited, bool fVertical)
    : RBitmapBackDlg(kTemplateId, kBackgroundBitmap), m_pInfo(info), m_pEdited(edited), m_fVertical(fVertical),
      m_ItemGrid(info, kGridWholeCells), m_NameList(info, 0)
{
    RegisterControlClasses();
    RGridCtrlBase::RegisterWindowClass();
}

RLinesBrowser::~RLinesBrowser()
{
    m_pItemSearcher.reset();
    m_pCategorySearcher.reset();
    if (m_pCollections != nullptr)
    {
        RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kLineCollection);
    }
}

void RLinesBrowser::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kLinesItemGridId, m_ItemGrid);
    DDX_Control(exchange, kLinesNameListId, m_NameList);
    DDX_Control(exchange, kLinesPreviewId, m_Preview);
    DDX_Control(exchange, IDOK, m_OKButton);
    DDX_Control(exchange, IDCANCEL, m_CancelButton);
    for (int i = 0; i < 5; ++i)
    {
        DDX_Control(exchange, kLabelIds[i], m_Labels[i]);
    }
}

HWND RLinesBrowser::Tree() const
{
    return ::GetDlgItem(m_hWnd, kLinesTreeId);
}

BOOL RLinesBrowser::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    ApplyBrowserSkin(m_SkinFont, m_Labels, m_OKButton, m_CancelButton);
    RECT rect{};
    m_Preview.GetWindowRect(&rect);
    m_PreviewWidth = rect.right - rect.left;
    m_ItemGrid.GetWindowRect(&rect);
    m_GridWidth = rect.right - rect.left;
    m_GridHeight = rect.bottom - rect.top;
    m_NameList.SetDisplayMode(kGridNames);
    m_pCollections = &RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kLineCollection);
    CheckRadioButton(kLinesHorizontalRadioId, kLinesVerticalRadioId,
                     m_fVertical ? kLinesVerticalRadioId : kLinesHorizontalRadioId);
    SetOrientation(m_fVertical);
    CheckRadioButton(kLinesThumbnailsRadioId, kLinesSingleRadioId, kLinesThumbnailsRadioId);
    m_ItemGrid.SetDisplayMode(kGridThumbnails);
    m_Preview.EnableWindow(FALSE);
    m_Preview.ShowWindow(SW_HIDE);
    PostMessage(UM_DEFERRED_INIT);
    return FALSE;
}

void RLinesBrowser::EnableEndButtons(BOOL fEnable)
{
    m_OKButton.EnableWindow(fEnable);
    m_CancelButton.EnableWindow(fEnable);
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
            SetDisplayMode(static_cast<std::uint16_t>(record.m_Option <= kGridNames ? record.m_Option : 0));
            m_RememberedItem = record.m_ItemId;
            m_RememberedCategory = record.m_Category;
        }
        catch (...)
        {
            // Another browser's record, or a broken one: open as for a new line.
        }
    }
    m_pCategorySearcher = std::make_unique<RCollectionSearcher<RSearchLineCollectionCategories>>(*m_pCollections);
    m_pItemSearcher = std::make_unique<RCollectionSearcher<RLineSearchCollection>>(*m_pCollections);
    if (m_RememberedCategory == 0)
    {
        m_RememberedCategory = GetRememberedBrowserCategory();
    }
    ShowCategoryTree(Tree(), m_pCategorySearcher->Search(0), LoadText(kRootString), m_RememberedCategory,
                     [this](int code) { Search(code); });
    EnableEndButtons(TRUE);
    if (m_pCollections->Count() == 0)
    {
        EndDialog(IDCANCEL);
    }
    return 0;
}

LRESULT RLinesBrowser::OnCategoryChange(const MSG& message)
{
    const NMTREEVIEW& notice = *reinterpret_cast<const NMTREEVIEW*>(message.lParam);
    Search(GetTreeItemCode(Tree(), notice.itemNew.hItem));
    return 0;
}

void RLinesBrowser::Search(int code)
{
    if (!m_pItemSearcher || code < 0)
    {
        return;
    }
    EnableEndButtons(FALSE);
    RLineSearchCriteria criteria;
    criteria.m_Category = static_cast<std::uint16_t>(code - code % 100);
    criteria.m_Subcategory = static_cast<std::uint16_t>(code);
    m_pItemSearcher->SetCriteria(criteria);
    m_pResults = &m_pItemSearcher->Search(0);
    m_ItemGrid.SetResults(m_pResults);
    m_NameList.SetResults(m_pResults);
    if (m_RememberedItem != 0 && static_cast<std::uint32_t>(code) == m_RememberedCategory)
    {
        m_ItemGrid.SetFocus();
    }
    m_ItemGrid.SetCurSel(TakeRememberedIndex(m_pResults, m_RememberedItem, m_RememberedCategory, code));
    m_ItemGrid.RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    FollowItemGrid();
    EnableEndButtons(TRUE);
}

void RLinesBrowser::FollowItemGrid()
{
    const int index = m_ItemGrid.GetCurSel();
    m_NameList.SetCurSel(index);
    if (m_ItemGrid.GetDisplayMode() == kGridNames && index >= 0 && m_pResults != nullptr &&
        index < m_pResults->Count())
    {
        m_Preview.SetComponent((*m_pResults)[index].CreateComponent(m_pInfo, 0, m_fVertical ? 1 : 0, {0, 0}));
    }
}

LRESULT RLinesBrowser::OnItemSelChange(const MSG&)
{
    FollowItemGrid();
    return 0;
}

LRESULT RLinesBrowser::OnNameSelChange(const MSG&)
{
    m_ItemGrid.SetCurSel(m_NameList.GetCurSel());
    FollowItemGrid();
    return 0;
}

LRESULT RLinesBrowser::OnItemDblClk(const MSG&)
{
    OnOK();
    return 0;
}

void RLinesBrowser::SetOrientation(bool fVertical)
{
    m_fVertical = fVertical;
    m_ItemGrid.SetSubtype(fVertical ? 1 : 0);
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

LRESULT RLinesBrowser::OnBrowserEraseBkgnd(const MSG& message)
{
    PaintBackground(HDC(static_cast<std::uint32_t>(message.wParam)));
    return 1;
}

void RLinesBrowser::OnOK()
{
    const int index = m_ItemGrid.GetCurSel();
    if (m_pResults == nullptr || index < 0 || index >= m_pResults->Count())
    {
        EndDialog(IDCANCEL);
        return;
    }
    m_fVertical = !IsDlgButtonChecked(kLinesHorizontalRadioId);
    const SearchResult& result = (*m_pResults)[index];
    const RItemIdentity identity = ReadItemIdentity(result);
    m_OwnRecord = RLineBrowserContextData();
    m_OwnRecord.m_Vertical = m_fVertical ? 1 : 0;
    m_OwnRecord.m_CollectionId = identity.collectionId;
    m_OwnRecord.m_ItemId = identity.itemId;
    const int code = GetSelectedTreeCode(Tree());
    m_OwnRecord.m_Category = static_cast<std::uint16_t>(std::max(0, code));
    RememberConfirmedCategory(m_OwnRecord.m_Category, result);
    // Confirmed in the names view, neither radio is on: the record keeps that
    // view, so the line reopens in it.
    m_OwnRecord.m_Option = IsDlgButtonChecked(kLinesSingleRadioId)       ? kGridSingleItem
                           : IsDlgButtonChecked(kLinesThumbnailsRadioId) ? kGridThumbnails
                                                                         : kGridNames;
    EndDialog(IDOK);
}

std::unique_ptr<RComponentDocument> RLinesBrowser::CreateComponent()
{
    const int index = m_ItemGrid.GetCurSel();
    if (m_pResults == nullptr || index < 0 || index >= m_pResults->Count())
    {
        return nullptr;
    }
    std::unique_ptr<RComponentDocument> component =
        (*m_pResults)[index].CreateComponent(m_pInfo, 0, m_fVertical ? 1 : 0, {0, 0});
    if (component)
    {
        m_OwnRecord.WriteRecordTo(*component, RLineBrowserContextData::kRecordTag);
    }
    return component;
}
