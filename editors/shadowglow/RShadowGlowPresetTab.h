// The shadow and glow editor's preset page: the stored presets as a column
// of pictures. It changes nothing itself: a click posts the preset's number
// to the editor, a double click asks it to close with OK.
#pragma once

#include "editors/shadowglow/RPresetGridCtrl.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapStatic.h"

class RShadowGlowPresetTab : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 1613;
    static constexpr int kCaptionId = 1178;
    static constexpr UINT kGlowCaptionString = 4559;

    RShadowGlowPresetTab(bool fShadow, CWnd* parent);

    RPresetGridCtrl& GetGrid() { return m_Grid; }

    BOOL OnInitDialog() override;
    // Tab and the arrows leave the grid for the editor's buttons.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnGridSelChange(const MSG& message);
    LRESULT OnGridDoubleClick(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    RBitmapStatic m_Caption;
    bool m_fShadow;
    CFont m_Font;
    RPresetGridCtrl m_Grid;
};
