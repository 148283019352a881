#include "collections/RBordersBrowser.h"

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

BEGIN_MESSAGE_MAP(RBordersBrowser, RBitmapBackDlg)
ON_CONTROL(BN_CLICKED, kBordersSingleRadioId, &RBordersBrowser::OnSingle)
ON_CONTROL(BN_CLICKED, kBordersThumbnailsRadioId, &RBordersBrowser::OnThumbnails)
ON_NOTIFY(TVN_SELCHANGED, kBordersTreeId, &RBordersBrowser::OnCategoryChange)
ON_CONTROL(BN_CLICKED, kBordersFirstOptionRadioId, &RBordersBrowser::OnFirstOption)
ON_CONTROL(BN_CLICKED, kBordersSecondOptionRadioId, &RBordersBrowser::OnSecondOption)
ON_CONTROL(LBN_DBLCLK, kBordersItemGridId, &RBordersBrowser::OnItemDblClk)
ON_CONTROL(STN_CLICKED, 1240, &RBordersBrowser::OnLabelClick)
ON_CONTROL(STN_CLICKED, 1241, &RBordersBrowser::OnLabelClick)
ON_CONTROL(STN_CLICKED, 1242, &RBordersBrowser::OnLabelClick)
ON_CONTROL(STN_CLICKED, 1243, &RBordersBrowser::OnLabelClick)
ON_MESSAGE(WM_ERASEBKGND, &RBordersBrowser::OnBrowserEraseBkgnd)
ON_MESSAGE(UM_DEFERRED_INIT, &RBordersBrowser::OnDeferredInit)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kBackgroundBitmap = 10004;
constexpr UINT kRootString = 7934;
constexpr UINT kMiniBorderTitleString = 7946;
constexpr int kHiddenControlId = 1007;
constexpr int kLabelIds[] = {1194, 1240, 1241, 1242, 1243};

constexpr RRadioLabel kRadioLabels[] = {
    {1240, kBordersFirstOptionRadioId, kBordersSecondOptionRadioId},
    {1241, kBordersSecondOptionRadioId, kBordersFirstOptionRadioId},
    {1242, kBordersThumbnailsRadioId, kBordersSingleRadioId},
    {1243, kBordersSingleRadioId, kBordersThumbnailsRadioId},
};

std::string LoadText(UINT id)
{
    char text[256] = {};
    LoadString(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}
} // namespace

RBordersBrowser::RBordersBrowser(IComponentInfo* info, RComponentDocument* edited, bool fMiniBorder)
    : RBitmapBackDlg(kTemplateId, kBackgroundBitmap), m_pInfo(info), m_pEdited(edited), m_fMiniBorder(fMiniBorder),
      m_ItemGrid(info, kGridWholeCells)
{
    RegisterControlClasses();
    RGridCtrlBase::RegisterWindowClass();
    // The grid's thumbnails are made as the kind of border being chosen.
    m_ItemGrid.SetSubtype(fMiniBorder ? 1 : 0);
}

RBordersBrowser::~RBordersBrowser()
{
    m_pItemSearcher.reset();
    m_pCategorySearcher.reset();
    if (m_pCollections != nullptr)
    {
        RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kBorderCollection);
    }
}

void RBordersBrowser::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kBordersItemGridId, m_ItemGrid);
    DDX_Control(exchange, kBordersPreviewId, m_Preview);
    DDX_Control(exchange, IDOK, m_OKButton);
    DDX_Control(exchange, IDCANCEL, m_CancelButton);
    for (int i = 0; i < 5; ++i)
    {
        DDX_Control(exchange, kLabelIds[i], m_Labels[i]);
    }
}

HWND RBordersBrowser::Tree() const
{
    return ::GetDlgItem(m_hWnd, kBordersTreeId);
}

BOOL RBordersBrowser::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    ApplyBrowserSkin(m_SkinFont, m_Labels, m_OKButton, m_CancelButton);
    if (CWnd* hidden = GetDlgItem(kHiddenControlId))
    {
        hidden->ShowWindow(SW_HIDE);
    }
    RECT rect{};
    m_ItemGrid.GetWindowRect(&rect);
    m_GridWidth = rect.right - rect.left;
    m_GridHeight = rect.bottom - rect.top;
    m_pCollections = &RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kBorderCollection);
    if (m_fMiniBorder)
    {
        SetWindowText(LoadText(kMiniBorderTitleString).c_str());
    }
    CheckRadioButton(kBordersFirstOptionRadioId, kBordersSecondOptionRadioId,
                     m_BorderOption != 0 ? kBordersSecondOptionRadioId : kBordersFirstOptionRadioId);
    CheckRadioButton(kBordersThumbnailsRadioId, kBordersSingleRadioId, kBordersThumbnailsRadioId);
    m_ItemGrid.SetDisplayMode(kGridThumbnails);
    PostMessage(UM_DEFERRED_INIT);
    return FALSE;
}

void RBordersBrowser::EnableEndButtons(BOOL fEnable)
{
    m_OKButton.EnableWindow(fEnable);
    m_CancelButton.EnableWindow(fEnable);
}

