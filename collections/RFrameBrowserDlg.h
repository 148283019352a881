// The frame browser: picks a photo frame by main category, as thumbnails or
// one large frame; OK turns it into a photo frame with the edited frame's
// fill colour and the browser's record, so that editing it reopens the
// browser on the same item.
#pragma once

#include "collections/RCategoryBrowserDlg.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RFrameSearchCollection.h"
#include "framework/graphics/RColor.h"

#include <cstdint>
#include <memory>

inline constexpr int kFrameTreeId = 1000;
inline constexpr int kFrameItemGridId = 1001;
inline constexpr int kFrameThumbnailsRadioId = 1005;
inline constexpr int kFrameSingleRadioId = 1006;
inline constexpr int kFrameNameListId = 1008;

class RFrameBrowserDlg : public RCategoryBrowserDlg
{
public:
    static constexpr UINT kTemplateId = 13118;

    // edited: null for a new frame.
    RFrameBrowserDlg(IComponentInfo* info, RComponentDocument* edited);

    // After OK: the chosen frame's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    RBackdropGridCntrl& GetNameList() { return m_NameList; }

    // Program-wide: 0 thumbnails, 1 one large frame.
    static std::uint32_t GetFrameDisplayMode();
    static void SetFrameDisplayMode(std::uint32_t mode);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    RArray<SearchResult>* SearchCategory(int code) override;

    LRESULT OnItemSelChange(const MSG& message);
    LRESULT OnNameSelChange(const MSG& message);
    LRESULT OnThumbnails(const MSG& message);
    LRESULT OnSingle(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void SetDisplayMode(std::uint16_t mode);

    // The fill colour the frame made keeps: the edited frame's.
    RColor m_FillColor;
    RBackdropGridCntrl m_ItemGrid;
    RBackdropGridCntrl m_NameList;
    std::unique_ptr<RCollectionSearcher<RSearchFrameCollectionCategories>> m_pCategorySearcher;
    std::unique_ptr<RCollectionSearcher<RFrameSearchCollection>> m_pItemSearcher;
    std::uint32_t m_DisplayModeAtOpen = 0;
};
