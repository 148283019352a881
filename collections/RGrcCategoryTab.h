// The graphics browser's category page: a tree of main categories and their
// subcategories and a graphic type filter; choosing either runs a category
// search whose results grow in the browser's item grid while it runs.
#pragma once

#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "collections/RGrcSearchPage.h"
#include "platform/controls/ControlDefs.h"

#include <memory>

class RGrcBrowser;

inline constexpr UINT kGrcCategoryPageTemplate = 13105;
inline constexpr int kGrcCategoryTreeId = 2000;

// Delivers the waiting messages of the window and its children only, so the
// user can press OK or Cancel during a search while posts to other windows
// wait until it has ended.
void PumpDialogMessages(CWnd* window);

class RGrcCategoryTab : public RGrcSearchPage
{
public:
    RGrcCategoryTab(RGrcBrowser* browser);
    ~RGrcCategoryTab() override;

    BOOL OnInitDialog() override;

    // Searches by the tree code (a multiple of 100 takes the whole main
    // category, 0 everything) and the type filter; nothing while a search runs.
    void Search(int code);
    bool IsSearching() const { return m_fSearching; }
    // Ends a running search after its current record.
    void StopSearch();
    // Before the browser destroys the page window: a running search is told
    // to stop and the searchers go once it has returned.
    void Close();

    void DisableControls();
    void EnableControls();

    // The item data of the tree's selected item and of its main category
    // (the item's own code when its parent is the root); -1 when there is no
    // selection or it is the root.
    int GetSelectedCode() const;
    int GetSelectedMainCategory() const;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnDeferredInit(const MSG& message);
    LRESULT OnSearchProgress(const MSG& message);
    LRESULT OnCategoryChange(const MSG& message);
    LRESULT OnTypeChange(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    HWND Tree() const;
    HWND TypeCombo() const;
    int GetItemCode(HTREEITEM item) const;
    void DeleteSearchers();

    bool m_fRestored = false;
    bool m_fSearching = false;
    bool m_fSelectionMoved = false;
    bool m_fCloseRequested = false;
    // The hit count the grid last grew at; repeated counts (every 50
    // records without a hit) leave the grid alone.
    WPARAM m_GrownAt = ~WPARAM(0);
    std::unique_ptr<RCollectionSearcher<RGraphicCategorySearchCollection>> m_pGraphicSearcher;
    std::unique_ptr<RCollectionSearcher<RSearchGraphicCollectionCategories>> m_pCategorySearcher;
};
