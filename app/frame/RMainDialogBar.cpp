/*
 * Links the main bar's controls to the active view and component. Clicks on the style and
 * justification buttons are relayed to the main window, and m_uRelaying keeps the bar from taking
 * its own relayed command back. In the other direction, the update handlers ask the active
 * component for an interface, enable the control if it is there and show its current value on the
 * buttons. The font and size boxes refresh themselves in the same update pass. Create has to
 * succeed before the rest is used, as it binds the buttons and boxes to their windows.
 */
#include "app/frame/RMainDialogBar.h"

#include "app/RCorvaneView.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RTextJustificationInterface.h"
#include "framework/components/interfaces/RTextStyleInterface.h"
#include "framework/views/RView.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CCmdUI.h"

#include <iterator>

namespace
{
constexpr UINT kEffectsButton = 16086;
constexpr UINT kPictureButton = 16085;
constexpr UINT kEffectsMenu = 18521;
constexpr UINT kPictureMenu = 18522;
// The style ids run on without a gap, 11052 to 11054, and the message map and UpdateFontButtons
// count on it.
constexpr UINT kBoldButton = 11052;
constexpr UINT kUnderlineButton = 11054;
// The justification ids run from 11056 to 11059 in the order of the justification values 0 to 3;
// UpdateGroupButtons subtracts the first to compare them.
constexpr UINT kJustifyLeftButton = 11056;
constexpr UINT kJustifyFullButton = 11059;
constexpr UINT kInterface52Command = 11091;

// Top-docked with tooltips and fly-by help.
constexpr UINT kBarStyle = 0x2830;

// Row i describes m_Buttons[i], and SetButtonState finds a button by its row, so the order here is
// also the order of the array.
constexpr RBarButtonFaces kFaces[RMainDialogBar::kButtonCount] = {
    {8000, RFlyoverButton::kPlain, {23003, 23001, 23104, 23002, 0}},
    {8001, RFlyoverButton::kPlain, {23006, 23004, 23105, 23005, 0}},
    {8009, RFlyoverButton::kPlain, {23009, 23007, 23106, 23008, 0}},
    {8011, RFlyoverButton::kPlain, {23012, 23010, 23107, 23011, 0}},
    {8102, RFlyoverButton::kPlain, {23015, 23013, 23016, 23014, 0}},
    {8103, RFlyoverButton::kPlain, {23019, 23017, 23020, 23018, 0}},
    {8104, RFlyoverButton::kPlain, {23023, 23021, 23024, 23022, 0}},
    {8100, RFlyoverButton::kPlain, {23027, 23025, 23028, 23026, 0}},
    {8101, RFlyoverButton::kPlain, {23031, 23029, 23032, 23030, 0}},
    {kEffectsButton, RFlyoverButton::kMenu, {23035, 23033, 23036, 23034, 0}},
    {kPictureButton, RFlyoverButton::kMenu, {23039, 23037, 23040, 23038, 0}},
    {11052, RFlyoverButton::kToggle, {23043, 23041, 23044, 23042, 23045}},
    {11053, RFlyoverButton::kToggle, {23048, 23046, 23049, 23047, 23050}},
    {11054, RFlyoverButton::kToggle, {23053, 23051, 23054, 23052, 23055}},
    {11056, RFlyoverButton::kGroup, {23058, 23056, 23059, 23057, 0}},
    {11057, RFlyoverButton::kGroup, {23068, 23066, 23069, 23067, 0}},
    {11058, RFlyoverButton::kGroup, {23063, 23061, 23064, 23062, 0}},
    {11059, RFlyoverButton::kGroup, {23073, 23071, 23074, 23072, 0}},
};

// The high word of a WM_COMMAND parameter carries the notification code, so it is cut off.
UINT CommandIdOf(const MSG& message)
{
    return LOWORD(message.wParam);
}
} // namespace

