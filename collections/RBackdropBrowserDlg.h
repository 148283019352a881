// The backdrop browser: picks a backdrop drawn for the current panel's shape
// from a tree of main categories, as thumbnails or one large backdrop, with
// a tint; OK turns it into a tinted backdrop that carries the browser's
// record, so that editing it reopens the browser on it.
#pragma once

#include "collections/RBackdropSearchCollection.h"
#include "collections/RCategoryBrowserDlg.h"
#include "collections/RCollectionSearcher.h"

#include <cstdint>
#include <memory>

inline constexpr int kBackdropTreeId = 1000;
inline constexpr int kBackdropItemGridId = 1001;
inline constexpr int kBackdropTintComboId = 1002;
inline constexpr int kBackdropThumbnailsRadioId = 1003;
inline constexpr int kBackdropSingleRadioId = 1005;
inline constexpr int kBackdropNamesGridId = 1008;
inline constexpr int kBackdropThumbnailsLabelId = 1238;
inline constexpr int kBackdropSingleLabelId = 1239;

class RBackdropBrowserDlg : public RCategoryBrowserDlg
{
public:
    static constexpr UINT kTemplateId = 13108;

    // edited: null for a new backdrop.
    RBackdropBrowserDlg(IComponentInfo* info, std::uint16_t backdropShape, RComponentDocument* edited);

    // After OK: the chosen backdrop's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    std::uint16_t GetBackdropShape() const { return m_BackdropShape; }
    std::uint16_t GetCategory() const { return m_Category; }
    RBackdropGridCntrl& GetNamesGrid() { return m_NamesGrid; }

    // Program-wide: 0 thumbnails, 1 one large backdrop, 2 names.
    static std::uint32_t GetBackdropViewMode();
    static void SetBackdropViewMode(std::uint32_t mode);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    RArray<SearchResult>* SearchCategory(int code) override;
    void FollowItemGrid() override;

    LRESULT OnViewMode(const MSG& message);
    LRESULT OnViewLabelClick(const MSG& message);
    LRESULT OnTintChange(const MSG& message);
    LRESULT OnNamesSelChange(const MSG& message);
    LRESULT OnItemSelChange(const MSG& message);
    LRESULT OnCategoryChange(const MSG& message);
    LRESULT OnSearchProgress(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void FillCategoryTree();

    std::uint16_t m_BackdropShape;
    std::int16_t m_Category = 0;
    RBackdropGridCntrl m_ItemGrid;
    RBackdropGridCntrl m_NamesGrid;
    std::unique_ptr<RCollectionSearcher<RBackdropSearchCollection>> m_pSearcher;
    int m_ViewModeAtOpen = 0;
    int m_ViewRadio = 0; // the radio group's exchange value
};
