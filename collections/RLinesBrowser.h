// The lines browser: picks a decorative line by category, drawn across or
// down, as thumbnails, one large line or names beside a preview; OK turns it
// into a line that carries the browser's record, so that editing it reopens
// the browser on the same item, category and layout.
#pragma once

#include "collections/BrowserMessages.h"
#include "collections/RCategoryBrowserDlg.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RLineBrowserContextData.h"
#include "collections/RLineSearchCollection.h"
#include "collections/RSingleGraphicPreview.h"

#include <cstdint>
#include <memory>

inline constexpr int kLinesTreeId = 1002;
inline constexpr int kLinesItemGridId = 1003;
inline constexpr int kLinesPreviewId = 1004;
inline constexpr int kLinesThumbnailsRadioId = 1005;
inline constexpr int kLinesSingleRadioId = 1006;
inline constexpr int kLinesNameListId = 1190;
inline constexpr int kLinesHorizontalRadioId = 2000;
inline constexpr int kLinesVerticalRadioId = 2001;

class RLinesBrowser : public RCategoryBrowserDlg
{
public:
    static constexpr UINT kTemplateId = 13111;

    // edited: null for a new line.
    RLinesBrowser(IComponentInfo* info, RComponentDocument* edited, bool fVertical);

    // After OK: the chosen line's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    bool IsVertical() const { return m_fVertical; }
    RBackdropGridCntrl& GetNameList() { return m_NameList; }
    RSingleGraphicPreview& GetPreview() { return m_Preview; }
    const RLineBrowserContextData& GetOwnRecord() const { return m_OwnRecord; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    RArray<SearchResult>* SearchCategory(int code) override;
    void FollowItemGrid() override;

    LRESULT OnDeferredInit(const MSG& message);
    LRESULT OnItemSelChange(const MSG& message);
    LRESULT OnNameSelChange(const MSG& message);
    LRESULT OnThumbnails(const MSG& message);
    LRESULT OnSingle(const MSG& message);
    LRESULT OnHorizontal(const MSG& message);
    LRESULT OnVertical(const MSG& message);
    LRESULT OnLabelClick(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void SetOrientation(bool fVertical);
    void SetDisplayMode(std::uint16_t mode);

    bool m_fVertical;
    RBackdropGridCntrl m_ItemGrid;
    RBackdropGridCntrl m_NameList;
    RSingleGraphicPreview m_Preview;
    std::unique_ptr<RCollectionSearcher<RSearchLineCollectionCategories>> m_pCategorySearcher;
    std::unique_ptr<RCollectionSearcher<RLineSearchCollection>> m_pItemSearcher;
    int m_PreviewWidth = 0;
    int m_GridWidth = 0;
    int m_GridHeight = 0;
    RLineBrowserContextData m_OwnRecord;
};