BEGIN_MESSAGE_MAP(RMainDialogBar, RBitmapDialogBar)
ON_COMMAND(kEffectsButton, &RMainDialogBar::OnEffectsMenuButton)
ON_UPDATE_COMMAND_UI(kEffectsButton, &RMainDialogBar::OnUpdateMenuButton)
ON_COMMAND(kPictureButton, &RMainDialogBar::OnPictureMenuButton)
ON_UPDATE_COMMAND_UI(kPictureButton, &RMainDialogBar::OnUpdateMenuButton)
ON_COMMAND_RANGE(kBoldButton, kUnderlineButton, &RMainDialogBar::OnRelayCommand)
ON_COMMAND_RANGE(kJustifyLeftButton, kJustifyFullButton, &RMainDialogBar::OnRelayCommand)
ON_UPDATE_COMMAND_UI_RANGE(kBoldButton, kUnderlineButton, &RMainDialogBar::UpdateFontButtons)
ON_UPDATE_COMMAND_UI_RANGE(kJustifyLeftButton, kJustifyFullButton, &RMainDialogBar::UpdateGroupButtons)
ON_UPDATE_COMMAND_UI(kInterface52Command, &RMainDialogBar::OnUpdateInterface52Command)
ON_UPDATE_COMMAND_UI(kFontBox, &RMainDialogBar::OnUpdateFontBox)
ON_UPDATE_COMMAND_UI(kSizeBox, &RMainDialogBar::OnUpdateSizeBox)
END_MESSAGE_MAP()

BOOL RMainDialogBar::Create(CWnd* parent)
{
    if (!CDialogBar::Create(parent, kTemplateId, kBarStyle, kBarId))
        return FALSE;
    // Null when the parent is not a frame window.
    m_pFrame = dynamic_cast<CFrameWnd*>(parent);
    // This also binds the two boxes through DoDataExchange, so it must come before they are
    // initialized and sent messages.
    PrepareButtons(m_Buttons, kFaces);
    if (!m_FontCombo.Initialize() || !m_SizeCombo.Initialize())
        return FALSE;
    // The limit counts typed characters: 3 let 720 in but not 10.5, which has four.
    m_SizeCombo.SendMessage(CB_LIMITTEXT, kSizeBoxLimit);
    m_FontCombo.SendMessage(CB_LIMITTEXT, kFontBoxLimit);
    m_FontCombo.SendMessage(CB_SETDROPPEDWIDTH, kFontListWidth);
    return TRUE;
}

void RMainDialogBar::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kFontBox, m_FontCombo);
    DDX_Control(exchange, kSizeBox, m_SizeCombo);
}

void RMainDialogBar::OnActivateProject()
{
    m_SizeCombo.SetTargetView(GetActiveCorvaneView());
}

// Dropping the view keeps the size box from holding on to one whose project is going inactive.
void RMainDialogBar::OnDeactivateProject()
{
    m_SizeCombo.SetTargetView(nullptr);
}

void RMainDialogBar::ReleaseAllButtons()
{
    for (RFlyoverButton& button : m_Buttons)
        button.ReleaseButton();
}

// An id without a row in kFaces changes nothing. Zero and negative states both clear the button.
void RMainDialogBar::SetButtonState(UINT controlId, int state)
{
    for (std::size_t index = 0; index < kButtonCount; ++index)
        if (kFaces[index].controlId == controlId)
            m_Buttons[index].SetButtonStatus(state > 0 ? 1 : 0);
}

// Only the command itself is held back while it is relayed; update requests for the same id have
// another code and still reach the handlers. If the command came back to OnRelayCommand, it would
// be sent to the main window again and again.
BOOL RMainDialogBar::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The command being relayed is for the frame's routing, so one that
    // nothing else handles ends there.
    if (m_uRelaying != 0 && id == m_uRelaying && code == CN_COMMAND)
        return FALSE;
    return RBitmapDialogBar::OnCmdMsg(id, code, extra, handlerInfo);
}

void RMainDialogBar::ShowMenu(UINT controlId, UINT menuId)
{
    // Tracking lasts until the menu closes, so the button is let go only after that.
    TrackPopupMenu(controlId, menuId);
    ReleaseBarButton(controlId);
}

LRESULT RMainDialogBar::OnEffectsMenuButton(const MSG&)
{
    ShowMenu(kEffectsButton, kEffectsMenu);
    return 0;
}

LRESULT RMainDialogBar::OnPictureMenuButton(const MSG&)
{
    ShowMenu(kPictureButton, kPictureMenu);
    return 0;
}

