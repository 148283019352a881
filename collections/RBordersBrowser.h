// The borders browser: picks a border, or a mini border, by category, with
// one of its two corner options, as thumbnails or one large border; OK turns
// it into a border that carries the browser's record, so that editing it
// reopens the browser on the same item, category, option and layout.
#pragma once

#include "collections/BrowserMessages.h"
#include "collections/RBorderBrowserContextData.h"
#include "collections/RBorderGridCntrl.h"
#include "collections/RBorderSearchCollection.h"
#include "collections/RCategoryBrowserDlg.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RSearchCollectionCategories.h"
#include "collections/RSingleGraphicPreview.h"

#include <cstdint>
#include <memory>

inline constexpr int kBordersFirstOptionRadioId = 1000;
inline constexpr int kBordersSecondOptionRadioId = 1001;
inline constexpr int kBordersTreeId = 1002;
inline constexpr int kBordersItemGridId = 1003;
inline constexpr int kBordersPreviewId = 1004;
inline constexpr int kBordersThumbnailsRadioId = 1005;
inline constexpr int kBordersSingleRadioId = 1006;

// The preview place of the borders browser. It stays hidden and is never
// given a component: a border is judged in the grid's own thumbnails.
class RBorderGraphicPreview : public RSingleGraphicPreview
{
};

class RBordersBrowser : public RCategoryBrowserDlg
{
public:
    static constexpr UINT kTemplateId = 13110;

    // edited: null for a new border.
    RBordersBrowser(IComponentInfo* info, RComponentDocument* edited, bool fMiniBorder);

    // After OK: the chosen border's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    bool IsMiniBorder() const { return m_fMiniBorder; }
    RBorderGridCntrl& GetItemGrid() { return m_ItemGrid; }
    const RBorderBrowserContextData& GetOwnRecord() const { return m_OwnRecord; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    RArray<SearchResult>* SearchCategory(int code) override;

    LRESULT OnDeferredInit(const MSG& message);
    LRESULT OnThumbnails(const MSG& message);
    LRESULT OnSingle(const MSG& message);
    LRESULT OnFirstOption(const MSG& message);
    LRESULT OnSecondOption(const MSG& message);
    LRESULT OnLabelClick(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void SetBorderOption(std::uint8_t option);
    void SetDisplayMode(std::uint16_t mode);

    bool m_fMiniBorder;
    std::uint8_t m_BorderOption = 0;
    RBorderGridCntrl m_ItemGrid;
    RBorderGraphicPreview m_Preview;
    std::unique_ptr<RCollectionSearcher<RSearchBorderCollectionCategories>> m_pCategorySearcher;
    std::unique_ptr<RCollectionSearcher<RBorderSearchCollection>> m_pItemSearcher;
    int m_GridWidth = 0;
    int m_GridHeight = 0;
    RBorderBrowserContextData m_OwnRecord;
};