LRESULT RBordersBrowser::OnDeferredInit(const MSG&)
{
    EnableEndButtons(FALSE);
    SetDisplayMode(kGridThumbnails);
    if (m_pEdited != nullptr)
    {
        RBorderBrowserContextData record;
        try
        {
            record.ReadRecordFrom(*m_pEdited, RBorderBrowserContextData::kRecordTag);
            SetDisplayMode(record.m_Option == kGridSingleItem ? kGridSingleItem : kGridThumbnails);
            m_RememberedItem = record.m_ItemId;
            m_RememberedCategory = record.m_Category;
            const std::uint8_t option = record.m_BorderOption == 1 ? 1 : 0;
            CheckRadioButton(kBordersFirstOptionRadioId, kBordersSecondOptionRadioId,
                             option != 0 ? kBordersSecondOptionRadioId : kBordersFirstOptionRadioId);
            SetBorderOption(option);
        }
        catch (...)
        {
            // Another browser's record, or a broken one: open as for a new border.
        }
    }
    m_pCategorySearcher = std::make_unique<RCollectionSearcher<RSearchBorderCollectionCategories>>(*m_pCollections);
    m_pItemSearcher = std::make_unique<RCollectionSearcher<RBorderSearchCollection>>(*m_pCollections);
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

LRESULT RBordersBrowser::OnCategoryChange(const MSG& message)
{
    const NMTREEVIEW& notice = *reinterpret_cast<const NMTREEVIEW*>(message.lParam);
    Search(GetTreeItemCode(Tree(), notice.itemNew.hItem));
    return 0;
}

void RBordersBrowser::Search(int code)
{
    if (!m_pItemSearcher || code < 0)
    {
        return;
    }
    EnableEndButtons(FALSE);
    RBorderSearchCriteria criteria;
    criteria.m_MainCategory = static_cast<std::uint16_t>(code - code % 100);
    criteria.m_Category = static_cast<std::uint16_t>(code);
    m_pItemSearcher->SetCriteria(criteria);
    m_pResults = &m_pItemSearcher->Search(0);
    m_ItemGrid.SetResults(m_pResults);
    if (m_RememberedItem != 0 && static_cast<std::uint32_t>(code) == m_RememberedCategory)
    {
        m_ItemGrid.SetFocus();
    }
    m_ItemGrid.SetCurSel(TakeRememberedIndex(m_pResults, m_RememberedItem, m_RememberedCategory, code));
    m_ItemGrid.RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EnableEndButtons(TRUE);
}

LRESULT RBordersBrowser::OnItemDblClk(const MSG&)
{
    OnOK();
    return 0;
}

void RBordersBrowser::SetBorderOption(std::uint8_t option)
{
    m_BorderOption = option;
    m_ItemGrid.SetBorderOption(option);
}

LRESULT RBordersBrowser::OnFirstOption(const MSG&)
{
    SetBorderOption(0);
    return 0;
}

LRESULT RBordersBrowser::OnSecondOption(const MSG&)
{
    SetBorderOption(1);
    return 0;
}

void RBordersBrowser::SetDisplayMode(std::uint16_t mode)
{
    CheckRadioButton(kBordersThumbnailsRadioId, kBordersSingleRadioId,
                     mode == kGridSingleItem ? kBordersSingleRadioId : kBordersThumbnailsRadioId);
    if (m_ItemGrid.GetDisplayMode() != mode)
    {
        m_ItemGrid.SetWindowPos(nullptr, 0, 0, m_GridWidth, m_GridHeight, SWP_NOMOVE | SWP_NOZORDER);
        m_Preview.EnableWindow(FALSE);
        m_Preview.ShowWindow(SW_HIDE);
        m_ItemGrid.SetDisplayMode(mode);
    }
    m_ItemGrid.SetFocus();
}

LRESULT RBordersBrowser::OnThumbnails(const MSG&)
{
    SetDisplayMode(kGridThumbnails);
    return 0;
}

LRESULT RBordersBrowser::OnSingle(const MSG&)
{
    SetDisplayMode(kGridSingleItem);
    return 0;
}

LRESULT RBordersBrowser::OnLabelClick(const MSG& message)
{
    ClickRadioLabel(*this, kRadioLabels, LOWORD(message.wParam));
    return 0;
}

LRESULT RBordersBrowser::OnBrowserEraseBkgnd(const MSG& message)
{
    PaintBackground(HDC(static_cast<std::uint32_t>(message.wParam)));
    return 1;
}

void RBordersBrowser::OnOK()
{
    const int index = m_ItemGrid.GetCurSel();
    if (m_pResults == nullptr || index < 0 || index >= m_pResults->Count())
    {
        EndDialog(IDCANCEL);
        return;
    }
    const SearchResult& result = (*m_pResults)[index];
    const RItemIdentity identity = ReadItemIdentity(result);
    m_OwnRecord = RBorderBrowserContextData();
    m_OwnRecord.m_BorderOption = m_BorderOption != 0 ? 1 : 0;
    m_OwnRecord.m_CollectionId = identity.collectionId;
    m_OwnRecord.m_ItemId = identity.itemId;
    const int code = GetSelectedTreeCode(Tree());
    m_OwnRecord.m_Category = static_cast<std::uint16_t>(std::max(0, code));
    RememberConfirmedCategory(m_OwnRecord.m_Category, result);
    m_OwnRecord.m_Option = IsDlgButtonChecked(kBordersSingleRadioId) ? kGridSingleItem : kGridThumbnails;
    EndDialog(IDOK);
}

std::unique_ptr<RComponentDocument> RBordersBrowser::CreateComponent()
{
    const int index = m_ItemGrid.GetCurSel();
    if (m_pResults == nullptr || index < 0 || index >= m_pResults->Count())
    {
        return nullptr;
    }
    std::unique_ptr<RComponentDocument> component =
        (*m_pResults)[index].CreateComponent(m_pInfo, 0, m_fMiniBorder ? 1 : 0, {0, 0});
    if (component)
    {
        ApplyBorderOption(*component, m_OwnRecord.m_BorderOption);
        m_OwnRecord.WriteRecordTo(*component, RBorderBrowserContextData::kRecordTag);
    }
    return component;
}
