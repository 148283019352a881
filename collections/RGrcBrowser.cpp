/*
 * Runs the graphics browser dialog, whose category and keyword pages fill one grid with search
 * results and whose import page fills another with image files. The constructor restores what the
 * edited graphic's record holds, OnInitDialog prepares the controls, and a posted message then
 * lets OnDeferredInit open the first page through SelectTab. m_Mode (0 category, 1 keyword, 2
 * import) tells the other methods which page and grid count. OnOK keeps the choice and fills
 * m_OwnRecord from the controls; CreateComponent, called afterwards, builds the graphic and
 * attaches that record.
 */
#include "collections/RGrcBrowser.h"

#include "collections/BrowserCategory.h"
#include "collections/BrowserSkin.h"
#include "collections/ItemIdentity.h"
#include "collections/RGrcCategoryTab.h"
#include "collections/RGrcImportTab.h"
#include "collections/RGrcKeywordTab.h"
#include "framework/application/RCursor.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/controls/RGridCtrlBase.h"
#include "framework/text/Cp1252.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CWinApp.h"

#include <cstdlib>
#include <filesystem>

// Both grids share the selection and double-click handlers, and m_Mode tells them apart. The
// labels' double-clicks go to the click handler too, because the second of two quick clicks
// arrives as STN_DBLCLK and would otherwise be lost.
BEGIN_MESSAGE_MAP(RGrcBrowser, RBitmapBackDlg)
ON_CONTROL(BN_CLICKED, kGrcThumbnailsRadioId, &RGrcBrowser::OnViewThumbnails)
ON_CONTROL(BN_CLICKED, kGrcSingleRadioId, &RGrcBrowser::OnViewSingle)
ON_NOTIFY(TCN_SELCHANGE, kGrcTabControlId, &RGrcBrowser::OnTabChange)
ON_CONTROL(LBN_SELCHANGE, kGrcItemGridId, &RGrcBrowser::OnSelectionChange)
ON_CONTROL(LBN_DBLCLK, kGrcItemGridId, &RGrcBrowser::OnGridDblClk)
ON_CONTROL(LBN_SELCHANGE, kGrcImportGridId, &RGrcBrowser::OnSelectionChange)
ON_CONTROL(LBN_DBLCLK, kGrcImportGridId, &RGrcBrowser::OnGridDblClk)
ON_MESSAGE(UM_IMPORT_FILES, &RGrcBrowser::OnImportFiles)
ON_MESSAGE(UM_IMPORT_SELCHANGE, &RGrcBrowser::OnImportSelChange)
ON_MESSAGE(WM_ERASEBKGND, &RGrcBrowser::OnBrowserEraseBkgnd)
ON_MESSAGE(UM_PAGE_BUTTON_FOCUS, &RGrcBrowser::OnButtonFocus)
ON_CONTROL(STN_CLICKED, kGrcThumbnailsLabelId, &RGrcBrowser::OnViewLabelClick)
ON_CONTROL(STN_DBLCLK, kGrcThumbnailsLabelId, &RGrcBrowser::OnViewLabelClick)
ON_CONTROL(STN_CLICKED, kGrcSingleLabelId, &RGrcBrowser::OnViewLabelClick)
ON_CONTROL(STN_DBLCLK, kGrcSingleLabelId, &RGrcBrowser::OnViewLabelClick)
ON_MESSAGE(UM_DEFERRED_INIT, &RGrcBrowser::OnDeferredInit)
END_MESSAGE_MAP()

namespace
{
constexpr UINT kSearchTabString = 13220;
constexpr UINT kImportTabString = 13224;
constexpr UINT kKeywordTabString = 13221;
constexpr UINT kAllTypesString = 13265;
constexpr UINT kBackgroundBitmap = 10004;
const RMBCString kSortOrderValue("GrcSortOrder");
// The main category of this code is never remembered.
constexpr int kUnrememberedMainCategory = 28000;

// The tab positions and the page switch's numbers.
constexpr int kSearchTab = 0;
// Under the type lock this position holds the keyword tab; TabPosition and TabPage translate
// between the two.
constexpr int kImportTab = 1;
constexpr int kKeywordTab = 2;

// Lives as long as the program, so a new browser opens in the view last used. 0 is thumbnails and
// 1 a single item; higher values have no radio button.
std::uint32_t gGraphicsViewMode = 0;
// A position in the sort combo box, 1 being the newest first; a stored preference replaces it in
// the constructor.
std::uint32_t gGraphicsSortOrder = 1;

std::string LoadText(UINT id)
{
    // Zeroed, so a string that cannot be loaded comes back empty; longer text is cut to 255 bytes.
    char text[256] = {};
    LoadString(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

std::string TrimRight(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    {
        text.pop_back();
    }
    return text;
}

// The user's pictures, else the home folder.
std::string DefaultImportPath()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == 0)
    {
        return "/";
    }
    // With an error code passed in, a folder that is missing or cannot be examined counts as no
    // folder instead of throwing.
    std::error_code error;
    const std::filesystem::path pictures = std::filesystem::path(home) / "Pictures";
    return std::filesystem::is_directory(pictures, error) ? pictures.string() + "/" : std::string(home) + "/";
}
} // namespace

