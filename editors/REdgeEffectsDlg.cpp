/*
 * Runs a dialog that tries edge effects on a copy of the first selected component and remembers
 * the choice. The constructor reads the component's current settings; OnInitDialog then binds the
 * controls, builds the preview and picks the starting kind. Two states run side by side: the shown
 * kind decides which grid is on view, while the chosen kind is what the user has settled on, so
 * browsing another kind changes no choice. Mask results belong to searchers built over opened
 * collections, so grid, searcher and collections have to be released in that order.
 */
#include "editors/REdgeEffectsDlg.h"

#include "collections/ItemIdentity.h"
#include "editors/shadowglow/RShadowGlowControlDoc.h"
#include "editors/shadowglow/RShadowGlowControlView.h"
#include "framework/application/RCursor.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/components/RComponentCopy.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/RAlert.h"
#include "framework/graphics/RWinColorDlg.h"
#include "framework/images/RBitmapImage.h"
#include "framework/resources/RResourceManager.h"
#include "framework/selection/RCompositeSelection.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int kFrameId = 1182;
constexpr int kColorLabelId = 1181;
constexpr int kTitleId = 1185;
// The order matters: entry 1 becomes m_Labels[1], which ShowKind uses as the title.
constexpr int kLabelIds[3] = {kColorLabelId, kTitleId, 1205};
// Up, down and focus faces.
constexpr std::array<UINT, 3> kOkFaces{22206, 22204, 22205};
constexpr std::array<UINT, 3> kCancelFaces{22212, 22210, 22211};
constexpr std::array<UINT, 3> kNoneFaces{22254, 22252, 22253};
constexpr std::array<UINT, 3> kVignetteFaces{22294, 22293, 22295};
constexpr std::array<UINT, 3> kOutlineFaces{22291, 22290, 22292};
constexpr UINT kColorFaces[4] = {23118, 23116, 23117, 23119};
constexpr UINT kVignettePictures = 4650;
constexpr UINT kOutlinePictures = 4600;
// Titles of kinds 0-3.
constexpr UINT kKindTitles[4] = {4568, 4570, 4569, 4571};
// The copy fills this much of the preview, so that an outline has room.
constexpr float kPreviewFill = 0.8f;

CollectionType MaskType(int kind)
{
    return kind == kEdgeEffectEdgeMask ? kEdgeMaskCollection : kFullMaskCollection;
}

RComponentDocument* FirstSelected(RCompositeSelection* selection)
{
    // The empty test must come before front(), which has no valid result on an empty list.
    if (selection == nullptr || selection->IsEmpty())
        return nullptr;
    return selection->GetSelectedComponents().front();
}
} // namespace

BEGIN_MESSAGE_MAP(REdgeEffectsDlg, RBitmapBackDlg)
ON_CONTROL(LBN_SELCHANGE, REdgeEffectsDlg::kPresetGridId, &REdgeEffectsDlg::OnGridSelChange)
ON_CONTROL(LBN_SELCHANGE, REdgeEffectsDlg::kMaskGridId, &REdgeEffectsDlg::OnGridSelChange)
ON_CONTROL(LBN_DBLCLK, REdgeEffectsDlg::kPresetGridId, &REdgeEffectsDlg::OnGridDoubleClick)
ON_CONTROL(LBN_DBLCLK, REdgeEffectsDlg::kMaskGridId, &REdgeEffectsDlg::OnGridDoubleClick)
ON_CONTROL(BN_CLICKED, REdgeEffectsDlg::kNoneButtonId, &REdgeEffectsDlg::OnNone)
ON_CONTROL(BN_CLICKED, REdgeEffectsDlg::kColorButtonId, &REdgeEffectsDlg::OnColor)
ON_CONTROL(BN_CLICKED, REdgeEffectsDlg::kVignetteButtonId, &REdgeEffectsDlg::OnVignetteButton)
ON_CONTROL(BN_CLICKED, REdgeEffectsDlg::kOutlineButtonId, &REdgeEffectsDlg::OnOutlineButton)
END_MESSAGE_MAP()

