// The edge effects editor of the selected components: a soft vignette, an
// edge outline, a mask from the edge or full mask collections (offered when
// the component already has such a mask), or none. It shows the effect live
// on a copy of the first selected component; after OK the opener asks what
// was chosen and whether it differs from what the component had.
#pragma once

#include "collections/RBackdropGridCntrl.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RMaskSearchCollection.h"
#include "editors/shadowglow/EdgeEffectRules.h"
#include "editors/shadowglow/RPresetGridCtrl.h"
#include "framework/components/REffectSettings.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapColorButton.h"
#include "framework/controls/RBitmapRadioButton.h"
#include "framework/controls/RBitmapStatic.h"

#include <cstdint>
#include <memory>

class IComponentInfo;
class RBitmapImage;
class RCompositeSelection;
class RComponentDocument;
class RShadowGlowControlDoc;
class RShadowGlowControlView;

class REdgeEffectsDlg : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 1614;
    static constexpr int kPresetGridId = 2004;
    static constexpr int kMaskGridId = 3005;
    static constexpr int kPreviewId = 2003;
    static constexpr int kNoneButtonId = 2000;
    static constexpr int kVignetteButtonId = 1221;
    static constexpr int kOutlineButtonId = 1115;
    static constexpr int kColorButtonId = 1007;
    static constexpr UINT kNotAnImageMessage = 4572;

    REdgeEffectsDlg(RCompositeSelection* selection, IComponentInfo* info, CWnd* parent);
    ~REdgeEffectsDlg() override;

    // The chosen kind; true when it differs from the component's effect.
    bool GetChosenEffect(int& kind) const;
    RSoftVignetteSettings GetVignetteSettings() const { return m_Vignette; }
    REdgeOutlineSettings GetEdgeOutlineSettings() const { return m_Outline; }
    // The selected mask's picture, owned by the caller; null without one or
    // when the item holds no picture.
    std::unique_ptr<RBitmapImage> CreateMaskImage() const;
    // The selected mask item's id; 0 without one or when it cannot be read.
    std::uint32_t GetSelectedMaskId() const;

    int GetShownKind() const { return m_nShownKind; }
    bool IsNotAnImage() const { return m_fNotAnImage; }
    RPresetGridCtrl& GetPresetGrid() { return m_PresetGrid; }
    RBackdropGridCntrl& GetMaskGrid() { return m_MaskGrid; }
    RComponentDocument* GetPreviewComponent() const { return m_pPreview; }

    // Shows the presets of kind 0-3; false when they cannot be shown.
    bool ShowKind(int kind);

    BOOL OnInitDialog() override;
    // Enter on the colour button opens the colour dialog.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

    LRESULT OnGridSelChange(const MSG& message);
    LRESULT OnGridDoubleClick(const MSG& message);
    LRESULT OnNone(const MSG& message);
    LRESULT OnColor(const MSG& message);
    LRESULT OnVignetteButton(const MSG& message);
    LRESULT OnOutlineButton(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void CreatePreview();
    void ChooseInitialEffect();
    // Opens the mask collections of the kind and lists them in the mask grid.
    bool OpenMasks(int kind);
    void CloseMasks(int kind);
    // The position of the mask id among the results (their count when absent).
    int FindMask(std::uint32_t maskId) const;
    bool StartOnMask(int kind, std::uint32_t maskId);
    void ClearPreviewEffects();
    void ApplySpecialEdge();
    void ChooseColor();
    void InvalidatePreview();
    void SelectPreset(int index);
    const SearchResult* SelectedMask() const;

    RBitmapButton m_OK;
    RBitmapButton m_Cancel;
    RBitmapButton m_None;
    RBitmapRadioButton m_VignetteButton;
    RBitmapRadioButton m_OutlineButton;
    RBitmapStatic m_Labels[3];
    RPresetGridCtrl m_PresetGrid;
    RBackdropGridCntrl m_MaskGrid;
    RBitmapColorButton m_ColorButton;
    bool m_fNotAnImage = false;
    RECT m_FrameRect{};
    IComponentInfo* m_pInfo;
    RCompositeSelection* m_pSelection;
    std::unique_ptr<RShadowGlowControlDoc> m_pPreviewDocument;
    std::unique_ptr<RShadowGlowControlView> m_pPreviewView;
    RComponentDocument* m_pPreview = nullptr;
    RArray<SearchResult>* m_pResults = nullptr;
    int m_nResultsKind = -1; // the mask kind whose searcher holds m_pResults
    int m_nShownKind = kEdgeEffectVignette;
    int m_nChosenKind = kEdgeEffectNotChosen;
    int m_nVignetteIndex = -1;
    int m_nEdgeMaskIndex = -1;
    int m_nOutlineIndex = -1;
    int m_nFullMaskIndex = -1;
    int m_nInitialKind = kEdgeEffectNotChosen;
    int m_nInitialValue = -1;
    RSolidColor m_InitialOutlineColor;
    RSoftVignetteSettings m_Vignette;
    REdgeOutlineSettings m_Outline;
    RSpecialEdgeSettings m_SpecialEdge;
    // Which mask types this editor opened, so that it closes only those.
    bool m_fEdgeMasksOpen = false;
    bool m_fFullMasksOpen = false;
    std::unique_ptr<RCollectionSearcher<REdgeMaskSearchCollection>> m_pEdgeMaskSearcher;
    std::unique_ptr<RCollectionSearcher<RFullMaskSearchCollection>> m_pFullMaskSearcher;
    CFont m_DialogFont;
};