std::uint32_t RGrcBrowser::GetGraphicsViewMode()
{
    return gGraphicsViewMode;
}

std::uint32_t RGrcBrowser::GetGraphicsSortOrder()
{
    return gGraphicsSortOrder;
}

// graphicType is a type code, not a combo box position; FillTypeCombo converts it later.
// editedGraphic may be null, and the pointer is kept without ownership.
RGrcBrowser::RGrcBrowser(IComponentInfo* info, RComponentDocument* editedGraphic, int graphicType,
                         std::uint8_t typeLock, int startMode)
    : RBitmapBackDlg(kGrcBrowserTemplate, kBackgroundBitmap),
      m_CollectionManager(RCollectionManager::TheCollectionManager()), m_pCollections(nullptr),
      m_RequestedTypeCode(static_cast<std::uint32_t>(graphicType)), m_InitialTypeCode(m_RequestedTypeCode),
      m_TypeLock(typeLock), m_pEditedComponent(editedGraphic), m_StartMode(startMode),
      m_ItemGrid(info, kGridWholeCells), m_ImportGrid(info, kGridWholeCells), m_pInfo(info)
{
    RegisterControlClasses();
    RGridCtrlBase::RegisterWindowClass();
    // An empty list stands in until the collections are open, so that m_pCollections is never
    // null.
    static RArray<RChunkStorage*> noCollections;
    m_pCollections = &noCollections;
    std::uint32_t sortOrder = 0;
    if (RCorvaneUserPreferences().GetLongValue(kSortOrderValue, sortOrder))
    {
        gGraphicsSortOrder = sortOrder;
    }
    if (m_pEditedComponent != nullptr)
    {
        // Handed to m_pReadRecord after ReadFrom has succeeded, so a record read halfway is
        // discarded and null means that there is no usable record.
        auto record = std::make_unique<RGraphicBrowserContextData>();
        try
        {
            record->ReadFrom(*m_pEditedComponent);
            m_pReadRecord = std::move(record);
        }
        catch (...)
        {
            // Another browser's record, or none: open as for a new graphic.
        }
    }
    if (m_pReadRecord != nullptr && m_pReadRecord->m_Page == kGrcImportPage)
    {
        // The import page opens on the edited picture's file.
        std::unique_ptr<RInterface> object = m_pEditedComponent->GetInterface(kImageInterfaceId);
        if (auto* image = dynamic_cast<RImageInterface*>(object.get()))
        {
            // OnInitDialog looks for another path only while this one is empty, so the edited
            // picture's file takes precedence.
            m_ImportPath = image->GetFilePath().c_str();
        }
    }
    // Just the page objects are made here. SelectTab creates and destroys their windows as the
    // tabs change, which is why m_hWnd is tested before a page is used.
    m_pCategoryPage = std::make_unique<RGrcCategoryTab>(this);
    m_pImportPage = std::make_unique<RGrcImportTab>(kGrcImportPageTemplate, this);
    m_pKeywordPage = std::make_unique<RGrcKeywordTab>(this);
}

// Saves the sort order however the dialog ended. The pages go before the collections are closed,
// because their searches read from them.
RGrcBrowser::~RGrcBrowser()
{
    RCorvaneUserPreferences().SetLongValue(kSortOrderValue, gGraphicsSortOrder);
    m_pReadRecord.reset();
    m_pCategoryPage.reset();
    m_pImportPage.reset();
    m_pKeywordPage.reset();
    CloseGraphicCollections();
}

void RGrcBrowser::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kGrcSortComboId, m_SortCombo);
    DDX_Control(exchange, kGrcItemGridId, m_ItemGrid);
    DDX_Control(exchange, kGrcImportGridId, m_ImportGrid);
    DDX_Control(exchange, kGrcPreviewId, m_Preview);
    DDX_Control(exchange, kGrcTabControlId, m_TabControl);
    DDX_Control(exchange, IDOK, m_OKButton);
    DDX_Control(exchange, IDCANCEL, m_CancelButton);
    DDX_Control(exchange, kGrcViewLabelId, m_Labels[0]);
    DDX_Control(exchange, kGrcThumbnailsLabelId, m_Labels[1]);
    DDX_Control(exchange, kGrcSingleLabelId, m_Labels[2]);
    // The radio group is exchanged as an index: 0 for thumbnails, 1 for a single item, -1 for
    // neither.
    DDX_Radio(exchange, kGrcThumbnailsRadioId, m_ViewRadio);
}

