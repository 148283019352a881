// The lines browser: picks a decorative line by category, drawn across or
// down, as thumbnails, one large line or names beside a preview; OK turns it
// into a line that carries the browser's record, so that editing it reopens
// the browser on the same item, category and layout.
#pragma once

#include "collections/BrowserMessages.h"
#include "collections/RBackdropGridCntrl.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RLineBrowserContextData.h"
#include "collections/RLineSearchCollection.h"
#include "collections/RSingleGraphicPreview.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"

#include <cstdint>
#include <memory>

class IComponentInfo;
class RComponentDocument;

inline constexpr int kLinesTreeId = 1002;
inline constexpr int kLinesItemGridId = 1003;
inline constexpr int kLinesPreviewId = 1004;
inline constexpr int kLinesThumbnailsRadioId = 1005;
inline constexpr int kLinesSingleRadioId = 1006;
inline constexpr int kLinesNameListId = 1190;
inline constexpr int kLinesHorizontalRadioId = 2000;
inline constexpr int kLinesVerticalRadioId = 2001;

class RLinesBrowser : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 13111;

    // edited: null for a new line.
    RLinesBrowser(IComponentInfo* info, RComponentDocument* edited, bool fVertical);
    // Deletes the searchers, then closes the line collections.
    ~RLinesBrowser() override;

    // After OK: the chosen line's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    RComponentDocument* GetEditedComponent() const { return m_pEdited; }
    bool IsVertical() const { return m_fVertical; }
    RBackdropGridCntrl& GetItemGrid() { return m_ItemGrid; }
    RBackdropGridCntrl& GetNameList() { return m_NameList; }
    RSingleGraphicPreview& GetPreview() { return m_Preview; }
    RArray<SearchResult>* GetResults() const { return m_pResults; }
    const RLineBrowserContextData& GetOwnRecord() const { return m_OwnRecord; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    LRESULT OnDeferredInit(const MSG& message);
    LRESULT OnCategoryChange(const MSG& message);
    LRESULT OnItemSelChange(const MSG& message);
    LRESULT OnNameSelChange(const MSG& message);
    LRESULT OnItemDblClk(const MSG& message);
    LRESULT OnThumbnails(const MSG& message);
    LRESULT OnSingle(const MSG& message);
    LRESULT OnHorizontal(const MSG& message);
    LRESULT OnVertical(const MSG& message);
    LRESULT OnLabelClick(const MSG& message);
    LRESULT OnBrowserEraseBkgnd(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    HWND Tree() const;
    void Search(int code);
    void FollowItemGrid();
    void SetOrientation(bool fVertical);
    void SetDisplayMode(std::uint16_t mode);
    void EnableEndButtons(BOOL fEnable);

    IComponentInfo* m_pInfo;
    RComponentDocument* m_pEdited;
    bool m_fVertical;
    RBackdropGridCntrl m_ItemGrid;
    RBackdropGridCntrl m_NameList;
    RSingleGraphicPreview m_Preview;
    RBitmapButton m_OKButton;
    RBitmapButton m_CancelButton;
    RBitmapStatic m_Labels[5];
    RArray<RChunkStorage*>* m_pCollections = nullptr;
    RArray<SearchResult>* m_pResults = nullptr;
    std::unique_ptr<RCollectionSearcher<RSearchLineCollectionCategories>> m_pCategorySearcher;
    std::unique_ptr<RCollectionSearcher<RLineSearchCollection>> m_pItemSearcher;
    int m_PreviewWidth = 0;
    int m_GridWidth = 0;
    int m_GridHeight = 0;
    std::uint32_t m_RememberedItem = 0;
    std::uint32_t m_RememberedCategory = 0;
    RLineBrowserContextData m_OwnRecord;
    CFont m_SkinFont;
};