REdgeEffectsDlg::REdgeEffectsDlg(RCompositeSelection* selection, IComponentInfo* info, CWnd* parent)
    : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, parent),
      m_MaskGrid(info, 4),
      m_pInfo(info),
      m_pSelection(selection)
{
    // The grids' window class has to be registered before the dialog creates its controls.
    RGridCtrlBase::RegisterWindowClass();
    RComponentDocument* component = FirstSelected(selection);
    if (component == nullptr)
    {
        // Without a component the settings keep their defaults, and the dialog later runs in its
        // reduced form for things that are not images.
        m_fNotAnImage = true;
        return;
    }
    m_Vignette = component->GetVignetteSettings();
    m_Outline = component->GetEdgeOutlineSettings();
    m_SpecialEdge = component->GetSpecialEdgeSettings();
    // Kept apart from m_Outline, whose colour changes while the dialog is in use; GetChosenEffect
    // compares the two.
    m_InitialOutlineColor = m_Outline.color;
    const std::unique_ptr<RInterface> edit = component->GetInterface(kEditImageInterfaceId);
    // Only the presence of the interface counts here; the object itself is dropped when the
    // constructor ends.
    m_fNotAnImage = dynamic_cast<REditImageInterface*>(edit.get()) == nullptr;
}

REdgeEffectsDlg::~REdgeEffectsDlg()
{
    // Closing the masks still calls the mask grid, so it has to happen here while the members are
    // alive. The view goes before the document that made it, and m_pPreview dangles once the
    // document is gone.
    CloseMasks(kEdgeEffectEdgeMask);
    CloseMasks(kEdgeEffectFullMask);
    m_pPreviewView.reset();
    m_pPreviewDocument.reset();
}

void REdgeEffectsDlg::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, IDOK, m_OK);
    DDX_Control(exchange, IDCANCEL, m_Cancel);
    DDX_Control(exchange, kNoneButtonId, m_None);
    DDX_Control(exchange, kVignetteButtonId, m_VignetteButton);
    DDX_Control(exchange, kOutlineButtonId, m_OutlineButton);
    for (int index = 0; index < 3; ++index)
        DDX_Control(exchange, kLabelIds[index], m_Labels[index]);
    DDX_Control(exchange, kPresetGridId, m_PresetGrid);
    DDX_Control(exchange, kMaskGridId, m_MaskGrid);
    DDX_Control(exchange, kColorButtonId, m_ColorButton);
}

BOOL REdgeEffectsDlg::OnInitDialog()
{
    RWaitCursor wait;
    // The base call comes first because the data exchange binds the button, label and grid members
    // to their windows, and the lines below work on those windows.
    RBitmapBackDlg::OnInitDialog();
    m_OK.LoadBitmaps(kOkFaces[0], kOkFaces[1], kOkFaces[2]);
    m_Cancel.LoadBitmaps(kCancelFaces[0], kCancelFaces[1], kCancelFaces[2]);
    m_None.LoadBitmaps(kNoneFaces[0], kNoneFaces[1], kNoneFaces[2]);
    if (m_fNotAnImage)
    {
        // What stays visible is the preset grid with its title and the None button, so a component
        // that is not an image is offered vignettes only.
        for (int id : {kMaskGridId, kVignetteButtonId, kOutlineButtonId, kColorButtonId, kColorLabelId})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
    }
    else
    {
        m_VignetteButton.LoadBitmaps(kVignetteFaces[0], kVignetteFaces[1], kVignetteFaces[2]);
        m_OutlineButton.LoadBitmaps(kOutlineFaces[0], kOutlineFaces[1], kOutlineFaces[2]);
        m_ColorButton.LoadBitmaps(kColorFaces[0], kColorFaces[1], kColorFaces[2], kColorFaces[3]);
    }
    if (CreateDialogFont(m_DialogFont))
        for (RBitmapStatic& label : m_Labels)
            label.SetFont(&m_DialogFont);
    if (CWnd* frame = GetDlgItem(kFrameId))
    {
        // The full frame is recorded in the dialog's client coordinates, which MoveWindow expects,
        // and before ShowKind first narrows it.
        frame->GetWindowRect(&m_FrameRect);
        ScreenToClient(&m_FrameRect);
    }
    m_PresetGrid.SizeCellsToClient(1, 4);
    m_MaskGrid.SizeCellsToClient(1, 4);
    // The preview has to exist before the initial effect is chosen, since that choice asks the
    // copy whether it has an alpha mask.
    CreatePreview();
    ChooseInitialEffect();
    return TRUE;
}

