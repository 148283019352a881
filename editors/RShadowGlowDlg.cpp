/*
 * Edits one shadow or glow in member copies and shows it on a picture held by a small control
 * document. m_Shadow and m_Glow are the working values, while m_Record carries the edited effect
 * in preset form for searching and loading. Messages from the two pages reach handlers that change
 * the working values and then call ShowOnPreview. ShowPage loads the values into the page it opens
 * and uses the preview's view unchecked, so CreatePreview must have succeeded first. The opener
 * collects the result through GetShadowSettings or GetGlowSettings.
 */
#include "editors/RShadowGlowDlg.h"

#include "editors/shadowglow/FocusCycle.h"
#include "editors/shadowglow/RShadowGlowControlDoc.h"
#include "editors/shadowglow/RShadowGlowControlView.h"
#include "editors/shadowglow/ShadowGlowMessages.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentAttributes.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/RAlert.h"
#include "framework/images/RBitmapImage.h"
#include "framework/resources/RResourceManager.h"
#include "framework/selection/RCompositeSelection.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"

#include <array>
#include <cmath>

namespace
{
constexpr int kOkButton = IDOK;
constexpr int kCancelButton = IDCANCEL;
// Up, down and focus faces.
constexpr std::array<UINT, 3> kOkFaces{22206, 22204, 22205};
constexpr std::array<UINT, 3> kCancelFaces{22212, 22210, 22211};
constexpr std::array<UINT, 3> kNoneFaces{22254, 22252, 22253};
constexpr std::array<UINT, 3> kShadowCustomFaces{22242, 22240, 22241};
constexpr std::array<UINT, 3> kShadowPresetFaces{22251, 22249, 22250};
constexpr std::array<UINT, 3> kGlowCustomFaces{22239, 22237, 22238};
constexpr std::array<UINT, 3> kGlowPresetFaces{22245, 22243, 22244};
constexpr UINT kGlowTitle = 4558;
constexpr UINT kGlowNoneText = 4560;
constexpr UINT kShadowPresetTitle = 4565;
constexpr UINT kShadowCustomTitle = 4566;
constexpr UINT kGlowCaption = 4567;
// Focus stops while the preset page is up. The preset button's id stands for the pair of page
// buttons here; PreTranslateMessage turns it into the button of the page shown.
constexpr int kPresetCycle[5] = {kOkButton, kCancelButton, kShadowGlowPresetButton, kShadowGlowPresetGrid,
                                 kShadowGlowNoneButton};
constexpr int kCustomCycle[7] = {kOkButton,
                                 kCancelButton,
                                 kShadowGlowPresetButton,
                                 kShadowGlowOpacitySlider,
                                 kShadowGlowSoftnessSlider,
                                 kShadowGlowColorButton,
                                 kShadowGlowNoneButton};
// The preview picture fills five ninths of the direction control each way.
constexpr double kPreviewMargin = 4.0 / 9.0;

// Start values for a selection whose shadows differ. The effect begins switched off; opening the
// custom page or changing a value there switches it on.
RSoftShadowSettings MixedShadowDefaults()
{
    RSoftShadowSettings settings;
    settings.on = false;
    settings.distance = 0.08f;
    // asin(1) is half of pi, so this is a quarter of pi, about 0.785 radians or 45 degrees.
    settings.angle = static_cast<float>(std::asin(1.0) / 2.0);
    settings.opacity = 0.6f;
    settings.color = RSolidColor(kColorBlack);
    settings.softness = 0.1f;
    return settings;
}

RSoftGlowSettings MixedGlowDefaults()
{
    RSoftGlowSettings settings;
    settings.on = false;
    settings.opacity = 0.3f;
    settings.color = RSolidColor(kColorDefaultGlow);
    settings.softness = 0.0f;
    return settings;
}

RMBCString ResourceText(UINT id)
{
    return RResourceManager::GetResourceManager().GetResourceString(id);
}
} // namespace

