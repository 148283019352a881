/*
 * Lets the user tint a picture or turn it grey on small previews, and repeats the result on the
 * full picture when the page is applied. Clicks move a position on the colour grid; the hue and
 * strength read from it fill lookup tables, which are run over fresh renderings of one shared
 * source preview. User changes go into the history as actions that carry a grid position, and
 * undoing one calls back into the page. Showing the page must come first, because it creates the
 * source and triggers the first full table build.
 */
#include "editors/adjust/RAdjustColorPage.h"

#include "editors/ImageEditGeometry.h"
#include "editors/RTabbedEditImage.h"
#include "framework/actions/ActionStringIds.h"
#include "framework/application/RCursor.h"
#include "framework/images/RImageLibrary.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"

namespace
{
// Degrees between neighbouring cast previews: six of them cover the full circle, so index 2 stands
// for hue 120.
constexpr int kHueStep = 60;
} // namespace

const RMBCString RAdjustColorAction::kActionName("RAdjustColorAction");

// The grid is held by value, so later moves on the page do not alter what this step restores. The
// page is a plain pointer that the action does not own.
RAdjustColorAction::RAdjustColorAction(RAdjustColorPage* page, int kind, const RHexColorGrid& old)
    : RUndoableAction(kActionName, kUndoImageStringId, kUndoImageStringId), m_pPage(page), m_Kind(kind),
      m_Old(old)
{
}

void RAdjustColorAction::Undo()
{
    RUndoableAction::Undo();
    if (m_pPage != nullptr)
    {
        RWaitCursor wait;
        m_pPage->UndoAdjust(m_Kind, m_Old);
    }
}

RAdjustColorPage::RAdjustColorPage(RTabbedEditImage& editor) : RImageAdjustPage(kTemplateId, editor)
{
}

// The button does not own the bitmap set on it, so the page has to free the handle.
RAdjustColorPage::~RAdjustColorPage()
{
    if (m_hGreyButtonBitmap)
        ::DeleteObject(m_hGreyButtonBitmap);
}

// Composes a 24-bit bitmap the size of the button, with the grey picture centred inside a 4-pixel
// margin. Without a button, a picture or at least one pixel of room, the button keeps the face it
// has.
void RAdjustColorPage::DrawGreyButton()
{
    CWnd* button = GetDlgItem(kGreyButton);
    RBitmapImage* picture = m_Editor.GetImageCopy();
    if (button == nullptr || picture == nullptr)
        return;
    RECT client{0, 0, 0, 0};
    button->GetClientRect(&client);
    const RIntRect inside(client.left + 4, client.top + 4, client.right - 4, client.bottom - 4);
    if (inside.Width() < 1 || inside.Height() < 1)
        return;
    const RIntSize size = FitPreviewSize(
        inside, picture->GetSizeInLogicalUnits(),
        RIntSize(LONG(picture->GetWidthInPixels()), LONG(picture->GetHeightInPixels())));
    // Greying works in place, so it is done on this scaled rendering and leaves the editor's
    // picture in colour.
    std::unique_ptr<RBitmapImage> grey = RTabbedEditImage::RenderPreview(*picture, size);
    RImageLibrary library;
    library.MakeGrayscale(*grey);
    RBitmapImage face;
    face.Initialize(std::uint32_t(client.right - client.left), std::uint32_t(client.bottom - client.top), 24);
    const RSolidColor background(GetSysColor(COLOR_BTNFACE));
    for (std::uint32_t y = 0; y < face.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < face.GetWidthInPixels(); ++x)
            face.SetPixelColor(x, y, background);
    // Half of the spare room goes on each side: with 72 pixels inside and a picture 50 wide, left
    // is 4 + 11 = 15.
    const LONG left = inside.left + (inside.Width() - size.width) / 2;
    const LONG top = inside.top + (inside.Height() - size.height) / 2;
    for (std::uint32_t y = 0; y < grey->GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < grey->GetWidthInPixels(); ++x)
            face.SetPixelColor(std::uint32_t(left) + x, std::uint32_t(top) + y, grey->GetPixelColor(x, y));
    // The button gets the new bitmap before the old one is deleted, so it never holds a handle
    // that is already gone.
    const HBITMAP previous = m_hGreyButtonBitmap;
    m_hGreyButtonBitmap = face.CreatePlatformBitmap();
    button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, LPARAM(m_hGreyButtonBitmap.id));
    if (previous)
        ::DeleteObject(previous);
}

void RAdjustColorPage::DoDataExchange(CDataExchange* exchange)
{
    RImageAdjustPage::DoDataExchange(exchange);
    DDX_Control(exchange, kMainPreview, m_MainControl);
    DDX_Control(exchange, kCentrePreview, m_Centre.control);
    // Relies on the six cast controls having consecutive ids, 1004 to 1009, in hue order.
    for (int k = 0; k < kHueCount; ++k)
        DDX_Control(exchange, kFirstCastPreview + k, m_Casts[std::size_t(k)].control);
}