BOOL RGrcBrowser::OnInitDialog()
{
    // Set before the base class call, whose data exchange passes it on to the radio buttons. The
    // names view has no button and becomes -1.
    m_ViewRadio = gGraphicsViewMode <= 1 ? static_cast<int>(gGraphicsViewMode) : -1;
    RBitmapBackDlg::OnInitDialog();
    RWaitCursor wait;
    ApplyBrowserSkin(m_SkinFont, m_Labels, m_OKButton, m_CancelButton);
    // The template's sizes are kept because the names view narrows the grids by the preview's
    // width and ShowGridsIn must restore them afterwards.
    RECT rect{};
    m_Preview.GetWindowRect(&rect);
    m_PreviewWidth = rect.right - rect.left;
    m_ItemGrid.GetWindowRect(&rect);
    m_GridWidth = rect.right - rect.left;
    m_GridHeight = rect.bottom - rect.top;

    // In order of preference: the edited picture's file, the path remembered in the profile, the
    // default folder.
    if (m_ImportPath.empty())
    {
        if (CWinApp* app = AfxGetApp())
        {
            m_ImportPath = static_cast<const char*>(app->GetProfileString("Preferences", "ImagePath", ""));
        }
        if (m_ImportPath.empty())
        {
            m_ImportPath = DefaultImportPath();
        }
    }

    std::string search = LoadText(kSearchTabString);
    TCITEM tab;
    tab.mask = TCIF_TEXT;
    tab.pszText = search.data();
    m_TabControl.SendMessage(TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&tab));
    if (m_TypeLock == 0)
    {
        // Inserted past the end, it lands second.
        std::string import = LoadText(kImportTabString);
        tab.pszText = import.data();
        m_TabControl.SendMessage(TCM_INSERTITEM, 2, reinterpret_cast<LPARAM>(&tab));
    }
    // The keyword page's tab comes last, so that the other tabs keep their places.
    std::string keywords = LoadText(kKeywordTabString);
    tab.pszText = keywords.data();
    // Position 2 when the import tab exists, 1 under the type lock.
    m_TabControl.SendMessage(TCM_INSERTITEM, TabPosition(kKeywordTab), reinterpret_cast<LPARAM>(&tab));

    // The order of these entries is fixed by stored data: preferences and records keep the
    // position, 0 for the name and 1 for the newest first.
    m_SortCombo.SendMessage(CB_RESETCONTENT);
    for (const char* order : {"Name", "Newest first"})
    {
        m_SortCombo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(order));
    }
    m_Preview.EnableWindow(FALSE);
    m_Preview.ShowWindow(SW_HIDE);
    // SelectTab shows the import grid again when its page opens.
    for (int id : {kGrcTypeComboId, kGrcEditButtonId, kGrcSortComboId, kGrcImportGridId})
    {
        if (CWnd* control = GetDlgItem(id))
        {
            control->ShowWindow(SW_HIDE);
        }
    }
    // Posted instead of called, so that opening the collections and the first page waits until
    // this handler has returned.
    PostMessage(UM_DEFERRED_INIT);
    return TRUE;
}

void RGrcBrowser::SetViewMode(std::uint16_t mode)
{
    gGraphicsViewMode = mode;
    m_ItemGrid.SetDisplayMode(mode);
    m_ImportGrid.SetDisplayMode(mode);
}