BEGIN_MESSAGE_MAP(RShadowGlowDlg, RBitmapBackDlg)
ON_NOTIFY(TCN_SELCHANGE, RShadowGlowDlg::kPageFrameId, &RShadowGlowDlg::OnPageFrameChange)
ON_WM_DESTROY()
ON_CONTROL(BN_CLICKED, kShadowGlowNoneButton, &RShadowGlowDlg::OnNone)
ON_MESSAGE(UM_SHADOWGLOW_PRESET, &RShadowGlowDlg::OnPresetChosen)
ON_MESSAGE(UM_SHADOWGLOW_CUSTOM, &RShadowGlowDlg::OnCustomValue)
ON_MESSAGE(UM_SHADOWGLOW_PRESET_OK, &RShadowGlowDlg::OnPresetDoubleClick)
ON_CONTROL(BN_CLICKED, kShadowGlowCustomButton, &RShadowGlowDlg::OnCustomButton)
ON_CONTROL(BN_CLICKED, kShadowGlowPresetButton, &RShadowGlowDlg::OnPresetButton)
END_MESSAGE_MAP()

RShadowGlowDlg::RShadowGlowDlg(RCompositeSelection* selection, bool fShadow, CWnd* parent)
    : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, parent),
      m_fShadow(fShadow),
      m_PresetPage(fShadow, this),
      m_CustomPage(fShadow, this)
{
    m_nIDHelp = fShadow ? kShadowHelpId : kGlowHelpId;
    ReadStartingSettings(selection);
}

RShadowGlowDlg::~RShadowGlowDlg()
{
    // The view goes first, because the document created it and was given a plain pointer to it.
    m_pDirectionView.reset();
    m_pDirectionDocument.reset();
}

// The first component supplies the settings and the others are compared with it on the edited
// effect alone. With a null or empty selection the settings keep the values they were constructed
// with.
void RShadowGlowDlg::ReadStartingSettings(RCompositeSelection* selection)
{
    const std::vector<RComponentDocument*> components =
        selection != nullptr ? selection->GetSelectedComponents() : std::vector<RComponentDocument*>();
    if (!components.empty())
    {
        m_Shadow = components.front()->GetShadowSettings();
        m_Glow = components.front()->GetGlowSettings();
    }
    // Starts at 1 because component 0 is the yardstick. Setting m_fMixed ends the loop, so the
    // defaults put in below are not compared with a further component.
    for (std::size_t index = 1; index < components.size() && !m_fMixed; ++index)
    {
        const bool differs = m_fShadow ? components[index]->GetShadowSettings() != m_Shadow
                                       : components[index]->GetGlowSettings() != m_Glow;
        if (!differs)
            continue;
        m_Shadow = MixedShadowDefaults();
        m_Glow = MixedGlowDefaults();
        m_fMixed = true;
    }
    // Taken after the mixed defaults may have gone in, so these are the values the dialog opened
    // with, which need not be those of a component.
    m_InitialShadow = m_Shadow;
    m_InitialGlow = m_Glow;
}

void RShadowGlowDlg::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kOkButton, m_OK);
    DDX_Control(exchange, kCancelButton, m_Cancel);
    DDX_Control(exchange, kShadowGlowNoneButton, m_None);
    DDX_Control(exchange, kShadowGlowCustomButton, m_CustomButton);
    DDX_Control(exchange, kShadowGlowPresetButton, m_PresetButton);
    DDX_Control(exchange, kTitleId, m_Title);
}

void RShadowGlowDlg::LoadButtonFaces()
{
    m_OK.LoadBitmaps(kOkFaces[0], kOkFaces[1], kOkFaces[2]);
    m_Cancel.LoadBitmaps(kCancelFaces[0], kCancelFaces[1], kCancelFaces[2]);
    m_None.LoadBitmaps(kNoneFaces[0], kNoneFaces[1], kNoneFaces[2]);
    const auto& custom = m_fShadow ? kShadowCustomFaces : kGlowCustomFaces;
    const auto& preset = m_fShadow ? kShadowPresetFaces : kGlowPresetFaces;
    m_CustomButton.LoadBitmaps(custom[0], custom[1], custom[2]);
    m_PresetButton.LoadBitmaps(preset[0], preset[1], preset[2]);
    // For a shadow the window texts stay as they are; a glow replaces the caption and the text of
    // the None button.
    if (!m_fShadow)
    {
        SetWindowText(ResourceText(kGlowCaption).c_str());
        m_None.SetWindowText(ResourceText(kGlowNoneText).c_str());
    }
}