// Starts from a new rendering of the source each time, so casts do not pile up on one another.
// Without a source or a control window it does nothing and the count stays as it is.
void RAdjustColorPage::RebuildPreview(RCastPreview& preview)
{
    if (m_pSource == nullptr || preview.control.GetSafeHwnd() == nullptr)
        return;
    RECT client{0, 0, 0, 0};
    preview.control.GetClientRect(&client);
    const RIntSize size = FitPreviewSize(
        RIntRect(client.left, client.top, client.right, client.bottom), m_pSource->GetSizeInLogicalUnits(),
        RIntSize(LONG(m_pSource->GetWidthInPixels()), LONG(m_pSource->GetHeightInPixels())));
    std::unique_ptr<RBitmapImage> picture = RTabbedEditImage::RenderPreview(*m_pSource, size);
    ApplyTables(*picture, preview.tables);
    ShowPreview(preview.control, preview.picture, std::move(picture));
    ++m_Rebuilds;
}

void RAdjustColorPage::RebuildCastPreviews()
{
    for (RCastPreview& cast : m_Casts)
        RebuildPreview(cast);
}

// The six outer casts are at full strength and depend on nothing but the weighting, so a cast step
// can leave them alone. The centre also depends on the current hue and strength.
void RAdjustColorPage::BuildAllTables()
{
    m_Centre.tables.Build(m_Hue, m_Strength, m_Weighting);
    m_Centre.built = true;
    for (int k = 0; k < kHueCount; ++k)
    {
        RCastPreview& cast = m_Casts[std::size_t(k)];
        cast.tables.Build(k * kHueStep, 1.0f, m_Weighting);
        cast.built = true;
    }
}

// Returns true when the centre preview was rebuilt, which tells callers to repaint and, for a
// click, to record a step.
bool RAdjustColorPage::SetCast(unsigned direction, bool force)
{
    // The first call after the page is shown builds everything and ignores the direction; the grid
    // does not move.
    if (!m_Centre.built)
    {
        BuildAllTables();
        RebuildPreview(m_Centre);
        RebuildCastPreviews();
        return true;
    }
    m_Grid.Move(direction);
    int hue = 0;
    float strength = 0.0f;
    m_Grid.GetHueAndStrength(&hue, &strength);
    // A move that ends at the same hue and strength needs no redraw. Force is for callers that
    // have changed the source pixels under an unchanged cast.
    if (hue == m_Hue && strength == m_Strength && !force)
        return false;
    m_Hue = hue;
    m_Strength = strength;
    m_Centre.tables.Build(m_Hue, m_Strength, m_Weighting);
    RebuildPreview(m_Centre);
    return true;
}

void RAdjustColorPage::UpdatePreviewControls(bool all)
{
    m_Centre.control.Invalidate(TRUE);
    if (!all)
        return;
    m_MainControl.Invalidate(TRUE);
    for (RCastPreview& cast : m_Casts)
        cast.control.Invalidate(TRUE);
}

// Weighting 0 means midtones and anything else means uniform, so exactly one of the two buttons is
// checked.
void RAdjustColorPage::CheckWeightingButtons() const
{
    CheckDlgButton(kUniformButton, m_Weighting != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kMidtoneButton, m_Weighting != 0 ? BST_UNCHECKED : BST_CHECKED);
}

// Replaces the source with a fresh colour preview, which also drops any greying done in place. The
// control is given a plain pointer while m_pSource keeps ownership.
void RAdjustColorPage::MakeSource()
{
    m_pSource = m_Editor.CreatePreview(m_MainControl);
    if (m_pSource != nullptr)
        m_MainControl.SetImage(m_pSource.get(), false);
}

void RAdjustColorPage::SendStep(int kind, const RHexColorGrid& grid)
{
    m_History.SendAction(std::make_unique<RAdjustColorAction>(this, kind, grid));
    UpdateUndoButton();
}

// Resets cast and grey state but keeps the weighting, which therefore carries over to the next
// showing.
void RAdjustColorPage::OnShow()
{
    m_Grid.Reset();
    m_Hue = 0;
    m_Strength = 0.0f;
    CheckWeightingButtons();
    m_GreyCount = 0;
    MakeSource();
    // Makes the SetCast call below take its full build path, since the previews must be redrawn
    // from the new source.
    m_Centre.built = false;
    for (RCastPreview& cast : m_Casts)
        cast.built = false;
    DrawGreyButton();
    if (SetCast(RHexColorGrid::kNoMove, false))
        UpdatePreviewControls(true);
    UpdateUndoButton();
}