void RGrcBrowser::ResizeGrids(int width, int height) const
{
    m_ItemGrid.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    m_ImportGrid.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

RBackdropGridCntrl& RGrcBrowser::ActiveGrid()
{
    return m_Mode == 2 ? static_cast<RBackdropGridCntrl&>(m_ImportGrid) : m_ItemGrid;
}

LRESULT RGrcBrowser::OnDeferredInit(const MSG&)
{
    RWaitCursor wait;
    DisableControls();
    // With a readable record its page decides. Without one, start mode 2 or an edited graphic
    // leads to the import page. The type lock turns either case into the search tab, as the import
    // page is not offered then.
    const bool fImport =
        m_TypeLock == 0 && (m_pReadRecord != nullptr ? m_pReadRecord->m_Page == kGrcImportPage
                                                     : m_StartMode == 2 || m_pEditedComponent != nullptr);
    const bool fKeyword = m_pReadRecord != nullptr && m_pReadRecord->m_Page == kGrcKeywordPage;
    // Zero means that no page could be opened, so there is nothing to show and the browser closes.
    if (!SelectTab(fKeyword ? kKeywordTab : fImport ? kImportTab : kSearchTab))
    {
        EndDialog(IDCANCEL);
        return 0;
    }
    if (m_pReadRecord == nullptr)
    {
        m_ItemGrid.SetDisplayMode(static_cast<std::uint16_t>(gGraphicsViewMode));
        m_ImportGrid.SetDisplayMode(static_cast<std::uint16_t>(gGraphicsViewMode));
    }
    else
    {
        // The record's option is 1 for a single item and 2 for names with the preview beside them;
        // other values fall back to thumbnails.
        switch (m_pReadRecord->m_Option)
        {
        case 1:
            SetViewMode(kGridSingleItem);
            break;
        case 2:
            gGraphicsViewMode = kGridNames;
            // The grids give up the preview's width: a grid 600 wide next to a preview 200 wide
            // shrinks to 400.
            ResizeGrids(m_GridWidth - m_PreviewWidth, m_GridHeight);
            m_ItemGrid.SetDisplayMode(kGridNames);
            m_ImportGrid.SetDisplayMode(kGridNames);
            m_Preview.EnableWindow(TRUE);
            m_Preview.ShowWindow(SW_SHOW);
            break;
        default:
            SetViewMode(kGridThumbnails);
            break;
        }
        // The record holds a combo box position, not a type code. The caller's code is dropped so
        // that a later FillTypeCombo does not look it up and overwrite this position.
        m_GraphicType = static_cast<int>(m_pReadRecord->m_GraphicType);
        m_InitialTypeCode.reset();
    }
    m_SortCombo.SendMessage(CB_SETCURSEL, gGraphicsSortOrder);
    ActiveGrid().RedrawWindow();
    m_Preview.RedrawWindow();
    // The record may have changed the view since OnInitDialog, so the radio index is worked out
    // again and sent to the buttons.
    m_ViewRadio = gGraphicsViewMode <= 1 ? static_cast<int>(gGraphicsViewMode) : -1;
    UpdateData(FALSE);
    return 0;
}

// Returns 0 when the collections are open, 1 when the browser cannot go on, and 2 when the import
// page is all that is left. Collections already open give 0 at once, so SelectTab can call this at
// every switch to a search page.
int RGrcBrowser::OpenGraphicCollections()
{
    if (m_fCollectionsOpen)
    {
        return 0;
    }
    std::uint32_t status = kCollectionsOpened;
    RArray<RChunkStorage*>& collections =
        m_CollectionManager.OpenCollectionsOfType(kGraphicCollection, &status);
    if (collections.Count() == 0 || status != kCollectionsOpened)
    {
        // Closed here because m_fCollectionsOpen is still false, and CloseGraphicCollections would
        // therefore do nothing.
        m_CollectionManager.CloseCollectionsOfType(kGraphicCollection);
        // Installed but unreadable collections leave the import page to
        // offer; with the type lock there is none.
        return m_TypeLock == 0 && status == kNoCollectionsOpened ? 2 : 1;
    }
    m_pCollections = &collections;
    m_fCollectionsOpen = true;
    m_TypeList.clear();
    RCollectionSearcher<RSearchCollectionGraphicTypes> types(collections);
    RArray<SearchResult>& entries = types.Search(0);
    for (int i = 0; i < entries.Count(); ++i)
    {
        // Converted into strings of the browser's own, as the searcher ends with this function
        // while the list serves every later FillTypeCombo.
        m_TypeList.push_back({RMBCString::FromCp1252(entries[i].name), entries[i].id});
    }
    return 0;
}

// Puts the empty list back in place of the closed one, so that m_pCollections does not lead to
// collections already given up. A second call does nothing.
void RGrcBrowser::CloseGraphicCollections()
{
    if (m_fCollectionsOpen)
    {
        m_CollectionManager.CloseCollectionsOfType(kGraphicCollection);
        static RArray<RChunkStorage*> noCollections;
        m_pCollections = &noCollections;
        m_fCollectionsOpen = false;
    }
}

// Returns 0 when no page can be shown, which callers answer by closing the dialog. 1 also covers a
// refused switch, after which the former tab is selected again. The order matters: remember the
// selection, open the collections, take down the old page, then create the new one.
int RGrcBrowser::SelectTab(int tab)
{
    // Takes the focus out of the old page before its window is destroyed.
    m_TabControl.SetFocus();
    RECT area{};
    m_TabControl.GetWindowRect(&area);
    // With FALSE the message turns the control's window rectangle into its display area. The
    // corner of that area, made relative to this dialog, is where the page goes.
    m_TabControl.SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    POINT corner{area.left, area.top};
    ScreenToClient(&corner);

    const bool fImportShown = m_Mode == 2 && m_pImportPage->m_hWnd;
    // Has to happen while the category page and its results are still there to be read.
    if (m_Mode == 0 && m_pCategoryPage->m_hWnd)
    {
        RememberCategorySelection();
    }
    if (tab != kImportTab)
    {
        const int opened = OpenGraphicCollections();
        if (opened != 0 && fImportShown)
        {
            // The search side cannot be offered: the import page stays.
            m_TabControl.SendMessage(TCM_SETCURSEL, TabPosition(kImportTab));
            return 1;
        }
        if (opened == 1)
        {
            return 0;
        }
        if (opened == 2)
        {
            // From here on the call runs as if the import tab had been asked for.
            tab = kImportTab;
        }
    }
    if (m_pCategoryPage->m_hWnd)
    {
        // A running search keeps its page, and the collections it reads.
        if (m_pCategoryPage->IsSearching())
        {
            m_TabControl.SendMessage(TCM_SETCURSEL, TabPosition(kSearchTab));
            return 1;
        }
        m_pCategoryPage->Close();
        m_pCategoryPage->DestroyWindow();
    }
    if (m_pKeywordPage->m_hWnd)
    {
        if (m_pKeywordPage->IsSearching())
        {
            m_TabControl.SendMessage(TCM_SETCURSEL, TabPosition(kKeywordTab));
            return 1;
        }
        m_pKeywordPage->Close();
        m_pKeywordPage->DestroyWindow();
    }
    if (m_pImportPage->m_hWnd)
    {
        m_pImportPage->DestroyWindow();
        if (CWinApp* app = AfxGetApp())
        {
            // Read after the page is gone, so a folder stored while it was open is the one its
            // next opening starts from.
            const std::string remembered =
                static_cast<const char*>(app->GetProfileString("Preferences", "ImagePath", ""));
            if (!remembered.empty())
            {
                m_ImportPath = remembered;
            }
        }
    }
    if (tab == kImportTab)
    {
        // Neither search page has a window by now, so no search is running when the collections
        // close. The grid's results refer to those collections and are taken away with them.
        CloseGraphicCollections();
        SetResults(nullptr);
        if (!m_pImportPage->Create(kGrcImportPageTemplate, this))
        {
            return 0;
        }
        m_Mode = 2;
        m_SortCombo.EnableWindow(FALSE);
        m_pImportPage->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // The page receives the address of m_ImportPath, not a copy, so the member must still
        // exist when the posted message is handled.
        m_pImportPage->PostMessage(UM_DEFERRED_INIT, 0, reinterpret_cast<LPARAM>(&m_ImportPath));
        m_pImportPage->Invalidate();
        m_pImportPage->ShowWindow(SW_SHOW);
        m_TabControl.SendMessage(TCM_SETCURSEL, TabPosition(kImportTab));
        m_ImportGrid.ShowWindow(SW_SHOW);
        m_ItemGrid.ShowWindow(SW_HIDE);
        return 1;
    }
    CDialog* page = m_pCategoryPage.get();
    if (tab == kKeywordTab)
    {
        if (!m_pKeywordPage->Create(kGrcKeywordPageTemplate, this))
        {
            return 0;
        }
        page = m_pKeywordPage.get();
        m_Mode = 1;
        GetDlgItem(kGrcEditButtonId)->EnableWindow(FALSE);
    }
    else
    {
        if (!m_pCategoryPage->Create(kGrcCategoryPageTemplate, this))
        {
            return 0;
        }
        m_Mode = 0;
        m_SortCombo.EnableWindow(TRUE);
    }
    page->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Posted, so the page starts its work after it has been placed and shown.
    page->PostMessage(UM_DEFERRED_INIT);
    page->Invalidate();
    page->ShowWindow(SW_SHOW);
    // The tab may come from a record or the start mode instead of a click, so the control has to
    // be told.
    m_TabControl.SendMessage(TCM_SETCURSEL, TabPosition(tab));
    m_ItemGrid.ShowWindow(SW_SHOW);
    m_ImportGrid.ShowWindow(SW_HIDE);
    return 1;
}

int RGrcBrowser::TabPosition(int page) const
{
    // Under the type lock there is no import tab.
    return page == kKeywordTab && m_TypeLock != 0 ? kImportTab : page;
}

// The reverse of TabPosition: under the type lock position 1 means page 2. Both must change
// together if a tab is added.
int RGrcBrowser::TabPage(int position) const
{
    return position == kImportTab && m_TypeLock != 0 ? kKeywordTab : position;
}

bool RGrcBrowser::IsSearching() const
{
    return (m_pCategoryPage->m_hWnd && m_pCategoryPage->IsSearching()) ||
           (m_pKeywordPage->m_hWnd && m_pKeywordPage->IsSearching());
}

BOOL RGrcBrowser::PreTranslateMessage(MSG* message)
{
    // While the keyword page is up its answer is final, and the browser's own translation is not
    // called from here.
    if (m_Mode == 1 && m_pKeywordPage->m_hWnd)
    {
        return m_pKeywordPage->PreTranslateMessage(message);
    }
    return RBitmapBackDlg::PreTranslateMessage(message);
}

void RGrcBrowser::RememberCategorySelection()
{
    const int index = m_ItemGrid.GetCurSel();
    // A grid index is of use only with the result list it belongs to; without a selection or a
    // list, what was remembered before stays.
    if (!m_pCategoryPage->m_hWnd || index < 0 || m_pResults == nullptr || index >= m_pResults->Count())
    {
        return;
    }
    // A negative code is stored as 0, the value that search criteria take as any category.
    m_RememberedCategory = static_cast<std::uint16_t>(std::max(0, m_pCategoryPage->GetSelectedCode()));
    m_RememberedItem = ReadItemIdentity((*m_pResults)[index]).itemId;
}

// Browser and grid must hold the same list, because the grid's indexes are applied to m_pResults.
// The list is borrowed, and null leaves both without results.
void RGrcBrowser::SetResults(RArray<SearchResult>* results)
{
    m_pResults = results;
    m_ItemGrid.SetResults(results);
}

void RGrcBrowser::DisableControls()
{
    // OK, Cancel and the tabs stay live during a search: they stop it or are
    // refused while it runs.
    if (m_Mode == 0)
    {
        m_ItemGrid.EnableWindow(FALSE);
    }
    // Drawing stays off until EnableControls runs. Both act on the active grid, so m_Mode should
    // be the same at the two calls.
    ActiveGrid().SetRedraw(FALSE);
}

void RGrcBrowser::EnableControls()
{
    m_ItemGrid.EnableWindow(TRUE);
    ActiveGrid().SetRedraw(TRUE);
}

void RGrcBrowser::FillTypeCombo(HWND combo)
{
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    const std::string all = LoadText(kAllTypesString);
    // The entry for all types carries -1 as its data, which sets it apart from entries holding a
    // type code.
    const LRESULT first = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(all.c_str()));
    ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(first), static_cast<LPARAM>(-1));
    for (const RTypeDropdownListObject& type : m_TypeList)
    {
        // Several collections can name the same type. Names that differ just in trailing blanks or
        // in case become one entry, and the first one's code is kept.
        const std::string name = TrimRight(type.name.c_str());
        if (::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(name.c_str())) != CB_ERR)
        {
            continue;
        }
        // The position comes from the combo box itself, since a sorted one need not add at the
        // end.
        const LRESULT position =
            ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(position), static_cast<LPARAM>(type.code));
    }
    if (m_InitialTypeCode)
    {
        // The caller names a type by its code (0: every type): the entry
        // holding it.
        m_GraphicType = 0;
        const LRESULT count = ::SendMessage(combo, CB_GETCOUNT, 0, 0);
        // Starts at 1 to pass over the entry for all types. A code of 0, or one that is not in the
        // list, leaves position 0 selected.
        for (LRESULT i = 1; *m_InitialTypeCode != 0 && i < count; ++i)
        {
            if (static_cast<std::uint32_t>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
                *m_InitialTypeCode)
            {
                m_GraphicType = static_cast<int>(i);
                break;
            }
        }
        // Used up by the first filling; later ones select the position in m_GraphicType as it
        // stands.
        m_InitialTypeCode.reset();
    }
    // A position from a record can lie past the end when fewer types are listed now; the selection
    // then falls back to all types.
    if (::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(m_GraphicType), 0) == CB_ERR)
    {
        m_GraphicType = 0;
        ::SendMessage(combo, CB_SETCURSEL, 0, 0);
    }
}