void REdgeEffectsDlg::CreatePreview()
{
    m_pPreviewDocument = std::make_unique<RShadowGlowControlDoc>();
    m_pPreviewView.reset(m_pPreviewDocument->CreateView(this, kPreviewId, kShadowGlowPassive));
    m_pPreviewDocument->AddRView(m_pPreviewView.get());
    RComponentDocument* source = FirstSelected(m_pSelection);
    // From here on a return leaves m_pPreview null with an empty preview on screen; the methods
    // that touch the copy test for that.
    if (source == nullptr)
        return;
    std::unique_ptr<RComponentDocument> copy = CopyComponent(*source);
    if (copy == nullptr)
        return;
    // The copy keeps its proportions, centred in the preview.
    const RRealSize area = m_pPreviewView->GetSize();
    const RRealSize size = copy->GetSize();
    // The smaller ratio makes the whole copy fit. With an area of 3000 × 3000 and a component of
    // 6000 × 2000 the ratios are 0.5 and 1.5, so the scale is 0.5 × 0.8 = 0.4, the copy becomes
    // 2400 × 800, and left and top are 300 and 1100. A size of zero on either side takes scale 1
    // and avoids the division.
    const float scale = size.width > 0 && size.height > 0
                            ? std::min(area.width / size.width, area.height / size.height) * kPreviewFill
                            : 1.0f;
    const float width = size.width * scale;
    const float height = size.height * scale;
    const float left = (area.width - width) / 2;
    const float top = (area.height - height) / 2;
    copy->SetFrame(RRealVectorRect(RRealRect(left, top, left + width, top + height)));
    // Shadow and glow are reset on the copy so that the preview shows the edge effect without
    // them.
    copy->SetShadowSettings(RSoftShadowSettings());
    copy->SetGlowSettings(RSoftGlowSettings());
    // The raw pointer has to be taken before the move; afterwards the document owns the copy and
    // m_pPreview only refers to it.
    m_pPreview = copy.get();
    m_pPreviewDocument->AddComponent(std::move(copy));
}

// Turns the component's settings into the starting kind, the selected cell and the initial values
// that GetChosenEffect later compares with. Chosen kind and preset index are set before ShowKind,
// because ShowKind selects a cell only when the kind it shows is the chosen one.
void REdgeEffectsDlg::ChooseInitialEffect()
{
    const bool hasMask = m_pPreview != nullptr && m_pPreview->HasAlphaMask();
    switch (ChooseEdgeStart(m_Vignette.on, hasMask, m_SpecialEdge.kind, m_Outline.on))
    {
    case EEdgeStart::kVignette:
        m_nChosenKind = m_nInitialKind = kEdgeEffectVignette;
        m_nVignetteIndex = m_nInitialValue = VignettePresetOf(m_Vignette.level);
        ShowKind(kEdgeEffectVignette);
        return;
    case EEdgeStart::kEdgeMask:
    case EEdgeStart::kFullMask:
    {
        const int kind = m_SpecialEdge.kind == kSpecialEdgeEdgeMask ? kEdgeEffectEdgeMask : kEdgeEffectFullMask;
        m_nChosenKind = m_nInitialKind = kind;
        // A mask's position is known only once its collections are open and searched, so here the
        // selection follows ShowKind. If the masks cannot be shown, the index and the initial
        // value stay at -1.
        if (ShowKind(kind))
        {
            const int position = FindMask(m_SpecialEdge.maskId);
            m_MaskGrid.SetCurSel(position);
            (kind == kEdgeEffectEdgeMask ? m_nEdgeMaskIndex : m_nFullMaskIndex) = position;
            m_nInitialValue = position;
        }
        return;
    }
    case EEdgeStart::kOutline:
        m_nChosenKind = m_nInitialKind = kEdgeEffectOutline;
        // The style holds the preset index as a float: style 2.0 selects cell 2, and
        // OnGridSelChange stores it back the same way.
        m_nOutlineIndex = m_nInitialValue = static_cast<int>(m_Outline.style);
        ShowKind(kEdgeEffectOutline);
        return;
    case EEdgeStart::kUnknownMask:
        // The mask's type is not known, so its id is looked up among the edge masks first and then
        // among the full masks. If neither has it, the vignettes appear with no cell selected, as
        // no kind has been chosen.
        for (int kind : {kEdgeEffectEdgeMask, kEdgeEffectFullMask})
            if (StartOnMask(kind, m_SpecialEdge.maskId))
                return;
        ShowKind(kEdgeEffectVignette);
        return;
    case EEdgeStart::kNothing:
        ShowKind(kEdgeEffectVignette);
        return;
    }
}

