// The face page: the face colour, solid or one of the ready gradients, from
// the "HEADLINE_FACE" presets, or any colour from the colour dialog.
#pragma once

#include "editors/headline/RHeadlinePresetPage.h"
#include "framework/controls/RWinColorBtn.h"
#include "framework/graphics/RColor.h"

class RHeadlineInterface;

class RHeadlineFacePage : public RHeadlinePresetPage
{
public:
    static constexpr UINT kTemplateId = 14101;
    static constexpr UINT kStrip = 14100;
    static constexpr int kPresetCount = 15;
    static constexpr UINT kChanged = WM_USER + 101;
    static constexpr const char* kPresetType = "HEADLINE_FACE";

    RHeadlineFacePage();

    void LoadFrom(RHeadlineInterface* headline);
    void SaveTo(RHeadlineInterface* headline) const;

    const RColor& GetFaceColor() const { return m_FaceColor; }
    // The colour the face preset of the type and angle (degrees) makes of the colour.
    static RColor ApplyFacePreset(const RColor& color, int type, int angleDegrees);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnPresetSelected(int item) override;
    LRESULT OnColorButton(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void SelectMatchingPreset();

    RWinColorBtn m_ColorButton;
    RColor m_FaceColor;
    int m_nOutlineStyle = 0;
};