// Adds the category names of the open collections to m_CategoryNames. For a repeated id the last
// name wins, while the returned count includes the repeats.
int RGrcBrowser::BuildCategoryNameMap()
{
    RCollectionSearcher<RSearchGraphicCollectionCategories> categories(GetCollections());
    RArray<SearchResult>& entries = categories.Search(0);
    for (int i = 0; i < entries.Count(); ++i)
    {
        m_CategoryNames[static_cast<int>(entries[i].id)] = RMBCString::FromCp1252(entries[i].name);
    }
    return entries.Count();
}

void RGrcBrowser::UpdateSelection()
{
    if (m_Mode == 2)
    {
        // The preview belongs to the names view, so in the other views no component is built for
        // it here.
        if (m_ImportGrid.GetDisplayMode() == kGridNames)
        {
            m_Preview.SetComponent(m_ImportGrid.GetCurSel() >= 0 ? m_ImportGrid.CreateSelectedComponent()
                                                                 : nullptr);
        }
        return;
    }
    CWnd* edit = GetDlgItem(kGrcEditButtonId);
    const int index = m_ItemGrid.GetCurSel();
    std::unique_ptr<RComponentDocument> component;
    if (m_pResults != nullptr && index >= 0 && index < m_pResults->Count())
    {
        try
        {
            component = m_ItemGrid.CreateComponent(index, 1);
        }
        catch (YException)
        {
            // A damaged item shows no preview.
        }
    }
    // No selection and a damaged item both end here, with editing switched off. In the names view
    // the null component then goes to the preview as well.
    if (!component)
    {
        edit->EnableWindow(FALSE);
    }
    else
    {
        edit->EnableWindow(component->GetInterface(kEditImageInterfaceId) != nullptr);
    }
    // Comes last because the component is moved into the preview and can no longer be asked for
    // its interfaces.
    if (m_ItemGrid.GetDisplayMode() == kGridNames)
    {
        m_Preview.SetComponent(std::move(component));
    }
}