// Makes the kind the starting one only if its collections hold the id. On success the masks stay
// open, and ShowKind finds them already listed.
bool REdgeEffectsDlg::StartOnMask(int kind, std::uint32_t maskId)
{
    if (!OpenMasks(kind))
        return false;
    const int position = FindMask(maskId);
    // FindMask answers the count for an absent id: with 12 results a missing id gives 12, which is
    // no valid position. Without results it answers 0, hence the separate null test.
    if (m_pResults == nullptr || position >= m_pResults->Count())
    {
        CloseMasks(kind);
        return false;
    }
    m_nChosenKind = m_nInitialKind = kind;
    ShowKind(kind);
    m_MaskGrid.SetCurSel(position);
    (kind == kEdgeEffectEdgeMask ? m_nEdgeMaskIndex : m_nFullMaskIndex) = position;
    m_SpecialEdge.kind = static_cast<std::uint32_t>(kind);
    m_nInitialValue = position;
    return true;
}

int REdgeEffectsDlg::FindMask(std::uint32_t maskId) const
{
    if (m_pResults == nullptr)
        return 0;
    int position = 0;
    FindSearchResult(m_pResults, maskId, &position);
    return position;
}

bool REdgeEffectsDlg::OpenMasks(int kind)
{
    const bool edge = kind == kEdgeEffectEdgeMask;
    bool& open = edge ? m_fEdgeMasksOpen : m_fFullMasksOpen;
    // Already opened collections are not searched again. The answer is true only if the current
    // results are of this kind and not empty, so an earlier opening that found nothing keeps
    // answering false.
    if (open)
        return m_nResultsKind == kind && m_pResults != nullptr && m_pResults->Count() > 0;
    RWaitCursor wait;
    try
    {
        RArray<RChunkStorage*>& collections = RCollectionManager::TheCollectionManager().OpenCollectionsOfType(
            MaskType(kind));
        // Set as soon as the collections are open and before the search, which may throw, so that
        // CloseMasks will close them on each later path, including the empty ones.
        open = true;
        if (collections.Count() == 0)
            return false;
        RArray<SearchResult>* results = nullptr;
        if (edge)
        {
            m_pEdgeMaskSearcher = std::make_unique<RCollectionSearcher<REdgeMaskSearchCollection>>(collections);
            // The results live inside the searcher; m_pResults and the grid only borrow them, so
            // the searcher member has to outlast both uses.
            results = &m_pEdgeMaskSearcher->Search(0);
        }
        else
        {
            m_pFullMaskSearcher = std::make_unique<RCollectionSearcher<RFullMaskSearchCollection>>(collections);
            results = &m_pFullMaskSearcher->Search(0);
        }
        m_pResults = results;
        m_nResultsKind = kind;
        if (results->Count() == 0)
            return false;
        m_MaskGrid.SetResults(results);
        return true;
    }
    catch (...)
    {
        // Either call does nothing for a type that is not marked open, so this also works when
        // opening itself threw.
        CloseMasks(kEdgeEffectEdgeMask);
        CloseMasks(kEdgeEffectFullMask);
        return false;
    }
}

// Releases one mask type from the user down to the source: the grid lets go of the results, then
// the searcher that holds them is destroyed, then the collections it was built on are closed.
// Another order would leave the grid or the searcher with dangling references. Calling it twice is
// harmless.
void REdgeEffectsDlg::CloseMasks(int kind)
{
    const bool edge = kind == kEdgeEffectEdgeMask;
    bool& open = edge ? m_fEdgeMasksOpen : m_fFullMasksOpen;
    if (!open)
        return;
    // The grid is emptied only if it lists this kind; otherwise it may be showing the other type's
    // results.
    if (m_nResultsKind == kind)
    {
        m_MaskGrid.SetResults(nullptr);
        m_pResults = nullptr;
        m_nResultsKind = -1;
    }
    if (edge)
        m_pEdgeMaskSearcher.reset();
    else
        m_pFullMaskSearcher.reset();
    RCollectionManager::TheCollectionManager().CloseCollectionsOfType(MaskType(kind));
    open = false;
}

