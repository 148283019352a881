// The graphics browser: the modal dialog in which the user picks a clip-art
// graphic for a new component or for replacing an edited one. Its search tab
// shows the category page; results grow in a thumbnail grid while a search
// runs; OK turns the chosen item into a component that carries the
// browser's state, so editing it later reopens the browser where it was.
#pragma once

#include "collections/BrowserMessages.h"
#include "collections/RBackdropGridCntrl.h"
#include "collections/RGraphicBrowserContextData.h"
#include "collections/RImportGridCtrl.h"
#include "collections/RSingleGraphicPreview.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RGrcCategoryTab;
class RGrcImportTab;
class RGrcKeywordTab;

inline constexpr UINT kGrcBrowserTemplate = 13104;

// Control ids of the browser's template.
inline constexpr int kGrcTabControlId = 1000;
inline constexpr int kGrcItemGridId = 1006;
inline constexpr int kGrcImportGridId = 1007;
inline constexpr int kGrcPreviewId = 1008;
inline constexpr int kGrcEditButtonId = 1010;
inline constexpr int kGrcViewLabelId = 1194;
inline constexpr int kGrcThumbnailsRadioId = 1214;
inline constexpr int kGrcSingleRadioId = 1215;
inline constexpr int kGrcThumbnailsLabelId = 1236;
inline constexpr int kGrcSingleLabelId = 1237;
inline constexpr int kGrcSortComboId = 3004;

// The open collections' graphic types, as the type combo box lists them.
struct RTypeDropdownListObject
{
    RMBCString name;
    std::uint32_t code = 0;
};

class RGrcBrowser : public RBitmapBackDlg
{
public:
    // Start modes: 0 the search tab, 2 the import tab.
    // graphicType is a type code: the type combo starts on the entry of
    // that code. A type lock disables the type filter.
    RGrcBrowser(IComponentInfo* info, RComponentDocument* editedGraphic, int graphicType,
                std::uint8_t typeLock, int startMode);
    // Writes the sort order back, also after Cancel, and closes the
    // graphic collections.
    ~RGrcBrowser() override;

    // After OK: the chosen item as a new component carrying the browser's
    // record; null when nothing was chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    // --- For the pages.
    void SetResults(RArray<SearchResult>* results);
    RArray<SearchResult>* GetResults() const { return m_pResults; }
    void UpdateSelection();
    void DisableControls();
    void EnableControls();
    void FillTypeCombo(HWND combo);
    int BuildCategoryNameMap();
    std::map<int, RMBCString>& GetCategoryNames() { return m_CategoryNames; }

    RBackdropGridCntrl& GetItemGrid() { return m_ItemGrid; }
    RImportGridCtrl& GetImportGrid() { return m_ImportGrid; }
    RGrcImportTab* GetImportPage() const { return m_pImportPage.get(); }
    RSingleGraphicPreview& GetPreview() { return m_Preview; }
    RArray<RChunkStorage*>& GetCollections() { return *m_pCollections; }
    const RGraphicBrowserContextData* GetReadRecord() const { return m_pReadRecord.get(); }
    const RGraphicBrowserContextData& GetOwnRecord() const { return m_OwnRecord; }
    RGrcCategoryTab* GetCategoryPage() const { return m_pCategoryPage.get(); }
    RGrcKeywordTab* GetKeywordPage() const { return m_pKeywordPage.get(); }
    std::uint16_t GetRememberedCategory() const { return m_RememberedCategory; }
    std::uint32_t GetRememberedItem() const { return m_RememberedItem; }
    bool IsTypeLocked() const { return m_TypeLock != 0; }
    // Position of the chosen type in the type combo box.
    int GetGraphicType() const { return m_GraphicType; }
    // The type code the caller asked the browser to start on.
    std::uint32_t GetRequestedTypeCode() const { return m_RequestedTypeCode; }
    void SetGraphicType(int position) { m_GraphicType = position; }
    // Active page: 0 category, 1 keyword, 2 import.
    int GetMode() const { return m_Mode; }
    const std::string& GetImportPath() const { return m_ImportPath; }

