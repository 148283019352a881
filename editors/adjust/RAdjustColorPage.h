// The image editor's adjust-colour page: a colour cast picked step by step
// on a hexagon of six hue previews round a centre preview of the current
// cast, weighted to the midtones or uniformly, optionally over a grey copy.
// Every change is a step that can be undone; leaving the page applies what
// the centre preview shows.
#pragma once

#include "controls/picture/RImagePreviewCtrl.h"
#include "editors/adjust/RCastLUTs.h"
#include "editors/adjust/RHexColorGrid.h"
#include "editors/adjust/RImageAdjustPage.h"
#include "framework/actions/RUndoableAction.h"

#include <array>

class RAdjustColorPage : public RImageAdjustPage
{
public:
    static constexpr UINT kTemplateId = 13115;
    enum EControl : int
    {
        kGreyButton = 1001,
        kMainPreview = 1002,
        kCentrePreview = 1003,
        kFirstCastPreview = 1004, // red, yellow, green, cyan, blue, magenta
        kMidtoneButton = 2004,
        kUniformButton = 2005,
    };
    enum EKind : int
    {
        kCastStep = 0,
        kWeighting = 1,
        kGreyStep = 2,
    };
    static constexpr int kHueCount = 6;

    explicit RAdjustColorPage(RTabbedEditImage& editor);
    ~RAdjustColorPage() override;

    int GetHue() const { return m_Hue; }
    float GetStrength() const { return m_Strength; }
    int GetWeighting() const { return m_Weighting; }
    int GetGreyCount() const { return m_GreyCount; }
    const RHexColorGrid& GetGrid() const { return m_Grid; }
    const RBitmapImage* GetSourcePreview() const { return m_pSource.get(); }
    const RBitmapImage* GetCentrePreview() const { return m_Centre.picture.get(); }
    // How many previews were drawn through their tables.
    int GetPreviewRebuildCount() const { return m_Rebuilds; }

    // One step towards the hue of cast preview index, as a click on it.
    void StepTowards(int index);
    void OnGreyScale();
    void SetWeighting(int weighting);

    // An action's undo: the grid goes back to old.
    void UndoAdjust(int kind, const RHexColorGrid& old);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnShow() override;
    void ApplyToImage() override;
    bool HasChange() const override { return m_Strength > 0.0f || m_GreyCount > 0; }
    void ForgetChange() override;
    void StartOver() override { m_Weighting = 0; }
    int GetFirstControl() const override { return m_Weighting != 0 ? kUniformButton : kMidtoneButton; }

private:
    struct RCastPreview
    {
        RCastLUTs tables{0, 0.0f, 0};
        bool built = false;
        RImagePreviewCtrl control;
        std::unique_ptr<RBitmapImage> picture;
    };

    // A move of the grid (RHexColorGrid::kNoMove for none); false when the
    // cast did not change and force is not set.
    bool SetCast(unsigned direction, bool force);
    void RebuildPreview(RCastPreview& preview);
    void RebuildCastPreviews();
    void BuildAllTables();
    void UpdatePreviewControls(bool all);
    void CheckWeightingButtons() const;
    void MakeSource();
    void SendStep(int kind, const RHexColorGrid& grid);
    // The grey button shows the picture in grey on the button face.
    void DrawGreyButton();

    RHexColorGrid m_Grid;
    int m_Hue = 0;
    float m_Strength = 0.0f;
    int m_Weighting = 0;
    int m_GreyCount = 0;
    int m_Rebuilds = 0;
    std::unique_ptr<RBitmapImage> m_pSource;
    RImagePreviewCtrl m_MainControl;
    RCastPreview m_Centre;
    std::array<RCastPreview, kHueCount> m_Casts;
    HBITMAP m_hGreyButtonBitmap{};
};

// A cast step, a weighting change or a grey step; undoing it puts the old
// cast back.
class RAdjustColorAction : public RUndoableAction
{
public:
    static const RMBCString kActionName;
    RAdjustColorAction(RAdjustColorPage* page, int kind, const RHexColorGrid& old);
    void Undo() override;
    bool WriteScript(RScript&) const override { return true; }

private:
    RAdjustColorPage* m_pPage;
    int m_Kind;
    RHexColorGrid m_Old;
};