// Changes what is on view without changing the choice or the preview. The new presets are loaded
// first, and only on success do the grids swap and m_nShownKind change; on failure the buttons and
// title fall back to the kind shown before.
bool REdgeEffectsDlg::ShowKind(int kind)
{
    bool loaded = true;
    if (kind == kEdgeEffectVignette || kind == kEdgeEffectOutline)
    {
        const bool vignette = kind == kEdgeEffectVignette;
        m_PresetGrid.RemoveAll();
        const UINT first = vignette ? kVignettePictures : kOutlinePictures;
        // The range includes its last id, hence the minus one.
        loaded = m_PresetGrid.LoadPresets(first, first + kEdgePresetCount - 1);
        m_PresetGrid.SetTopIndex(0);
        const int index = vignette ? m_nVignetteIndex : m_nOutlineIndex;
        // The remembered cell is selected only when this kind is also the chosen one; otherwise -1
        // leaves the grid without a selection.
        m_PresetGrid.SetCurSel(m_nChosenKind == kind ? index : -1);
        if (!vignette)
            m_ColorButton.SetColor(RColor(m_Outline.color));
    }
    else
    {
        // Both mask types share one grid and one result pointer, so the other type is closed
        // before this one opens.
        CloseMasks(kind == kEdgeEffectEdgeMask ? kEdgeEffectFullMask : kEdgeEffectEdgeMask);
        loaded = OpenMasks(kind);
        if (loaded)
        {
            m_MaskGrid.SetTopIndex(0);
            const int index = kind == kEdgeEffectEdgeMask ? m_nEdgeMaskIndex : m_nFullMaskIndex;
            m_MaskGrid.SetCurSel(m_nChosenKind == kind ? index : -1);
        }
    }
    const bool masks = kind == kEdgeEffectEdgeMask || kind == kEdgeEffectFullMask;
    if (loaded)
    {
        m_PresetGrid.ShowWindow(masks ? SW_HIDE : SW_SHOW);
        m_MaskGrid.ShowWindow(masks ? SW_SHOW : SW_HIDE);
    }
    if (!m_fNotAnImage)
    {
        const int shown = loaded ? kind : m_nShownKind;
        // There is no button for masks, so the vignette button is checked for them too.
        m_VignetteButton.SetChecked(shown != kEdgeEffectOutline);
        m_OutlineButton.SetChecked(shown == kEdgeEffectOutline);
    }
    if (loaded)
        m_nShownKind = kind;
    RBitmapStatic& title = m_Labels[1];
    title.ShowWindow(SW_HIDE);
    title.SetText(RResourceManager::GetResourceManager().GetResourceString(kKindTitles[m_nShownKind]).c_str());
    title.ShowWindow(SW_SHOW);
    CWnd* frame = GetDlgItem(kFrameId);
    const bool outline = m_nShownKind == kEdgeEffectOutline;
    m_ColorButton.ShowWindow(outline ? SW_SHOW : SW_HIDE);
    m_ColorButton.EnableWindow(outline && !m_fNotAnImage);
    if (CWnd* label = GetDlgItem(kColorLabelId))
        label->ShowWindow(outline ? SW_SHOW : SW_HIDE);
    if (frame != nullptr)
    {
        RECT grid{};
        m_PresetGrid.GetClientRect(&grid);
        // The outline uses the full recorded frame; the other kinds shrink it to the preset grid's
        // width. A client rectangle starts at 0, so its right edge is that width.
        const int width = outline ? m_FrameRect.right - m_FrameRect.left : grid.right;
        frame->MoveWindow(m_FrameRect.left, m_FrameRect.top, width, m_FrameRect.bottom - m_FrameRect.top, TRUE);
    }
    return loaded;
}

// Takes vignette, outline and mask off the copy only; m_Vignette, m_Outline and m_SpecialEdge keep
// their values, so callers can apply one of them straight afterwards.
void REdgeEffectsDlg::ClearPreviewEffects()
{
    if (m_pPreview == nullptr)
        return;
    m_pPreview->SetVignetteSettings(RSoftVignetteSettings());
    m_pPreview->SetEdgeOutlineSettings(REdgeOutlineSettings());
    m_pPreview->ClearAlphaMask();
}