BOOL RShadowGlowDlg::OnInitDialog()
{
    RWaitCursor wait;
    RBitmapBackDlg::OnInitDialog();
    if (CreateDialogFont(m_DialogFont))
        m_Title.SetFont(&m_DialogFont);
    LoadButtonFaces();
    if (CWnd* frame = GetDlgItem(kPageFrameId))
    {
        RECT place{};
        frame->GetClientRect(&place);
        // Each of the two tabs gets half the frame's width: a frame 300 wide gives tabs of 150.
        // The low word is the width, the high word the height.
        frame->SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(place.right / 2, 0));
    }
    try
    {
        // Throws when the picture, the component manager, the component or its image interface is
        // missing. The dialog then ends as if cancelled, before a page is shown.
        CreatePreview();
    }
    catch (...)
    {
        RAlert::AlertUser(kCannotOpenAlert);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // The search compares m_Record, so it has to be filled from the settings first. The outcome
    // decides the first page and is kept by ShowPage because initial is true.
    RecordFromSettings();
    FindMatchingRecord();
    // A matching preset opens the preset page. An effect that is on but matches none opens the
    // custom page, and one that is off without a match opens the presets.
    const int first = m_fPresetMatched ? kPresetPage : IsOn() ? kCustomPage : kPresetPage;
    ShowPage(first, true);
    m_Cancel.SetFocus();
    // FALSE tells the dialog manager that the focus has been set here, so it does not move it to
    // the first control.
    return FALSE;
}

// Builds the document, its view and an image component, then gives the component the edited
// effect. m_pPreview is set near the end, so it stays null if a step before that throws.
void RShadowGlowDlg::CreatePreview()
{
    m_pDirectionDocument = std::make_unique<RShadowGlowControlDoc>();
    m_pDirectionView.reset(m_pDirectionDocument->CreateView(
        this, kPreviewId, m_fShadow ? kShadowGlowShadow : kShadowGlowGlow));
    m_pDirectionDocument->AddRView(m_pDirectionView.get());

    RBitmapImage picture;
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (!picture.Initialize(YResourceId(kPreviewBitmapId)) || manager == nullptr)
        ThrowException(kUnknownError);
    std::unique_ptr<RComponentDocument> component = manager->CreateNewComponent(
        RMBCString("Image"), nullptr, nullptr, RComponentAttributes(), RRealVectorRect(RRealRect(0, 0, 1, 1)), 0);
    if (component == nullptr)
        ThrowException(kUnknownError);
    {
        // The inner block releases the interface object before the component is resized and handed
        // to the document.
        std::unique_ptr<RInterface> object = component->GetInterface(kImageInterfaceId);
        auto* image = dynamic_cast<RImageInterface*>(object.get());
        if (image == nullptr)
            ThrowException(kUnknownError);
        image->SetImage(picture);
    }
    // Centres the picture in the control. With an area 180 wide the picture is 180 * 5/9 = 100
    // wide and starts at (180 - 100) / 2 = 40.
    const RRealSize area = m_pDirectionView->GetSize();
    const auto width = static_cast<float>(area.width * (1.0 - kPreviewMargin));
    const auto height = static_cast<float>(area.height * (1.0 - kPreviewMargin));
    const float left = (area.width - width) / 2;
    const float top = (area.height - height) / 2;
    component->SetFrame(RRealVectorRect(RRealRect(left, top, left + width, top + height)));
    // The plain pointer is taken before the move empties component. From then on m_pPreview does
    // not own what it points to.
    m_pPreview = component.get();
    m_pDirectionDocument->AddComponent(std::move(component));
    ShowOnPreview();
}

void RShadowGlowDlg::ShowOnPreview()
{
    if (m_pPreview == nullptr)
        return;
    // Just the edited effect is written; the other one is left as the component has it.
    if (m_fShadow)
        m_pPreview->SetShadowSettings(m_Shadow);
    else
        m_pPreview->SetGlowSettings(m_Glow);
}

void RShadowGlowDlg::InvalidatePreview(bool erase)
{
    // The qualified name calls the window class's Invalidate even if the view has one of its own.
    // The handle check skips a view without a window.
    if (m_pDirectionView != nullptr && m_pDirectionView->GetSafeHwnd())
        m_pDirectionView->CWnd::Invalidate(erase ? TRUE : FALSE);
}

void RShadowGlowDlg::SwitchOn()
{
    if (m_fShadow)
        m_Shadow.on = true;
    else
        m_Glow.on = true;
}

void RShadowGlowDlg::RecordFromSettings()
{
    if (m_fShadow)
        SettingsToPreset(m_Shadow, m_Record);
    else
        SettingsToPreset(m_Glow, m_Record);
}