    // Program-wide: 0 thumbnails, 1 one large item, 2 names with preview;
    // 0 by name, 1 newer collections first.
    static std::uint32_t GetGraphicsViewMode();
    static std::uint32_t GetGraphicsSortOrder();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // On the keyword page, the page's own.
    BOOL PreTranslateMessage(MSG* message) override;
    void OnOK() override;
    void OnCancel() override;

    LRESULT OnViewThumbnails(const MSG& message);
    LRESULT OnViewSingle(const MSG& message);
    // Both view choices hide the preview and put both grids in one display mode.
    void ShowGridsIn(std::uint16_t displayMode);
    LRESULT OnViewLabelClick(const MSG& message);
    LRESULT OnTabChange(const MSG& message);
    LRESULT OnSelectionChange(const MSG& message);
    LRESULT OnGridDblClk(const MSG& message);
    LRESULT OnBrowserEraseBkgnd(const MSG& message);
    LRESULT OnButtonFocus(const MSG& message);
    LRESULT OnDeferredInit(const MSG& message);
    LRESULT OnImportFiles(const MSG& message);
    LRESULT OnImportSelChange(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    // Tabs as the browser numbers them: 0 category, 1 import, 2 keyword.
    // Answers 0 when the browser cannot go on.
    int SelectTab(int tab);
    // Where a page's tab is in the tab control, and the page of a tab.
    int TabPosition(int page) const;
    int TabPage(int position) const;
    // 0 open; 1 none could be opened; 2 fall back to the import page.
    int OpenGraphicCollections();
    void CloseGraphicCollections();
    void RememberCategorySelection();
    void FillContextData(int index);
    // The record's type, view and sort order fields.
    void FillViewAndOrder();
    void SetViewMode(std::uint16_t mode);
    void ResizeGrids(int width, int height) const;
    bool IsSearching() const;
    // The grid of the active page.
    RBackdropGridCntrl& ActiveGrid();

    std::map<int, RMBCString> m_CategoryNames;
    std::vector<RTypeDropdownListObject> m_TypeList;
    RCollectionManager& m_CollectionManager;
    RArray<RChunkStorage*>* m_pCollections;
    RArray<SearchResult>* m_pResults = nullptr;
    RGraphicBrowserContextData m_OwnRecord;
    std::unique_ptr<RGraphicBrowserContextData> m_pReadRecord;
    // The result chosen at OK; a search stopped by OK may still reset the grid.
    std::optional<SearchResult> m_ChosenResult;
    int m_GraphicType = 0;
    std::uint32_t m_RequestedTypeCode;
    std::optional<std::uint32_t> m_InitialTypeCode;
    std::uint8_t m_TypeLock;
    RComponentDocument* m_pEditedComponent;
    bool m_fCollectionsOpen = false;
    int m_StartMode;
    std::string m_ImportPath;
    std::uint16_t m_RememberedCategory = 0;
    std::uint32_t m_RememberedItem = 0;
    CWnd m_SortCombo;
    RBackdropGridCntrl m_ItemGrid;
    RImportGridCtrl m_ImportGrid;
    RSingleGraphicPreview m_Preview;
    CWnd m_TabControl;
    RBitmapButton m_OKButton;
    RBitmapButton m_CancelButton;
    RBitmapStatic m_Labels[3];
    IComponentInfo* m_pInfo;
    std::unique_ptr<RGrcCategoryTab> m_pCategoryPage;
    std::unique_ptr<RGrcImportTab> m_pImportPage;
    std::unique_ptr<RGrcKeywordTab> m_pKeywordPage;
    // The import grid's selection at OK.
    int m_ChosenFile = -1;
    CFont m_SkinFont;
    int m_PreviewWidth = 0;
    int m_GridWidth = 0;
    int m_GridHeight = 0;
    int m_Mode = 0;
    int m_ViewRadio = 0; // the view radios' exchange value
};