void REdgeEffectsDlg::InvalidatePreview()
{
    // The view may exist without a window, and then there is nothing to repaint.
    if (m_pPreviewView != nullptr && m_pPreviewView->GetSafeHwnd())
        m_pPreviewView->CWnd::Invalidate(TRUE);
}

// Serves both grids: the shown kind, not the sender, decides which selection counts. An index out
// of range returns before any state changes.
LRESULT REdgeEffectsDlg::OnGridSelChange(const MSG&)
{
    RWaitCursor wait;
    const int preset = m_PresetGrid.GetCurSel();
    const int mask = m_MaskGrid.GetCurSel();
    switch (m_nShownKind)
    {
    case kEdgeEffectVignette:
        // A notice without a preset changes nothing.
        if (preset < 0 || preset >= kEdgePresetCount)
            return 0;
        m_nChosenKind = kEdgeEffectVignette;
        m_nVignetteIndex = preset;
        ClearPreviewEffects();
        m_Vignette.on = true;
        m_Vignette.level = kVignetteLevels[static_cast<std::size_t>(preset)];
        m_Outline.on = false;
        if (m_pPreview != nullptr)
            m_pPreview->SetVignetteSettings(m_Vignette);
        InvalidatePreview();
        return 0;
    case kEdgeEffectOutline:
        if (m_fNotAnImage)
        {
            // The click has already selected a cell, so the selection is taken back before the
            // message appears.
            m_PresetGrid.SetCurSel(-1);
            RAlert::InformUser(kNotAnImageMessage);
            return 0;
        }
        if (preset < 0 || preset >= kEdgePresetCount)
            return 0;
        m_nChosenKind = kEdgeEffectOutline;
        m_nOutlineIndex = preset;
        ClearPreviewEffects();
        m_Vignette.on = false;
        m_Outline.on = true;
        m_Outline.style = static_cast<float>(preset);
        m_Outline.color = m_ColorButton.GetColor().GetSolidColor(0.0f);
        if (m_pPreview != nullptr)
            m_pPreview->SetEdgeOutlineSettings(m_Outline);
        InvalidatePreview();
        return 0;
    default:
        if (m_pResults == nullptr || mask < 0 || mask >= m_pResults->Count())
            return 0;
        if (m_nShownKind == kEdgeEffectEdgeMask)
        {
            m_nEdgeMaskIndex = mask;
            ClearPreviewEffects();
        }
        else
        {
            m_nFullMaskIndex = mask;
            m_Vignette.on = false;
            if (m_pPreview != nullptr)
                m_pPreview->SetVignetteSettings(m_Vignette);
        }
        // The chosen kind must be set first, because ApplySpecialEdge copies it into the settings.
        m_nChosenKind = m_nShownKind;
        ApplySpecialEdge();
        return 0;
    }
}

void REdgeEffectsDlg::ApplySpecialEdge()
{
    if (m_pPreview == nullptr)
        return;
    {
        // The inner block releases the interface object before the copy is changed. A copy that
        // offers no image interface is left as it was.
        std::unique_ptr<RInterface> image = m_pPreview->GetInterface(kImageInterfaceId);
        if (dynamic_cast<RImageInterface*>(image.get()) == nullptr)
            return;
    }
    m_SpecialEdge.maskImage = CreateMaskImage();
    m_SpecialEdge.maskId = GetSelectedMaskId();
    m_SpecialEdge.kind = static_cast<std::uint32_t>(m_nChosenKind);
    m_pPreview->ClearAlphaMask();
    m_pPreview->SetSpecialEdgeSettings(m_SpecialEdge);
    InvalidatePreview();
}

LRESULT REdgeEffectsDlg::OnGridDoubleClick(const MSG&)
{
    OnOK();
    return 0;
}

LRESULT REdgeEffectsDlg::OnNone(const MSG&)
{
    // The remembered indexes stay, but ShowKind will not reselect them, since no shown kind equals
    // the chosen one any more.
    m_nChosenKind = kEdgeEffectNone;
    m_PresetGrid.SetCurSel(-1);
    m_MaskGrid.SetCurSel(-1);
    ClearPreviewEffects();
    InvalidatePreview();
    return 0;
}

LRESULT REdgeEffectsDlg::OnColor(const MSG&)
{
    ChooseColor();
    return 0;
}

