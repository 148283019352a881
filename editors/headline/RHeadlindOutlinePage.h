// The outline page: the outline style and width from the "HEADLINE_OUTLINE"
// presets, the outline colour, and a soft glow in that colour.
#pragma once

#include "editors/headline/RHeadlinePresetPage.h"
#include "framework/controls/RWinColorBtn.h"
#include "framework/graphics/RSolidColor.h"
#include "platform/gdi/GdiClasses.h"

class RComponentDocument;
class RHeadlineInterface;

class RHeadlindOutlinePage : public RHeadlinePresetPage
{
public:
    static constexpr UINT kTemplateId = 14103;
    static constexpr UINT kStrip = 14106;
    static constexpr int kPresetCount = 15;
    static constexpr int kGlowCheck = 1002;
    static constexpr UINT kGlowPicture = 14112;
    static constexpr UINT kChanged = WM_USER + 104;
    static constexpr const char* kPresetType = "HEADLINE_OUTLINE";

    RHeadlindOutlinePage();

    // component: the headline's component, which holds its soft glow.
    void LoadFrom(RHeadlineInterface* headline, RComponentDocument* component, int unused);
    void SaveTo(RHeadlineInterface* headline, RComponentDocument* component) const;

    int GetStyle() const { return m_nStyle; }
    int GetWidth() const { return m_nWidth; }
    bool IsGlowChecked() const { return m_nGlow != 0; }
    // Styles drawn without an outline colour need one only for a glow.
    static bool IsColorButtonEnabled(int style, bool glow);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnPresetSelected(int item) override;
    LRESULT OnColorButton(const MSG& message);
    LRESULT OnGlowCheck(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void SelectMatchingPreset();
    void EnableColorButton() const;

    RWinColorBtn m_ColorButton;
    CBitmap m_GlowPicture;
    int m_nStyle = 0;
    int m_nWidth = 0;
    RSolidColor m_OutlineColor;
    RSolidColor m_AltOutlineColor = RSolidColor(kColorWhite);
    int m_nGlow = 0;
};