void RShadowGlowDlg::SettingsFromRecord()
{
    if (m_fShadow)
        m_Shadow = PresetToShadow(m_Record);
    else
        m_Glow = PresetToGlow(m_Record);
}

// A negative index means that no stored preset equals m_Record. m_nPresetIndex counts only while
// m_fPresetMatched is true, which is why GetPresetIndex tests the flag.
void RShadowGlowDlg::FindMatchingRecord()
{
    m_nPresetIndex = FindMatchingPreset(AfxGetResourceHandle(), m_fShadow, m_Record);
    m_fPresetMatched = m_nPresetIndex >= 0;
}

void RShadowGlowDlg::SetTitle(UINT stringId)
{
    // Hidden while the text changes, so that the background beneath repaints.
    m_Title.ShowWindow(SW_HIDE);
    m_Title.SetText(ResourceText(stringId).c_str());
    m_Title.ShowWindow(SW_SHOW);
}

// Makes a page's window the first time it is asked for and returns true at once afterwards. False
// means that the window could not be created.
bool RShadowGlowDlg::CreatePage(int page)
{
    CDialog& dialog = page == kPresetPage ? static_cast<CDialog&>(m_PresetPage) : m_CustomPage;
    if (dialog.GetSafeHwnd())
        return true;
    if (!dialog.Create(page == kPresetPage ? RShadowGlowPresetTab::kTemplateId : RShadowGlowCustomTab::kTemplateId,
                       this))
        return false;
    // Beside the preview, under the page buttons, above the other controls.
    RECT preview{};
    RECT button{};
    if (CWnd* control = GetDlgItem(kPreviewId))
        control->GetWindowRect(&preview);
    m_CustomButton.GetWindowRect(&button);
    // Both rectangles are in screen coordinates, so the corner is converted to the dialog's client
    // area before the page is placed. SWP_NOSIZE keeps the size from the page's template and makes
    // the two zeros irrelevant.
    POINT corner{preview.right, button.bottom};
    ScreenToClient(&corner);
    dialog.SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE);
    return true;
}

void RShadowGlowDlg::ShowPage(int page, bool initial)
{
    // Asking for the page already on show changes nothing. Before the first page there is no
    // m_pShownPage, so the initial call passes even though m_nCurrentPage already says presets.
    if (m_pShownPage != nullptr && page == m_nCurrentPage)
        return;
    if (m_pShownPage != nullptr && m_pShownPage->GetSafeHwnd())
        m_pShownPage->ShowWindow(SW_HIDE);
    // With no page shown yet this is -1, which equals no page, so CheckPageButtons clears the
    // other button on the first call.
    const int previousPage = m_pShownPage != nullptr ? m_nCurrentPage : -1;
    if (!CreatePage(page))
    {
        RAlert::AlertUser(kCannotOpenAlert);
        if (m_pShownPage == nullptr)
            return;
        // The old page was hidden above; falling back to its number lets the rest of the method
        // load and show it again.
        page = m_nCurrentPage;
    }
    m_nCurrentPage = page;
    m_pShownPage = page == kPresetPage ? static_cast<CDialog*>(&m_PresetPage) : &m_CustomPage;
    // Selecting a tab by message does not send TCN_SELCHANGE, so this does not lead back into
    // OnPageFrameChange.
    if (CWnd* frame = GetDlgItem(kPageFrameId))
        frame->SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(page));
    if (page == kCustomPage)
    {
        // Opening the custom page switches the effect on even after None, so its controls act on
        // something visible.
        if (!IsOn())
            SwitchOn();
        if (m_fShadow)
            m_CustomPage.Load(m_Shadow);
        else
            m_CustomPage.Load(m_Glow);
        ShowOnPreview();
        InvalidatePreview(false);
        // Dragging in the preview is allowed for a shadow on this page; a glow has no direction to
        // drag.
        m_pDirectionView->SetInteractive(m_fShadow);
        SetTitle(m_fShadow ? kShadowCustomTitle : kGlowTitle);
        // Values on this page are no longer tied to a preset, so GetPresetIndex reports -1 from
        // here on.
        m_fPresetMatched = false;
    }
    else
    {
        // The custom page may have changed the settings, so the record is rebuilt before the
        // search below. On the initial call the result found by OnInitDialog is used instead of
        // searching again.
        RecordFromSettings();
        ShowOnPreview();
        m_pDirectionView->SetInteractive(false);
        SetTitle(m_fShadow ? kShadowPresetTitle : kGlowTitle);
        if (!initial)
            FindMatchingRecord();
        // An index of -1 clears the grid's selection when no preset matches.
        m_PresetPage.GetGrid().SetCurSel(m_fPresetMatched ? m_nPresetIndex : -1);
    }
    m_pShownPage->ShowWindow(SW_SHOW);
    CheckPageButtons(previousPage);
}

