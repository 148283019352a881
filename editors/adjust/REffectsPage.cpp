/*
 * Holds one choice, an effect and a level, and works it out on a new preview picture from the
 * editor whenever the choice changes. A grid click goes through OnCommand and ChooseCell to
 * RenderEffectPreview; ApplyToImage runs the same ApplyEffect on the full picture when the base
 * page asks for it. The choice itself counts as the single step that undo takes back, so the page
 * adds nothing to the history.
 */
#include "editors/adjust/REffectsPage.h"

#include "editors/ImageEditGeometry.h"
#include "editors/RTabbedEditImage.h"
#include "editors/adjust/RCastLUTs.h"
#include "editors/adjust/RToneLUTs.h"
#include "framework/images/RImageLibrary.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

#include <array>

namespace
{
// The effects' parameters by level.
constexpr std::array<std::array<int, 3>, 8> kEffectParameters{{
    {0, 0, 0},
    {2, 2, 1},
    {16, 10, 6},
    {5, 3, 2},
    {127, 80, 40},
    {7, 12, 20},
    {3, 5, 8},
    {4, 3, 2},
}};

// How one level of the tinted grey is made: the cast's hue, amount and weighting, and whether a
// tone change precedes the grey.
struct RTintedGreyLevel
{
    bool toneFirst;
    int hue;
    float amount;
    int uniform;
};
constexpr std::array<RTintedGreyLevel, 3> kTintedGreyLevels{{
    {true, 36, 0.35f, 1},
    {false, 30, 0.4f, 0},
    {false, 40, 0.31f, 0},
}};

constexpr LONG kCellSide = 48;
} // namespace

REffectsPage::REffectsPage(RTabbedEditImage& editor) : RImageAdjustPage(kTemplateId, editor)
{
}

BOOL REffectsPage::OnInitDialog()
{
    RGridCtrlBase::RegisterWindowClass();
    return RImageAdjustPage::OnInitDialog();
}

void REffectsPage::DoDataExchange(CDataExchange* exchange)
{
    RImageAdjustPage::DoDataExchange(exchange);
    DDX_Control(exchange, kEffectGrid, m_Grid);
    DDX_Control(exchange, kPreviewControl, m_PreviewControl);
}

RBitmapImage REffectsPage::ApplyTintedGrey(RBitmapImage& image, int level)
{
    // The level is used as an index unchecked here; ApplyEffect tests it against kLevelCount
    // before calling.
    const RTintedGreyLevel& tint = kTintedGreyLevels[std::size_t(level)];
    RCastLUTs cast(tint.hue, tint.amount, tint.uniform);
    RImageLibrary library;
    RBitmapImage result;
    if (tint.toneFirst)
    {
        // Brighter and flatter, on a copy so that image keeps its colours: input 0 is shifted by
        // 0.12 + 0.096, input 255 by 0.12 - 0.096.
        RToneLUTs tone(0.24f, -0.24f, 1);
        RBitmapImage toned(image);
        ApplyTables(toned, tone);
        library.MakeGrayscale(toned);
        result = std::move(toned);
    }
    else
    {
        library.MakeGrayscale(image);
        result = image;
    }
    // The cast comes last, since turning the picture grey would wipe it out.
    ApplyTables(result, cast);
    return result;
}

void REffectsPage::ApplyEffect(RBitmapImage& image, int effect, int level)
{
    if (level < 0 || level >= kLevelCount)
        return;
    // Effect 8, kTintedGrey, lies just past the eight-row table and falls to the branch below;
    // kNoEffect matches neither and leaves the picture alone.
    if (effect >= 0 && effect < int(kEffectParameters.size()))
    {
        RImageLibrary library;
        library.ArtisticEffects(image, effect, kEffectParameters[std::size_t(effect)][std::size_t(level)]);
    }
    else if (effect == kTintedGrey)
        image = ApplyTintedGrey(image, level);
}

void REffectsPage::ChooseCell(int cell)
{
    if (cell < 0 || cell >= kEffectCount * kLevelCount)
        return;
    // Cell 25 is effect 8 at level 1.
    const int effect = cell / kLevelCount;
    const int level = cell % kLevelCount;
    if (effect == m_Effect && level == m_Level)
        return;
    m_Effect = effect;
    m_Level = level;
    RenderEffectPreview();
    UpdateUndoButton();
}

void REffectsPage::ChooseNoEffect()
{
    // Callers that need the undo button refreshed do it themselves afterwards.
    m_Effect = kNoEffect;
    m_Level = 0;
    // The grid has no window until DoDataExchange has bound it.
    if (m_Grid.GetSafeHwnd() != nullptr)
        m_Grid.SetCurSel(-1);
    RenderEffectPreview();
}

void REffectsPage::RenderEffectPreview()
{
    std::unique_ptr<RBitmapImage> preview = m_Editor.CreatePreview(m_PreviewControl);
    if (preview == nullptr)
        return;
    ApplyEffect(*preview, m_Effect, m_Level);
    ShowPreview(m_PreviewControl, m_pPreview, std::move(preview));
    ++m_PreviewCount;
}

void REffectsPage::RenderCells()
{
    RBitmapImage* picture = m_Editor.GetImageCopy();
    if (picture == nullptr)
        return;
    const RIntSize size = FitPreviewSize(RIntRect(0, 0, kCellSide, kCellSide), picture->GetSizeInLogicalUnits(),
                                         RIntSize(LONG(picture->GetWidthInPixels()),
                                                  LONG(picture->GetHeightInPixels())));
    std::unique_ptr<RBitmapImage> fitted = RTabbedEditImage::RenderPreview(*picture, size);
    std::vector<RBitmapImage> cells;
    cells.reserve(std::size_t(kEffectCount * kLevelCount));
    for (int cell = 0; cell < kEffectCount * kLevelCount; ++cell)
    {
        // ApplyEffect changes its picture in place, so each cell starts from its own copy.
        RBitmapImage sample(*fitted);
        ApplyEffect(sample, cell / kLevelCount, cell % kLevelCount);
        cells.push_back(std::move(sample));
    }
    m_Grid.SetCells(std::move(cells));
}

void REffectsPage::OnShow()
{
    RenderCells();
    // SetCells keeps the old selection, so it is cleared after the cells are filled.
    ChooseNoEffect();
    m_Grid.SetFocus();
    UpdateUndoButton();
}

void REffectsPage::ApplyToImage()
{
    if (RBitmapImage* picture = m_Editor.GetImageCopy())
    {
        // The effect runs on a copy, and the editor gets the finished picture in one step.
        auto applied = std::make_unique<RBitmapImage>(*picture);
        ApplyEffect(*applied, m_Effect, m_Level);
        m_Editor.ReplaceImage(std::move(applied));
    }
}

void REffectsPage::ForgetChange()
{
    m_Effect = kNoEffect;
    m_Level = 0;
}

void REffectsPage::StartOver()
{
    ChooseNoEffect();
}

void REffectsPage::OnUndo()
{
    if (m_Effect != kNoEffect)
        ChooseNoEffect();
    m_Grid.SetFocus();
    UpdateUndoButton();
}

BOOL REffectsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kNoEffectButton && HIWORD(wParam) == BN_CLICKED)
    {
        ChooseNoEffect();
        UpdateUndoButton();
        return TRUE;
    }
    if (LOWORD(wParam) == kEffectGrid && HIWORD(wParam) == LBN_SELCHANGE)
    {
        ChooseCell(m_Grid.GetCurSel());
        return TRUE;
    }
    return RImageAdjustPage::OnCommand(wParam, lParam);
}
