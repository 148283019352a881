// The banner length dialog: the head and tail margins in the user's units
// and, when the box is ticked, a fixed length in sheets between the
// banner's minimum for those margins and "MaxBannerLength". OK leaves the
// edited configuration for the caller; Cancel ends with 0.
#pragma once

#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "projects/BannerConfiguration.h"

class RBannerPanel;

class RBannerLengthDialog : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 1560;
    static constexpr int kHeadMarginEdit = 1001;
    static constexpr int kTailMarginEdit = 1004;
    static constexpr int kFixedLengthCheck = 1006;
    static constexpr int kLengthLabel = 1007;
    static constexpr int kSheetsLabel = 1008;
    static constexpr int kLengthEdit = 1011;
    static constexpr int kLargestMargin = 40;
    // Bitmaps of OK and Cancel: up, down, focus.
    static constexpr UINT kOkBitmaps[3] = {22206, 22204, 22205};
    static constexpr UINT kCancelBitmaps[3] = {22212, 22210, 22211};
    // The unit names the margins are shown in.
    static constexpr UINT kInchesText = 19530;
    static constexpr UINT kCentimetresText = 19531;

    explicit RBannerLengthDialog(RBannerPanel* panel);
    ~RBannerLengthDialog() override;

    BOOL OnInitDialog() override;
    // The panel's configuration as the user edited it; read after IDOK.
    const BannerConfiguration& GetConfiguration() const { return m_Configuration; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnFixedLengthClicked(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void UpdateLengthControls();
    int GetMinimumLength() const;

    BannerConfiguration m_Configuration;
    RBitmapButton m_OkButton;
    RBitmapButton m_CancelButton;
    RBannerPanel* m_pPanel;
    int m_nLength;
    int m_nHeadMargin;
    int m_nTailMargin;
    int m_bFixedLength;
    // The margins as first shown: a margin left as it was keeps its stored value.
    int m_nShownHeadMargin;
    int m_nShownTailMargin;
    CFont m_Font;
};