// Leaves one page button checked. The other is cleared when the page differs from the one before,
// which includes the first call with -1.
void RShadowGlowDlg::CheckPageButtons(int previousPage)
{
    RBitmapRadioButton& checked = m_nCurrentPage == kCustomPage ? m_CustomButton : m_PresetButton;
    RBitmapRadioButton& other = m_nCurrentPage == kCustomPage ? m_PresetButton : m_CustomButton;
    if (previousPage != m_nCurrentPage)
        other.SetChecked(false);
    checked.SetChecked(true);
}

LRESULT RShadowGlowDlg::OnPageFrameChange(const MSG&)
{
    CWnd* frame = GetDlgItem(kPageFrameId);
    const auto page = frame != nullptr ? static_cast<int>(frame->SendMessage(TCM_GETCURSEL)) : -1;
    // The frame holds no items; an index that names no page is ignored.
    if (page != kPresetPage && page != kCustomPage)
        return 0;
    ShowPage(page, false);
    // When the focus is not on the tab frame it goes to the page's first child window. While it is
    // on the frame it stays, so the user can keep moving between tabs.
    if (CWnd::GetFocus() != frame && m_pShownPage != nullptr)
        if (const HWND top = ::GetWindow(m_pShownPage->GetSafeHwnd(), GW_CHILD))
            ::SetFocus(top);
    return 0;
}

LRESULT RShadowGlowDlg::OnDestroy(const MSG&)
{
    // A page the user never opened has no window and is skipped.
    for (CDialog* page : {static_cast<CDialog*>(&m_PresetPage), static_cast<CDialog*>(&m_CustomPage)})
        if (page->GetSafeHwnd())
            page->EndDialog(1);
    return Default();
}

// Switches the effect off but keeps its other values, except that a glow also loses its softness.
// The page on show then follows: the grid drops its selection, or the custom controls are loaded
// again.
LRESULT RShadowGlowDlg::OnNone(const MSG&)
{
    InvalidatePreview(false);
    if (m_fShadow)
        m_Shadow.on = false;
    else
    {
        m_Glow.on = false;
        m_Glow.softness = 0.0f;
    }
    ShowOnPreview();
    InvalidatePreview(false);
    if (m_nCurrentPage == kPresetPage)
        m_PresetPage.GetGrid().SetCurSel(-1);
    else if (m_fShadow)
        m_CustomPage.Load(m_Shadow);
    else
        m_CustomPage.Load(m_Glow);
    return 0;
}

// wParam is the preset's offset from the first resource id of its kind, so 3 loads first + 3. The
// id is cut to 16 bits.
LRESULT RShadowGlowDlg::OnPresetChosen(const MSG& message)
{
    const UINT first = m_fShadow ? kShadowPresetFirstId : kGlowPresetFirstId;
    const auto id = static_cast<UINT>(static_cast<WORD>(first + static_cast<UINT>(message.wParam)));
    ShadowGlowPreset read;
    // Read into a local first, so a failed load leaves m_Record whole and the settings are rebuilt
    // from the previous record.
    if (LoadPreset(AfxGetResourceHandle(), id, m_fShadow, read))
        m_Record = read;
    SettingsFromRecord();
    ShowOnPreview();
    InvalidatePreview(true);
    return 0;
}

// wParam names the control that changed and lParam carries its new value. The lambda serves both
// effects because their settings share the fields it touches.
LRESULT RShadowGlowDlg::OnCustomValue(const MSG& message)
{
    InvalidatePreview(false);
    const auto control = static_cast<int>(message.wParam);
    const auto value = static_cast<std::int32_t>(message.lParam);
    // From the preview, so that an angle or distance dragged there is kept.
    auto apply = [&](auto& settings)
    {
        // Any message from the custom page switches the effect on, also after None. Sliders count
        // in hundredths, so 60 becomes 0.6, while the colour button sends a COLORREF.
        settings.on = true;
        if (control == kShadowGlowOpacitySlider)
            settings.opacity = static_cast<float>(value) * 0.01f;
        else if (control == kShadowGlowSoftnessSlider)
            settings.softness = static_cast<float>(value) * 0.01f;
        else if (control == kShadowGlowColorButton)
            settings.color = RSolidColor(static_cast<COLORREF>(value));
    };
    if (m_fShadow)
    {
        // Should there be no preview, the dialog's own copy serves as the base.
        RSoftShadowSettings settings = m_pPreview != nullptr ? m_pPreview->GetShadowSettings() : m_Shadow;
        apply(settings);
        m_Shadow = settings;
    }
    else
    {
        RSoftGlowSettings settings = m_pPreview != nullptr ? m_pPreview->GetGlowSettings() : m_Glow;
        apply(settings);
        m_Glow = settings;
    }
    ShowOnPreview();
    // The background follows the colour (black behind white).
    InvalidatePreview(control == kShadowGlowColorButton);
    return 1;
}