LRESULT RMainDialogBar::OnRelayCommand(const MSG& message)
{
    const UINT id = CommandIdOf(message);
    // A relayed command may lead to another relay before it returns. If 11054 is relayed inside
    // 11052, the inner call puts 11052 back rather than 0, and the outer command stays held back.
    const UINT outer = m_uRelaying;
    m_uRelaying = id;
    try
    {
        RelayToMainWindow(id);
    }
    catch (...)
    {
        // Without this, an exception would leave the id in m_uRelaying and OnCmdMsg would refuse
        // that button's later clicks.
        m_uRelaying = outer;
        throw;
    }
    m_uRelaying = outer;
    return 0;
}

LRESULT RMainDialogBar::UpdateFontButtons(const MSG& message)
{
    CCmdUI* ui = CommandUIOf(message);
    RComponentDocument* component = GetActiveViewComponent();
    // The returned object must stay in scope as long as style is used, because style only points
    // into it.
    auto object = component ? component->GetInterface(kTextStyleInterfaceId) : nullptr;
    auto* style = dynamic_cast<RTextStyleInterface*>(object.get());
    ui->Enable(style != nullptr);
    const UINT id = ui->m_nID;
    // The font and size boxes come through here too, with ids outside this range: they are enabled
    // or disabled but have no button state.
    if (style && id >= kBoldButton && id <= kUnderlineButton)
    {
        // 11052 asks for bold, 11053 for italic and the remaining 11054 for underline.
        const bool on = id == kBoldButton ? style->IsBold() : id == kBoldButton + 1 ? style->IsItalic()
                                                                                    : style->IsUnderline();
        SetButtonState(id, on ? 1 : 0);
    }
    return 0;
}

LRESULT RMainDialogBar::OnUpdateFontBox(const MSG& message)
{
    m_FontCombo.UpdateFromSelection();
    return UpdateFontButtons(message);
}

LRESULT RMainDialogBar::OnUpdateSizeBox(const MSG& message)
{
    // A project is activated before its window becomes the active child:
    // the sizes are those of the view that is active by now.
    if (RCorvaneView* active = GetActiveCorvaneView(); active != m_SizeCombo.GetTargetView())
        m_SizeCombo.SetTargetView(active);
    // The box is updated after its target view is settled, so it does not show the sizes of the
    // view that was active before.
    m_SizeCombo.UpdateFromSelection();
    return UpdateFontButtons(message);
}

// Each button is updated in its own call and compares the component's value with its place in the
// group: 11058 - 11056 is 2, so that button is set for value 2 and cleared for the others. Without
// the interface the buttons are disabled and keep their last state.
LRESULT RMainDialogBar::UpdateGroupButtons(const MSG& message)
{
    CCmdUI* ui = CommandUIOf(message);
    RComponentDocument* component = GetActiveViewComponent();
    auto object = component ? component->GetInterface(kTextJustificationInterfaceId) : nullptr;
    auto* justification = dynamic_cast<RTextJustificationInterface*>(object.get());
    ui->Enable(justification != nullptr);
    if (justification)
        SetButtonState(ui->m_nID,
                       int(justification->GetJustification()) == int(ui->m_nID - kJustifyLeftButton) ? 1 : 0);
    return 0;
}

// Only enabling is decided here: 11091 has no row in kFaces and so no button state to show.
LRESULT RMainDialogBar::OnUpdateInterface52Command(const MSG& message)
{
    RComponentDocument* component = GetActiveViewComponent();
    CommandUIOf(message)->Enable(component && component->GetInterface(kTextJustificationInterfaceId) != nullptr);
    return 0;
}

LRESULT RMainDialogBar::OnUpdateMenuButton(const MSG& message)
{
    CCmdUI* ui = CommandUIOf(message);
    RView* view = GetActiveObjectView();
    // A selection in the view is enough to open the menus. Failing that, the active component must
    // offer the colour interface; with neither, the button is disabled.
    if (view && !view->GetSelection()->IsEmpty())
    {
        ui->Enable(TRUE);
        return 0;
    }
    RComponentDocument* component = GetActiveViewComponent();
    ui->Enable(component && component->GetInterface(kColorInterfaceId) != nullptr);
    return 0;
}