LRESULT RGrcBrowser::OnSelectionChange(const MSG&)
{
    UpdateSelection();
    return 0;
}

LRESULT RGrcBrowser::OnImportFiles(const MSG& message)
{
    // The page's list as it is now: a list posted by a page that has gone
    // since is not read.
    if (m_Mode != 2 || !m_pImportPage->m_hWnd)
    {
        return 0;
    }
    m_ImportGrid.SetFiles(&m_pImportPage->GetFileList());
    // wParam carries the index of the file to select.
    m_ImportGrid.SetCurSel(static_cast<int>(message.wParam));
    m_ImportGrid.Invalidate();
    if (CWnd* edit = GetDlgItem(kGrcEditButtonId))
    {
        edit->EnableWindow(m_ImportGrid.GetCurSel() >= 0);
    }
    UpdateSelection();
    return 0;
}

LRESULT RGrcBrowser::OnImportSelChange(const MSG&)
{
    UpdateSelection();
    return 0;
}

LRESULT RGrcBrowser::OnViewThumbnails(const MSG&)
{
    gGraphicsViewMode = IsDlgButtonChecked(kGrcThumbnailsRadioId) ? 0 : 1;
    ShowGridsIn(kGridThumbnails);
    return 0;
}

LRESULT RGrcBrowser::OnViewSingle(const MSG&)
{
    gGraphicsViewMode = IsDlgButtonChecked(kGrcSingleRadioId) ? 1 : 0;
    ShowGridsIn(kGridSingleItem);
    return 0;
}