void RAdjustColorPage::StepTowards(int index)
{
    if (index < 0 || index >= kHueCount)
        return;
    RWaitCursor wait;
    // SetCast moves the grid, so the position to restore has to be copied first.
    const RHexColorGrid before = m_Grid;
    if (!SetCast(unsigned(index), false))
        return;
    UpdatePreviewControls(false);
    SendStep(kCastStep, before);
}

void RAdjustColorPage::SetWeighting(int weighting)
{
    if (weighting == m_Weighting)
        return;
    m_Weighting = weighting;
    BuildAllTables();
    RebuildPreview(m_Centre);
    RebuildCastPreviews();
    // The grid has not moved here, and undoing a weighting step does not read it.
    SendStep(kWeighting, m_Grid);
    UpdatePreviewControls(true);
}

// The first press greys the source in place; a later press counts only if a cast has been added
// since, and then just removes that cast. For example, grey, cast, grey leaves the count at 2 and
// the strength at 0.
void RAdjustColorPage::OnGreyScale()
{
    if (m_pSource == nullptr)
        return;
    if (m_GreyCount == 0)
    {
        RImageLibrary library;
        library.MakeGrayscale(*m_pSource);
        m_MainControl.SetImage(m_pSource.get(), false);
    }
    else if (!(m_Strength > 0.0f))
        return; // already grey, and no cast since
    // Recorded before the reset below, so that the action holds the cast being dropped.
    SendStep(kGreyStep, m_Grid);
    m_Grid.Reset();
    m_Hue = 0;
    m_Strength = 0.0f;
    // Forced, because the source may have just turned grey while hue and strength stayed at 0.
    if (SetCast(RHexColorGrid::kNoMove, true))
    {
        RebuildCastPreviews();
        UpdatePreviewControls(true);
    }
    ++m_GreyCount;
}

void RAdjustColorPage::UndoAdjust(int kind, const RHexColorGrid& old)
{
    switch (kind)
    {
    case kCastStep:
        m_Grid = old;
        if (SetCast(RHexColorGrid::kNoMove, false))
            UpdatePreviewControls(false);
        break;
    case kWeighting:
        // SetWeighting records a step only for a real change and its callers here pass 0 or 1, so
        // flipping gives the old value.
        m_Weighting = m_Weighting != 0 ? 0 : 1;
        BuildAllTables();
        RebuildPreview(m_Centre);
        RebuildCastPreviews();
        CheckWeightingButtons();
        UpdatePreviewControls(true);
        break;
    case kGreyStep:
        // Colour returns only when the last grey step is undone: going from 2 to 1 keeps the grey
        // source. This must precede SetCast, which redraws from that source.
        if (--m_GreyCount < 1)
        {
            // In colour again, at the main preview's size as when shown.
            m_GreyCount = 0;
            MakeSource();
        }
        m_Grid = old;
        if (SetCast(RHexColorGrid::kNoMove, true))
        {
            RebuildCastPreviews();
            UpdatePreviewControls(true);
        }
        break;
    default:
        break;
    }
}

// Works on a copy and greys before tinting, as the previews do; the other way round, greying would
// wipe out the tint. One greying is enough whatever the count.
void RAdjustColorPage::ApplyToImage()
{
    RBitmapImage* picture = m_Editor.GetImageCopy();
    if (picture == nullptr)
        return;
    auto applied = std::make_unique<RBitmapImage>(*picture);
    if (m_GreyCount > 0)
    {
        RImageLibrary library;
        library.MakeGrayscale(*applied);
    }
    if (m_Strength > 0.0f)
    {
        RCastLUTs cast(m_Hue, m_Strength, m_Weighting);
        ApplyTables(*applied, cast);
    }
    m_Editor.ReplaceImage(std::move(applied));
}

// Leaves nothing for HasChange to report. Previews and tables stay as they are until the page is
// shown again.
void RAdjustColorPage::ForgetChange()
{
    m_Grid.Reset();
    m_Hue = 0;
    m_Strength = 0.0f;
    m_GreyCount = 0;
}

BOOL RAdjustColorPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case kMidtoneButton:
            SetWeighting(0);
            return TRUE;
        case kUniformButton:
            SetWeighting(1);
            return TRUE;
        case kGreyButton:
        {
            RWaitCursor wait;
            OnGreyScale();
            return TRUE;
        }
        default:
            break;
        }
    }
    return RImageAdjustPage::OnCommand(wParam, lParam);
}

LRESULT RAdjustColorPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A press on a child window reaches its parent as this message, with the position in the
    // parent's client coordinates. The message still goes on to the base class afterwards.
    if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_LBUTTONDOWN)
    {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const HWND child = ::ChildWindowFromPoint(m_hWnd, point);
        // The null check keeps a point with no child from matching a preview control that has no
        // window yet.
        for (int k = 0; k < kHueCount; ++k)
            if (child != HWND() && child == m_Casts[std::size_t(k)].control.GetSafeHwnd())
                StepTowards(k);
    }
    return RImageAdjustPage::WindowProc(message, wParam, lParam);
}