LRESULT RShadowGlowDlg::OnPresetDoubleClick(const MSG&)
{
    OnOK();
    return 0;
}

LRESULT RShadowGlowDlg::OnCustomButton(const MSG&)
{
    ShowPage(kCustomPage, false);
    return 0;
}

LRESULT RShadowGlowDlg::OnPresetButton(const MSG&)
{
    ShowPage(kPresetPage, false);
    return 0;
}

void RShadowGlowDlg::OnOK()
{
    // A drag in the direction control lives on the preview only.
    if (m_fShadow && m_pPreview != nullptr)
        m_Shadow = m_pPreview->GetShadowSettings();
    RBitmapBackDlg::OnOK();
}

// Moves the focus between the dialog and its page, which are separate windows, as if their
// controls formed one ring. Keys that move no focus go to the base class.
BOOL RShadowGlowDlg::PreTranslateMessage(MSG* message)
{
    // Empty when the key is no focus key; otherwise the value says whether to go forward.
    const std::optional<bool> forward = FocusMoveOfKey(*message);
    CWnd* focus = CWnd::GetFocus();
    if (!forward || focus == nullptr)
        return RBitmapBackDlg::PreTranslateMessage(message);
    int id = focus->GetDlgCtrlID();
    // The cycles list just the preset button, so the custom button takes its place for the lookup.
    if (id == kShadowGlowCustomButton)
        id = kShadowGlowPresetButton;
    const bool arrow = IsArrowKey(*message);
    // The grid and the sliders use the arrow keys themselves. Tab is no arrow key and still moves
    // on from them.
    if (arrow && (id == kShadowGlowPresetGrid || id == kShadowGlowOpacitySlider || id == kShadowGlowSoftnessSlider))
        return RBitmapBackDlg::PreTranslateMessage(message);
    if (arrow && id == kShadowGlowPresetButton)
    {
        ShowPage(m_nCurrentPage, false);
        return TRUE;
    }
    const std::optional<int> next = m_nCurrentPage == kPresetPage ? NextInCycle(kPresetCycle, id, *forward)
                                                                  : NextInCycle(kCustomCycle, id, *forward);
    // A focused control that is not in the page's cycle leaves the key to the base class.
    if (!next)
        return RBitmapBackDlg::PreTranslateMessage(message);
    // Turns the id back into a window. The grid, the sliders and the colour button are children of
    // the page, so they are looked up there and not in the dialog.
    CWnd* target = nullptr;
    if (*next == kShadowGlowPresetButton)
        target = m_nCurrentPage == kPresetPage ? static_cast<CWnd*>(&m_PresetButton) : &m_CustomButton;
    else if (*next == kShadowGlowPresetGrid || *next == kShadowGlowOpacitySlider ||
             *next == kShadowGlowSoftnessSlider || *next == kShadowGlowColorButton)
        target = m_pShownPage != nullptr ? m_pShownPage->GetDlgItem(*next) : nullptr;
    else
        target = GetDlgItem(*next);
    if (target != nullptr)
        target->SetFocus();
    // The key counts as handled even if the target window was not found.
    return TRUE;
}

// The settings are copied out whatever the result, so the caller has to test the return value
// before using them.
bool RShadowGlowDlg::GetShadowSettings(RSoftShadowSettings& settings) const
{
    settings = m_Shadow;
    return MustApplyEffect(m_fMixed, m_Shadow, m_InitialShadow);
}

bool RShadowGlowDlg::GetGlowSettings(RSoftGlowSettings& settings) const
{
    settings = m_Glow;
    return MustApplyEffect(m_fMixed, m_Glow, m_InitialGlow);
}
