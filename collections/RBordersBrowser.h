// The borders browser: picks a border, or a mini border, by category, with
// one of its two corner options, as thumbnails or one large border; OK turns
// it into a border that carries the browser's record, so that editing it
// reopens the browser on the same item, category, option and layout.
#pragma once

#include "collections/BrowserMessages.h"
#include "collections/RBorderBrowserContextData.h"
#include "collections/RBorderGridCntrl.h"
#include "collections/RBorderSearchCollection.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RSearchCollectionCategories.h"
#include "collections/RSingleGraphicPreview.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"

#include <cstdint>
#include <memory>

class IComponentInfo;
class RComponentDocument;

inline constexpr int kBordersFirstOptionRadioId = 1000;
inline constexpr int kBordersSecondOptionRadioId = 1001;
inline constexpr int kBordersTreeId = 1002;
inline constexpr int kBordersItemGridId = 1003;
inline constexpr int kBordersPreviewId = 1004;
inline constexpr int kBordersThumbnailsRadioId = 1005;
inline constexpr int kBordersSingleRadioId = 1006;

class RBordersBrowser : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 13110;

    // edited: null for a new border.
    RBordersBrowser(IComponentInfo* info, RComponentDocument* edited, bool fMiniBorder);
    // Deletes the searchers, then closes the border collections.
    ~RBordersBrowser() override;

    // After OK: the chosen border's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    RComponentDocument* GetEditedComponent() const { return m_pEdited; }
    bool IsMiniBorder() const { return m_fMiniBorder; }
    RBorderGridCntrl& GetItemGrid() { return m_ItemGrid; }
    RArray<SearchResult>* GetResults() const { return m_pResults; }
    const RBorderBrowserContextData& GetOwnRecord() const { return m_OwnRecord; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    LRESULT OnDeferredInit(const MSG& message);
    LRESULT OnCategoryChange(const MSG& message);
    LRESULT OnItemDblClk(const MSG& message);
    LRESULT OnThumbnails(const MSG& message);
    LRESULT OnSingle(const MSG& message);
    LRESULT OnFirstOption(const MSG& message);
    LRESULT OnSecondOption(const MSG& message);
    LRESULT OnLabelClick(const MSG& message);
    LRESULT OnBrowserEraseBkgnd(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    HWND Tree() const;
    void Search(int code);
    void SetBorderOption(std::uint8_t option);
    void SetDisplayMode(std::uint16_t mode);
    void EnableEndButtons(BOOL fEnable);

    IComponentInfo* m_pInfo;
    RComponentDocument* m_pEdited;
    bool m_fMiniBorder;
    std::uint8_t m_BorderOption = 0;
    RBorderGridCntrl m_ItemGrid;
    RSingleGraphicPreview m_Preview; // hidden: nothing is previewed beside the grid
    RBitmapButton m_OKButton;
    RBitmapButton m_CancelButton;
    RBitmapStatic m_Labels[5];
    RArray<RChunkStorage*>* m_pCollections = nullptr;
    RArray<SearchResult>* m_pResults = nullptr;
    std::unique_ptr<RCollectionSearcher<RSearchBorderCollectionCategories>> m_pCategorySearcher;
    std::unique_ptr<RCollectionSearcher<RBorderSearchCollection>> m_pItemSearcher;
    int m_GridWidth = 0;
    int m_GridHeight = 0;
    std::uint32_t m_RememberedItem = 0;
    std::uint32_t m_RememberedCategory = 0;
    RBorderBrowserContextData m_OwnRecord;
    CFont m_SkinFont;
};