// Reached from the button and from Enter. Cancelling changes nothing; accepting a colour also
// chooses the outline kind, even if None or another kind was chosen before.
void REdgeEffectsDlg::ChooseColor()
{
    RWinColorDlg dialog(this, 0);
    dialog.SetColor(m_ColorButton.GetColor());
    if (dialog.DoModal() != IDOK)
        return;
    m_ColorButton.SetColor(dialog.SelectedColor());
    m_Outline.on = true;
    // A colour needs an outline to go with it, so the first preset is taken if none was picked
    // yet.
    if (m_nOutlineIndex < 0)
    {
        m_nOutlineIndex = 0;
        m_PresetGrid.SetCurSel(0);
        m_PresetGrid.RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // What the preview shows is what OK applies: an outline, alone.
    m_nChosenKind = kEdgeEffectOutline;
    m_Vignette.on = false;
    m_Outline.style = static_cast<float>(m_nOutlineIndex);
    m_Outline.color = m_ColorButton.GetColor().GetSolidColor(0.0f);
    ClearPreviewEffects();
    if (m_pPreview != nullptr)
        m_pPreview->SetEdgeOutlineSettings(m_Outline);
    InvalidatePreview();
}

LRESULT REdgeEffectsDlg::OnVignetteButton(const MSG&)
{
    ShowKind(kEdgeEffectVignette);
    return 0;
}

LRESULT REdgeEffectsDlg::OnOutlineButton(const MSG&)
{
    ShowKind(kEdgeEffectOutline);
    return 0;
}

BOOL REdgeEffectsDlg::PreTranslateMessage(MSG* message)
{
    CWnd* focus = CWnd::GetFocus();
    // Enter would otherwise reach the dialog's default handling; returning TRUE marks the key as
    // consumed.
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN && focus != nullptr &&
        focus->GetDlgCtrlID() == kColorButtonId)
    {
        ChooseColor();
        return TRUE;
    }
    return RBitmapBackDlg::PreTranslateMessage(message);
}

// Points into the searcher's results, so it is valid only until CloseMasks releases them.
const SearchResult* REdgeEffectsDlg::SelectedMask() const
{
    const int index = m_MaskGrid.GetCurSel();
    if (m_pResults == nullptr || index < 0 || index >= m_pResults->Count())
        return nullptr;
    return &(*m_pResults)[index];
}

std::unique_ptr<RBitmapImage> REdgeEffectsDlg::CreateMaskImage() const
{
    const SearchResult* result = SelectedMask();
    if (result == nullptr)
        return nullptr;
    // The item comes from an outside file: one without a picture gives no mask.
    try
    {
        // The component is temporary and dies on return, so the picture is handed out as a copy
        // that the caller owns.
        std::unique_ptr<RComponentDocument> component = result->CreateComponent(m_pInfo, 0, 0, RSize<float>(0, 0));
        if (component == nullptr)
            return nullptr;
        std::unique_ptr<RInterface> object = component->GetInterface(kImageInterfaceId);
        auto* image = dynamic_cast<RImageInterface*>(object.get());
        return image != nullptr ? image->CopyImage() : nullptr;
    }
    catch (...)
    {
        return nullptr;
    }
}

std::uint32_t REdgeEffectsDlg::GetSelectedMaskId() const
{
    const SearchResult* result = SelectedMask();
    if (result == nullptr || result->collection == nullptr)
        return 0;
    try
    {
        // The id is read from the collection at the item's position, and a failed read counts as
        // no id.
        return ReadItemId(*result->collection, result->dataPosition);
    }
    catch (...)
    {
        return 0;
    }
}

bool REdgeEffectsDlg::GetChosenEffect(int& kind) const
{
    kind = m_nChosenKind;
    // Stays -1 for None and for no choice, which have no cell.
    int current = -1;
    switch (m_nChosenKind)
    {
    case kEdgeEffectVignette:
        current = m_nVignetteIndex;
        break;
    case kEdgeEffectOutline:
        current = m_nOutlineIndex;
        break;
    case kEdgeEffectEdgeMask:
        current = m_nEdgeMaskIndex;
        break;
    case kEdgeEffectFullMask:
        current = m_nFullMaskIndex;
        break;
    default:
        break;
    }
    // The colour is passed separately, because a new colour on the same outline leaves both kind
    // and index equal to the initial ones.
    return EdgeEffectChanged(m_nChosenKind, m_nInitialKind, current, m_nInitialValue,
                             m_Outline.color != m_InitialOutlineColor);
}