// Leaves the names view: the grids get their full size back and the preview is hidden and emptied.
// Unlike SetViewMode it leaves gGraphicsViewMode alone, so callers set that themselves.
void RGrcBrowser::ShowGridsIn(std::uint16_t displayMode)
{
    ResizeGrids(m_GridWidth, m_GridHeight);
    m_Preview.EnableWindow(FALSE);
    m_Preview.ShowWindow(SW_HIDE);
    m_Preview.SetComponent(nullptr);
    for (RBackdropGridCntrl* grid :
         {static_cast<RBackdropGridCntrl*>(&m_ItemGrid), static_cast<RBackdropGridCntrl*>(&m_ImportGrid)})
    {
        if (grid->GetDisplayMode() != displayMode)
            grid->SetDisplayMode(displayMode);
    }
    ActiveGrid().SetFocus();
}

LRESULT RGrcBrowser::OnViewLabelClick(const MSG& message)
{
    const bool fThumbnails = LOWORD(message.wParam) == kGrcThumbnailsLabelId;
    const int radio = fThumbnails ? kGrcThumbnailsRadioId : kGrcSingleRadioId;
    if (IsDlgButtonChecked(radio))
    {
        return 0;
    }
    // This moves the mark without sending BN_CLICKED, so the button's handler has to be called
    // directly.
    CheckRadioButton(kGrcThumbnailsRadioId, kGrcSingleRadioId, radio);
    return fThumbnails ? OnViewThumbnails(message) : OnViewSingle(message);
}

// The control has already moved to the new tab when this arrives, which is why SelectTab selects
// the former one again when it refuses.
LRESULT RGrcBrowser::OnTabChange(const MSG&)
{
    if (!SelectTab(TabPage(static_cast<int>(m_TabControl.SendMessage(TCM_GETCURSEL)))))
    {
        EndDialog(IDCANCEL);
    }
    return 0;
}

LRESULT RGrcBrowser::OnGridDblClk(const MSG&)
{
    // During a search the list is unfinished, so a double-click is ignored instead of closing the
    // browser on it.
    if (!IsSearching())
    {
        OnOK();
    }
    return 0;
}

LRESULT RGrcBrowser::OnBrowserEraseBkgnd(const MSG& message)
{
    // The grid paints all of its area itself.
    PaintBackground(HDC(static_cast<std::uint32_t>(message.wParam)));
    // Nonzero reports the background as erased, so no default erasing follows.
    return 1;
}

// Keeps the default button in step with the focus, so that Enter presses the expected one. Zero
// changes nothing, and an id other than OK counts as Cancel.
LRESULT RGrcBrowser::OnButtonFocus(const MSG& message)
{
    if (message.wParam == IDOK)
    {
        SetDefID(IDOK);
    }
    else if (message.wParam != 0)
    {
        SetDefID(IDCANCEL);
    }
    return 0;
}

// Reads the pages and controls, so OnOK calls it before ending the browser's own dialog. The index
// refers to m_pResults and must have been checked; for an import it is not used.
void RGrcBrowser::FillContextData(int index)
{
    // Starts from default values, so fields that the current page does not fill hold nothing from
    // an earlier choice.
    m_OwnRecord = RGraphicBrowserContextData();
    if (m_Mode == 2)
    {
        m_OwnRecord.m_Page = kGrcImportPage;
        FillViewAndOrder();
        return;
    }
    const SearchResult& result = (*m_pResults)[index];
    const RItemIdentity identity = ReadItemIdentity(result);
    m_OwnRecord.m_CollectionId = identity.collectionId;
    m_OwnRecord.m_ItemId = identity.itemId;
    // Stays -1 on the keyword page, which has no main category, so the item itself is consulted
    // below.
    int mainCategory = -1;
    if (m_Mode == 1)
    {
        m_OwnRecord.m_Page = kGrcKeywordPage;
        m_OwnRecord.m_KeywordField = static_cast<std::uint32_t>(std::max(0, m_pKeywordPage->GetKeywordField()));
        m_OwnRecord.m_KeywordText = RMBCString(m_pKeywordPage->GetKeywordText().GetString());
        m_OwnRecord.m_NameText = RMBCString(m_pKeywordPage->GetNameText().GetString());
        m_OwnRecord.m_Theme = m_pKeywordPage->GetTheme();
    }
    else
    {
        m_OwnRecord.m_Page = kGrcCategoryPage;
        const int code = m_pCategoryPage->GetSelectedCode();
        m_OwnRecord.m_Category = static_cast<std::uint16_t>(std::max(0, code));
        mainCategory = m_pCategoryPage->GetSelectedMainCategory();
    }
    if (mainCategory >= 0)
    {
        if (mainCategory != kUnrememberedMainCategory)
        {
            SetRememberedBrowserCategory(static_cast<std::uint32_t>(mainCategory));
        }
    }
    else
    {
        // The root: the item's own first category tells the main category.
        const std::uint32_t v = ReadItemId(*result.collection, result.dataPosition + 4);
        // A zero word tells nothing about the category, so the one remembered earlier stays.
        if (v != 0)
        {
            const std::uint32_t c = v >> 16;
            SetRememberedBrowserCategory(c - c % 1000);
        }
    }
    FillViewAndOrder();
}

