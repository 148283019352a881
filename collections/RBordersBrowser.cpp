/*
 * Lets the user pick a border by category and then builds it. OnInitDialog measures the grid and
 * posts UM_DEFERRED_INIT, whose handler restores the edited border's record, makes the searchers
 * and fills the tree; from then on a chosen category reaches the grid through SearchCategory. OnOK
 * stores the choice in m_OwnRecord, and CreateComponent applies that record to the new border, so
 * it has to be called after OnOK.
 */
#include "collections/RBordersBrowser.h"

#include "collections/BrowserCategory.h"
#include "collections/CategoryTree.h"
#include "collections/ItemIdentity.h"
#include "collections/RadioLabel.h"
#include "framework/components/RComponentDocument.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"

BEGIN_MESSAGE_MAP(RBordersBrowser, RCategoryBrowserDlg)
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
ON_MESSAGE(UM_DEFERRED_INIT, &RBordersBrowser::OnDeferredInit)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kRootString = 7934;
constexpr UINT kMiniBorderTitleString = 7946;
// Help on browsing mini borders has a topic of its own.
constexpr UINT kMiniBorderHelpTopic = 1610;
constexpr int kHiddenControlId = 1007;
constexpr int kLabelIds[] = {1194, 1240, 1241, 1242, 1243};

// Each row holds a label, the radio button it stands for and the other button of the pair.
constexpr RRadioLabel kRadioLabels[] = {
    {1240, kBordersFirstOptionRadioId, kBordersSecondOptionRadioId},
    {1241, kBordersSecondOptionRadioId, kBordersFirstOptionRadioId},
    {1242, kBordersThumbnailsRadioId, kBordersSingleRadioId},
    {1243, kBordersSingleRadioId, kBordersThumbnailsRadioId},
};

constexpr RCategoryBrowserIds kIds{RBordersBrowser::kTemplateId, kBorderCollection, kBordersTreeId,
                                   kBordersItemGridId, 0, kLabelIds};
} // namespace

// The base dialog only binds a reference to m_ItemGrid here, because the member is constructed
// after the base. A base constructor that used the grid would touch an object that does not exist
// yet.
RBordersBrowser::RBordersBrowser(IComponentInfo* info, RComponentDocument* edited, bool fMiniBorder)
    : RCategoryBrowserDlg(kIds, info, edited, m_ItemGrid, nullptr), m_fMiniBorder(fMiniBorder),
      m_ItemGrid(info, kGridWholeCells)
{
    // The grid's thumbnails are made as the kind of border being chosen.
    m_ItemGrid.SetSubtype(fMiniBorder ? 1 : 0);
    if (fMiniBorder)
    {
        m_nIDHelp = kMiniBorderHelpTopic;
    }
}

void RBordersBrowser::DoDataExchange(CDataExchange* exchange)
{
    RCategoryBrowserDlg::DoDataExchange(exchange);
    DDX_Control(exchange, kBordersPreviewId, m_Preview);
}

BOOL RBordersBrowser::OnInitDialog()
{
    RCategoryBrowserDlg::OnInitDialog();
    if (CWnd* hidden = GetDlgItem(kHiddenControlId))
    {
        hidden->ShowWindow(SW_HIDE);
    }
    // Measured before the grid gets its display mode; SetDisplayMode puts the grid back to this
    // size whenever the mode changes.
    RECT rect{};
    m_ItemGrid.GetWindowRect(&rect);
    m_GridWidth = rect.right - rect.left;
    m_GridHeight = rect.bottom - rect.top;
    if (m_fMiniBorder)
    {
        SetWindowText(LoadBrowserText(kMiniBorderTitleString).c_str());
    }
    CheckRadioButton(kBordersFirstOptionRadioId, kBordersSecondOptionRadioId,
                     m_BorderOption != 0 ? kBordersSecondOptionRadioId : kBordersFirstOptionRadioId);
    CheckRadioButton(kBordersThumbnailsRadioId, kBordersSingleRadioId, kBordersThumbnailsRadioId);
    m_ItemGrid.SetDisplayMode(kGridThumbnails);
    // Posted rather than sent, so the record is read and the searches run after this method has
    // returned.
    PostMessage(UM_DEFERRED_INIT);
    // FALSE tells Windows not to set the default focus; SetDisplayMode gives it to the grid.
    return FALSE;
}

