/*
 * Carries out the steps that category browsers share, from binding the controls and opening the
 * collections to showing a category. A category change reaches Search, which asks the derived
 * SearchCategory for results, gives the same array to the grid and the optional name list, and
 * selects an item. m_pResults only points to that array, so the array must stay alive as long as
 * SelectedResult may be called.
 */
#include "collections/RCategoryBrowserDlg.h"

#include "collections/BrowserCategory.h"
#include "collections/BrowserSkin.h"
#include "collections/CategoryTree.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/controls/RGridCtrlBase.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CCmdUI.h"
#include "platform/shell/CWinApp.h"

#include <cassert>

BEGIN_MESSAGE_MAP(RCategoryBrowserDlg, RBitmapBackDlg)
ON_MESSAGE(WM_ERASEBKGND, &RCategoryBrowserDlg::OnBrowserEraseBkgnd)
ON_COMMAND(ID_HELP, &RCategoryBrowserDlg::OnHelp)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kBackgroundBitmap = 10004;
} // namespace

std::string LoadBrowserText(UINT id)
{
    // A missing string leaves the zeroed buffer and gives an empty text; a long one is cut to 255
    // characters.
    char text[256] = {};
    LoadString(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

RCategoryBrowserDlg::RCategoryBrowserDlg(const RCategoryBrowserIds& ids, IComponentInfo* info,
                                         RComponentDocument* edited, RBackdropGridCntrl& itemGrid,
                                         RBackdropGridCntrl* nameList)
    : RBitmapBackDlg(ids.templateId, kBackgroundBitmap), m_pInfo(info), m_pEdited(edited), m_Ids(ids),
      m_rItemGrid(itemGrid), m_pNameList(nameList)
{
    // DoDataExchange indexes m_Labels by the number of label ids.
    assert(ids.labelIds.size() <= kMaxLabels);
    // The window classes must be registered before the dialog is created from its template, or
    // Windows could not create the controls that use them.
    RegisterControlClasses();
    RGridCtrlBase::RegisterWindowClass();
}

RCategoryBrowserDlg::~RCategoryBrowserDlg()
{
    // Null when OnInitDialog never ran, so each close answers an open.
    if (m_pCollections != nullptr)
    {
        RCollectionManager::TheCollectionManager().CloseCollectionsOfType(m_Ids.collectionType);
    }
}

void RCategoryBrowserDlg::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, m_Ids.itemGridId, m_rItemGrid);
    if (m_pNameList != nullptr)
    {
        DDX_Control(exchange, m_Ids.nameListId, *m_pNameList);
    }
    DDX_Control(exchange, IDOK, m_OKButton);
    DDX_Control(exchange, IDCANCEL, m_CancelButton);
    for (std::size_t i = 0; i < m_Ids.labelIds.size(); ++i)
    {
        DDX_Control(exchange, m_Ids.labelIds[i], m_Labels[i]);
    }
}

BOOL RCategoryBrowserDlg::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    ApplyBrowserSkin(m_SkinFont, std::span(m_Labels, m_Ids.labelIds.size()), m_OKButton, m_CancelButton);
    // Opened once here and closed once by the destructor.
    m_pCollections = &RCollectionManager::TheCollectionManager().OpenCollectionsOfType(m_Ids.collectionType);
    return TRUE;
}

HWND RCategoryBrowserDlg::Tree() const
{
    return ::GetDlgItem(m_hWnd, m_Ids.treeId);
}

void RCategoryBrowserDlg::EnableEndButtons(BOOL fEnable)
{
    m_OKButton.EnableWindow(fEnable);
    m_CancelButton.EnableWindow(fEnable);
}

void RCategoryBrowserDlg::ShowCategories(const RArray<SearchResult>& categories, UINT rootString)
{
    // The edited component's category takes precedence; the remembered browser category is used
    // only when there is none.
    if (m_RememberedCategory == 0)
    {
        m_RememberedCategory = GetRememberedBrowserCategory();
    }
    ShowCategoryTree(Tree(), categories, LoadBrowserText(rootString), m_RememberedCategory,
                     [this](int code) { Search(code); });
}

void RCategoryBrowserDlg::Search(int code)
{
    if (code < 0)
    {
        return;
    }
    // Keeps the user from confirming an item of the old results during the search. Both ways out
    // below have to enable the buttons again.
    EnableEndButtons(FALSE);
    RArray<SearchResult>* results = SearchCategory(code);
    if (results == nullptr)
    {
        EnableEndButtons(TRUE);
        return;
    }
    m_pResults = results;
    m_rItemGrid.SetResults(m_pResults);
    if (m_pNameList != nullptr)
    {
        m_pNameList->SetResults(m_pResults);
    }
    // With a remembered item in category 312, showing 312 moves the focus to the grid, while
    // showing 400 leaves it where it is.
    if (m_RememberedItem != 0 && static_cast<std::uint32_t>(code) == m_RememberedCategory)
    {
        m_rItemGrid.SetFocus();
    }
    // Comes after SetResults, because the index refers to the new results.
    m_rItemGrid.SetCurSel(TakeRememberedIndex(m_pResults, m_RememberedItem, m_RememberedCategory, code));
    m_rItemGrid.RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    FollowItemGrid();
    EnableEndButtons(TRUE);
}

// Search calls this once both controls hold the same results, so one index means the same item in
// each.
void RCategoryBrowserDlg::FollowItemGrid()
{
    if (m_pNameList != nullptr)
    {
        m_pNameList->SetCurSel(m_rItemGrid.GetCurSel());
    }
}

// Null before the first search, without a selection or for an index past the end. The pointer
// leads into the result array and must not be kept across a search.
const SearchResult* RCategoryBrowserDlg::SelectedResult() const
{
    const int index = m_rItemGrid.GetCurSel();
    if (m_pResults == nullptr || index < 0 || index >= m_pResults->Count())
    {
        return nullptr;
    }
    return &(*m_pResults)[index];
}

LRESULT RCategoryBrowserDlg::OnCategoryChange(const MSG& message)
{
    const NMTREEVIEW& notice = *reinterpret_cast<const NMTREEVIEW*>(message.lParam);
    Search(GetTreeItemCode(Tree(), notice.itemNew.hItem));
    return 0;
}

LRESULT RCategoryBrowserDlg::OnItemDblClk(const MSG&)
{
    // OnOK is virtual, so a double click confirms through the derived browser's own handling.
    OnOK();
    return 0;
}

LRESULT RCategoryBrowserDlg::OnBrowserEraseBkgnd(const MSG& message)
{
    // The grid paints all of its area itself.
    PaintBackground(HDC(static_cast<std::uint32_t>(message.wParam)));
    // Nonzero tells Windows that the background is already erased.
    return 1;
}

LRESULT RCategoryBrowserDlg::OnHelp(const MSG&)
{
    if (CWinApp* application = AfxGetApp())
    {
        application->WinHelp(m_nIDHelp, HELP_CONTEXT);
    }
    return 0;
}