void RGrcBrowser::FillViewAndOrder()
{
    m_OwnRecord.m_GraphicType = static_cast<std::uint32_t>(m_GraphicType);
    // With neither button checked the view is the names view, stored as 2, which OnDeferredInit
    // turns back into that view.
    m_OwnRecord.m_Option = IsDlgButtonChecked(kGrcSingleRadioId)       ? 1
                           : IsDlgButtonChecked(kGrcThumbnailsRadioId) ? 0
                                                                       : 2;
    // Without a selection in the combo box the order in force is kept and recorded.
    const LRESULT sortOrder = m_SortCombo.SendMessage(CB_GETCURSEL);
    if (sortOrder != CB_ERR)
    {
        gGraphicsSortOrder = static_cast<std::uint32_t>(sortOrder);
    }
    m_OwnRecord.m_SortOrder = static_cast<std::uint8_t>(gGraphicsSortOrder);
}

// Closes the pages, then records the choice and ends the dialog with IDOK. Without a valid
// selection it ends with IDCANCEL, so a caller that gets IDOK can count on a choice having been
// kept.
void RGrcBrowser::OnOK()
{
    if (m_Mode == 1 && m_pKeywordPage->m_hWnd)
    {
        if (::GetFocus() == m_TabControl.m_hWnd)
        {
            m_pKeywordPage->GetDlgItem(kGrcKeywordSearchButtonId)->SetFocus();
        }
        // The keyword page can refuse, and the browser then stays open.
        if (!m_pKeywordPage->CanClose())
        {
            return;
        }
    }
    m_pCategoryPage->StopSearch();
    for (CDialog* page : {static_cast<CDialog*>(m_pCategoryPage.get()), static_cast<CDialog*>(m_pKeywordPage.get())})
    {
        if (page->m_hWnd)
        {
            page->EndDialog(IDOK);
        }
    }
    if (m_pImportPage->m_hWnd)
    {
        m_pImportPage->EndDialog(IDOK);
    }
    if (m_Mode == 2)
    {
        const int file = m_ImportGrid.GetCurSel();
        if (file < 0 || file >= m_ImportGrid.GetFileCount())
        {
            EndDialog(IDCANCEL);
            return;
        }
        FillContextData(file);
        // Just the index is kept, so CreateComponent depends on the import grid still having its
        // file list.
        m_ChosenFile = file;
        EndDialog(IDOK);
        return;
    }
    const int index = m_ItemGrid.GetCurSel();
    if (m_pResults == nullptr || index < 0 || index >= m_pResults->Count())
    {
        EndDialog(IDCANCEL);
        return;
    }
    FillContextData(index);
    // Kept apart from the grid and m_pResults, so later changes to either do not matter. It still
    // refers to its collection, which the destructor closes.
    m_ChosenResult = (*m_pResults)[index];
    EndDialog(IDOK);
}

void RGrcBrowser::OnCancel()
{
    // During a search the first Cancel merely stops it; the browser closes on a Cancel that finds
    // no search running.
    if (IsSearching())
    {
        m_pCategoryPage->StopSearch();
        m_pKeywordPage->StopSearch();
        return;
    }
    for (CDialog* page : {static_cast<CDialog*>(m_pCategoryPage.get()), static_cast<CDialog*>(m_pKeywordPage.get())})
    {
        if (page->m_hWnd)
        {
            page->EndDialog(IDCANCEL);
        }
    }
    if (m_pImportPage->m_hWnd)
    {
        m_pImportPage->EndDialog(IDCANCEL);
    }
    EndDialog(IDCANCEL);
}

// Meant for use after the dialog has ended with IDOK and while the browser still exists, since its
// destructor closes the collections a result is read from. Gives null when no search result was
// chosen.
std::unique_ptr<RComponentDocument> RGrcBrowser::CreateComponent()
{
    std::unique_ptr<RComponentDocument> component;
    if (m_Mode == 2)
    {
        component = m_ImportGrid.CreateComponent(m_ChosenFile, 0);
    }
    else if (m_ChosenResult)
    {
        component = m_ChosenResult->CreateComponent(m_pInfo, 0, 0, {0, 0});
    }
    if (component)
    {
        // Travels with the new graphic, so that the constructor finds it when that graphic is
        // edited again.
        m_OwnRecord.WriteTo(*component);
    }
    return component;
}