LRESULT RBordersBrowser::OnDeferredInit(const MSG&)
{
    EnableEndButtons(FALSE);
    // The grid already has this mode, so the call only checks the radio button and moves the
    // focus.
    SetDisplayMode(kGridThumbnails);
    if (m_pEdited != nullptr)
    {
        RBorderBrowserContextData record;
        try
        {
            // Read in full before anything is restored, so a record that cannot be read leaves the
            // defaults untouched.
            record.ReadRecordFrom(*m_pEdited, RBorderBrowserContextData::kRecordTag);
            // Any other stored mode, such as 2 for names only, falls back to thumbnails, since
            // this browser offers just these two.
            SetDisplayMode(record.m_Option == kGridSingleItem ? kGridSingleItem : kGridThumbnails);
            // Both values must be set before ShowCategories, which passes the category to the
            // tree; Search uses the two to find the item to select.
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
    // The searchers come before the tree is filled, because a category chosen there leads to
    // SearchCategory, which needs m_pItemSearcher.
    m_pCategorySearcher = std::make_unique<RCollectionSearcher<RSearchBorderCollectionCategories>>(Collections());
    m_pItemSearcher = std::make_unique<RCollectionSearcher<RBorderSearchCollection>>(Collections());
    ShowCategories(m_pCategorySearcher->Search(0), kRootString);
    EnableEndButtons(TRUE);
    if (Collections().Count() == 0)
    {
        EndDialog(IDCANCEL);
    }
    return 0;
}

RArray<SearchResult>* RBordersBrowser::SearchCategory(int code)
{
    // A tree notification can arrive before the deferred start has made the searcher. Null makes
    // Search keep the current results.
    if (!m_pItemSearcher)
    {
        return nullptr;
    }
    RBorderSearchCriteria criteria;
    // The main category is the code rounded down to a hundred: 312 gives 300 and 312. Code 0 gives
    // main category 0, which stands for any category.
    criteria.m_MainCategory = static_cast<std::uint16_t>(code - code % 100);
    criteria.m_Category = static_cast<std::uint16_t>(code);
    m_pItemSearcher->SetCriteria(criteria);
    return &m_pItemSearcher->Search(0);
}

// Keeps the browser's copy, which OnOK stores, in step with the grid's. The radio buttons are not
// touched, so a caller other than a click handler has to check them itself, as OnDeferredInit
// does.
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
    // An unchanged mode skips the layout but still moves the focus to the grid.
    if (m_ItemGrid.GetDisplayMode() != mode)
    {
        // SWP_NOMOVE makes the two zeros for the position count for nothing; only the size is
        // restored.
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
    // The low word of a command's wParam is the control id, here that of the clicked label.
    ClickRadioLabel(*this, kRadioLabels, LOWORD(message.wParam));
    return 0;
}

void RBordersBrowser::OnOK()
{
    const SearchResult* result = SelectedResult();
    // OK without a selection ends as Cancel, so IDOK implies that a border was chosen.
    if (result == nullptr)
    {
        EndDialog(IDCANCEL);
        return;
    }
    const RItemIdentity identity = ReadItemIdentity(*result);
    m_OwnRecord = RBorderBrowserContextData();
    m_OwnRecord.m_BorderOption = m_BorderOption != 0 ? 1 : 0;
    m_OwnRecord.m_CollectionId = identity.collectionId;
    m_OwnRecord.m_ItemId = identity.itemId;
    const int code = GetSelectedTreeCode(Tree());
    // A negative code is stored as 0, since -1 would become 65535 in the 16-bit field. On
    // reopening, category 0 makes ShowCategories fall back to the remembered browser category.
    m_OwnRecord.m_Category = static_cast<std::uint16_t>(std::max(0, code));
    RememberConfirmedCategory(m_OwnRecord.m_Category, *result);
    m_OwnRecord.m_Option = IsDlgButtonChecked(kBordersSingleRadioId) ? kGridSingleItem : kGridThumbnails;
    EndDialog(IDOK);
}

std::unique_ptr<RComponentDocument> RBordersBrowser::CreateComponent()
{
    const SearchResult* result = SelectedResult();
    if (result == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<RComponentDocument> component =
        result->CreateComponent(m_pInfo, 0, m_fMiniBorder ? 1 : 0, {0, 0});
    if (component)
    {
        // The option comes from m_OwnRecord, not from m_BorderOption, so the border and the record
        // written into it agree. Before OnOK the record still holds its defaults.
        ApplyBorderOption(*component, m_OwnRecord.m_BorderOption);
        m_OwnRecord.WriteRecordTo(*component, RBorderBrowserContextData::kRecordTag);
    }
    return component;
}
