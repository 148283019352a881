// The image editor's effects page: nine artistic effects at three levels
// each, chosen from a grid of cells that show them on the picture, with a
// preview of the chosen one. Leaving the page applies what the preview shows.
#pragma once

#include "controls/picture/RImagePreviewCtrl.h"
#include "editors/adjust/REffectGridCtrl.h"
#include "editors/adjust/RImageAdjustPage.h"

class REffectsPage : public RImageAdjustPage
{
public:
    static constexpr UINT kTemplateId = 13116;
    enum EControl : int
    {
        kEffectGrid = 1000,
        kNoEffectButton = 1001,
        kPreviewControl = 1002,
    };
    static constexpr int kNoEffect = -1;
    static constexpr int kTintedGrey = 8;
    static constexpr int kEffectCount = 9;
    static constexpr int kLevelCount = 3;

    explicit REffectsPage(RTabbedEditImage& editor);

    int GetEffect() const { return m_Effect; }
    int GetLevel() const { return m_Level; }
    const RBitmapImage* GetPreview() const { return m_pPreview.get(); }
    REffectGridCtrl& GetGrid() { return m_Grid; }
    // How many times the preview was drawn.
    int GetPreviewCount() const { return m_PreviewCount; }

    // The effect at the level applied to image; kNoEffect leaves it.
    static void ApplyEffect(RBitmapImage& image, int effect, int level);
    // The tinted grey of the level as a new picture. Levels 1 and 2 turn
    // image itself grey on the way; level 0 leaves it.
    static RBitmapImage ApplyTintedGrey(RBitmapImage& image, int level);

    // Cell s of the grid: effect s / 3 at level s mod 3.
    void ChooseCell(int cell);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnShow() override;
    void ApplyToImage() override;
    bool HasChange() const override { return m_Effect != kNoEffect; }
    void ForgetChange() override;
    void StartOver() override;
    void OnUndo() override;
    int CountSteps() const override { return m_Effect != kNoEffect ? 1 : 0; }
    int GetFirstControl() const override { return kEffectGrid; }

private:
    void ChooseNoEffect();
    void RenderEffectPreview();
    void RenderCells();

    int m_Effect = kNoEffect;
    int m_Level = 0;
    int m_PreviewCount = 0;
    REffectGridCtrl m_Grid;
    RImagePreviewCtrl m_PreviewControl;
    std::unique_ptr<RBitmapImage> m_pPreview;
};
