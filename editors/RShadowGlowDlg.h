// The shadow and glow editor of the selected components. It edits a private
// copy of the effect, shown live on a preview picture, on two pages: the
// stored presets and custom values (where, for a shadow, a drag in the
// preview points it). After OK the opener asks for the settings and
// whether they must be applied; the selection itself is never changed.
#pragma once

#include "editors/shadowglow/RShadowGlowCustomTab.h"
#include "editors/shadowglow/RShadowGlowPresetTab.h"
#include "editors/shadowglow/ShadowGlowPreset.h"
#include "framework/components/REffectSettings.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapRadioButton.h"
#include "framework/controls/RBitmapStatic.h"

#include <memory>

class RCompositeSelection;
class RComponentDocument;
class RShadowGlowControlDoc;
class RShadowGlowControlView;

class RShadowGlowDlg : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 1611;
    static constexpr int kPresetPage = 0;
    static constexpr int kCustomPage = 1;
    static constexpr int kPageFrameId = 1000;
    static constexpr int kPreviewId = 1175;
    static constexpr int kTitleId = 1176;
    static constexpr UINT kPreviewBitmapId = 448;
    static constexpr UINT kCannotOpenAlert = 10333;
    static constexpr UINT kShadowHelpId = 1616;
    static constexpr UINT kGlowHelpId = 1617;

    // fShadow: shadows, else glows. Reads the selection's settings.
    RShadowGlowDlg(RCompositeSelection* selection, bool fShadow, CWnd* parent);
    ~RShadowGlowDlg() override;

    // Copy the edited settings; true when they must be applied.
    bool GetShadowSettings(RSoftShadowSettings& settings) const;
    bool GetGlowSettings(RSoftGlowSettings& settings) const;

    bool IsShadow() const { return m_fShadow; }
    bool IsMixed() const { return m_fMixed; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetPresetIndex() const { return m_fPresetMatched ? m_nPresetIndex : -1; }
    RShadowGlowPresetTab& GetPresetPage() { return m_PresetPage; }
    RShadowGlowCustomTab& GetCustomPage() { return m_CustomPage; }
    RShadowGlowControlView* GetDirectionView() const { return m_pDirectionView.get(); }
    RComponentDocument* GetPreviewComponent() const { return m_pPreview; }

    // Shows page 0 (presets) or 1 (custom); initial: the first page shown,
    // which keeps the preset found at the start.
    void ShowPage(int page, bool initial);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

    LRESULT OnPageFrameChange(const MSG& message);
    LRESULT OnDestroy(const MSG& message);
    LRESULT OnNone(const MSG& message);
    LRESULT OnPresetChosen(const MSG& message);
    LRESULT OnCustomValue(const MSG& message);
    LRESULT OnPresetDoubleClick(const MSG& message);
    LRESULT OnCustomButton(const MSG& message);
    LRESULT OnPresetButton(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void ReadStartingSettings(RCompositeSelection* selection);
    void LoadButtonFaces();
    void CreatePreview();
    bool IsOn() const { return m_fShadow ? m_Shadow.on : m_Glow.on; }
    void SwitchOn();
    void RecordFromSettings();
    void SettingsFromRecord();
    void FindMatchingRecord();
    // The edited settings onto the preview.
    void ShowOnPreview();
    void InvalidatePreview(bool erase);
    void SetTitle(UINT stringId);
    bool CreatePage(int page);
    void CheckPageButtons(int previousPage);

    RBitmapButton m_OK;
    RBitmapButton m_Cancel;
    RBitmapButton m_None;
    RBitmapRadioButton m_CustomButton;
    RBitmapRadioButton m_PresetButton;
    RBitmapStatic m_Title;
    CFont m_DialogFont;
    bool m_fShadow;
    bool m_fPresetMatched = false;
    int m_nPresetIndex = -1;
    ShadowGlowPreset m_Record;
    int m_nCurrentPage = kPresetPage;
    CDialog* m_pShownPage = nullptr;
    RShadowGlowPresetTab m_PresetPage;
    RShadowGlowCustomTab m_CustomPage;
    RSoftShadowSettings m_Shadow;
    RSoftGlowSettings m_Glow;
    bool m_fMixed = false;
    RSoftShadowSettings m_InitialShadow;
    RSoftGlowSettings m_InitialGlow;
    std::unique_ptr<RShadowGlowControlDoc> m_pDirectionDocument;
    std::unique_ptr<RShadowGlowControlView> m_pDirectionView;
    RComponentDocument* m_pPreview = nullptr;
};
