// What the backdrop, line, border and frame browsers share: one collection
// type opened for the dialog's life, a tree of categories whose selection
// searches them, an item grid (and maybe a names list beside it) that shows
// the results with the remembered item selected, the skinned labels and end
// buttons, and help on the dialog's topic.
#pragma once

#include "collections/RBackdropGridCntrl.h"
#include "framework/collections/CollectionType.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"

#include <cstdint>
#include <span>

class IComponentInfo;
class RComponentDocument;
class RChunkStorage;

struct RCategoryBrowserIds
{
    UINT templateId = 0;
    CollectionType collectionType = kGraphicCollection;
    int treeId = 0;
    int itemGridId = 0;
    int nameListId = 0; // 0: no names list
    std::span<const int> labelIds;
};

class RCategoryBrowserDlg : public RBitmapBackDlg
{
public:
    // Closes the collections; the searchers, members of the browser, are gone by then.
    ~RCategoryBrowserDlg() override;

    RComponentDocument* GetEditedComponent() const { return m_pEdited; }
    RArray<SearchResult>* GetResults() const { return m_pResults; }
    RBackdropGridCntrl& GetItemGrid() { return m_rItemGrid; }

protected:
    static constexpr int kMaxLabels = 5;

    // itemGrid and nameList are the browser's members, not yet made here.
    RCategoryBrowserDlg(const RCategoryBrowserIds& ids, IComponentInfo* info, RComponentDocument* edited,
                        RBackdropGridCntrl& itemGrid, RBackdropGridCntrl* nameList);

    void DoDataExchange(CDataExchange* exchange) override;
    // The skin on the labels and buttons, then the collections opened.
    BOOL OnInitDialog() override;

    HWND Tree() const;
    RArray<RChunkStorage*>& Collections() const { return *m_pCollections; }
    void EnableEndButtons(BOOL fEnable);

    // The tree of the category list, on the remembered category (the
    // application's when the browser has none), which is searched.
    void ShowCategories(const RArray<SearchResult>& categories, UINT rootString);
    // Searches the category with OK and Cancel disabled, shows the results and
    // selects the remembered item when the category is the remembered one.
    void Search(int code);
    // The browser's own criteria for the category, searched; null before its
    // searcher is made.
    virtual RArray<SearchResult>* SearchCategory(int code) = 0;
    // The names list follows the item grid's selection.
    virtual void FollowItemGrid();
    // The result selected in the item grid; null for none.
    const SearchResult* SelectedResult() const;

    LRESULT OnCategoryChange(const MSG& message);
    LRESULT OnItemDblClk(const MSG& message);
    LRESULT OnBrowserEraseBkgnd(const MSG& message);
    LRESULT OnHelp(const MSG& message);

    DECLARE_MESSAGE_MAP()

    IComponentInfo* m_pInfo;
    RComponentDocument* m_pEdited;
    RBitmapButton m_OKButton;
    RBitmapButton m_CancelButton;
    RBitmapStatic m_Labels[kMaxLabels];
    RArray<SearchResult>* m_pResults = nullptr;
    std::uint32_t m_RememberedItem = 0;
    std::uint32_t m_RememberedCategory = 0;
    CFont m_SkinFont;

private:
    RCategoryBrowserIds m_Ids;
    RBackdropGridCntrl& m_rItemGrid;
    RBackdropGridCntrl* m_pNameList;
    RArray<RChunkStorage*>* m_pCollections = nullptr;
};

// A browser text resource.
std::string LoadBrowserText(UINT id);
