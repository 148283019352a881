// The depth page: the headline's shadow or projection, or a soft shadow on
// its component, from the "HEADLINE_DEPTH" presets, pointed by an angle
// control, in the colour of the colour button.
#pragma once

#include "editors/headline/HeadlinePresets.h"
#include "editors/headline/RHeadlinePresetPage.h"
#include "framework/controls/RWinAngleCtrl.h"
#include "framework/controls/RWinColorBtn.h"
#include "framework/graphics/RColor.h"

class RComponentDocument;
class RHeadlineInterface;

class RHeadlineDepthPage : public RHeadlinePresetPage
{
public:
    static constexpr UINT kTemplateId = 14104;
    static constexpr UINT kStrip = 14105;
    static constexpr int kPresetCount = 23;
    static constexpr int kAnglePlace = 1002;
    static constexpr UINT kChanged = WM_USER + 105;
    static constexpr const char* kPresetType = "HEADLINE_DEPTH";

    RHeadlineDepthPage();

    // component: the headline's component, which holds its soft shadow.
    void LoadFrom(RHeadlineInterface* headline, RComponentDocument* component);
    void SaveTo(RHeadlineInterface* headline, RComponentDocument* component) const;

    const RDepthPreset& GetState() const { return m_State; }
    double GetAngle() const { return m_dAngle; }
    const RColor& GetColor() const { return m_Color; }
    RWinAngleCtrl& GetAngleControl() { return m_AngleControl; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnPresetSelected(int item) override;
    LRESULT OnColorButton(const MSG& message);
    LRESULT OnAngleChanged(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void SelectMatchingPreset();
    void EnableColorButton() const;
    void ShowAngle();

    RWinColorBtn m_ColorButton;
    RWinAngleCtrl m_AngleControl;
    RDepthPreset m_State;
    double m_dAngle = 0;
    RColor m_Color = RColor(RSolidColor(kColorBlack));
};
