/*
 * Builds a bar of six buttons and handles their commands in two ways. Three buttons pass their
 * command id on to the main window, and three open a picture menu that is filled from a menu
 * resource on first use and kept in the bar afterwards. The menu is tracked with the main window
 * as its owner, so a chosen item's command goes there and not to this bar.
 */
#include "app/frame/RComponentDialogBar.h"

#include "app/frame/RDialogBar.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/ReportException.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/menus/MenuDefs.h"
#include "platform/shell/CCmdUI.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CWinApp.h"

#include <string>

namespace
{
constexpr UINT kGraphicCommand = 8700;
constexpr UINT kHeadlineCommand = 8351;
constexpr UINT kTextCommand = 8352;
constexpr UINT kGraphicsButton = 16068;
constexpr UINT kTextButton = 16083;
constexpr UINT kLinesButton = 16102;
constexpr UINT kGraphicsMenu = 18503;
constexpr UINT kTextMenu = 18502;
constexpr UINT kLinesMenu = 18510;

// Left-docked with tooltips and fly-by help.
constexpr UINT kBarStyle = 0x1430;
constexpr int kMenuTextLength = 256;

// PrepareButtons pairs these rows with the elements of m_Buttons by position. The bitmap ids and
// the closing 0 are passed to LoadBitmaps in the order given here.
constexpr RBarButtonFaces kFaces[RComponentDialogBar::kButtonCount] = {
    {kGraphicCommand, RFlyoverButton::kPlain, {23082, 23080, 23083, 23081, 0}},
    {kHeadlineCommand, RFlyoverButton::kPlain, {23086, 23084, 23087, 23085, 0}},
    {kTextCommand, RFlyoverButton::kPlain, {23090, 23088, 23091, 23089, 0}},
    {kGraphicsButton, RFlyoverButton::kPlain, {23094, 23092, 23095, 23093, 0}},
    {kTextButton, RFlyoverButton::kPlain, {23098, 23096, 23099, 23097, 0}},
    {kLinesButton, RFlyoverButton::kPlain, {23102, 23100, 23103, 23101, 0}},
};
} // namespace

BEGIN_MESSAGE_MAP(RComponentDialogBar, RBitmapDialogBar)
ON_COMMAND(kGraphicCommand, &RComponentDialogBar::OnRelayCommand)
ON_COMMAND(kTextCommand, &RComponentDialogBar::OnRelayCommand)
ON_UPDATE_COMMAND_UI(kTextCommand, &RComponentDialogBar::OnUpdateActiveObject)
ON_COMMAND(kHeadlineCommand, &RComponentDialogBar::OnRelayCommand)
ON_COMMAND(kGraphicsButton, &RComponentDialogBar::OnGraphicsMenu)
ON_UPDATE_COMMAND_UI(kGraphicsButton, &RComponentDialogBar::OnUpdateActiveObject)
ON_COMMAND(kTextButton, &RComponentDialogBar::OnTextMenu)
ON_UPDATE_COMMAND_UI(kTextButton, &RComponentDialogBar::OnUpdateActiveObject)
ON_COMMAND(kLinesButton, &RComponentDialogBar::OnLinesMenu)
ON_UPDATE_COMMAND_UI(kLinesButton, &RComponentDialogBar::OnUpdateActiveObject)
END_MESSAGE_MAP()

BOOL RComponentDialogBar::Create(CWnd* parent)
{
    // The template's controls have to exist before PrepareButtons can attach the button objects to
    // them.
    if (!CDialogBar::Create(parent, kTemplateId, kBarStyle, kBarId))
        return FALSE;
    m_pFrame = dynamic_cast<CFrameWnd*>(parent);
    PrepareButtons(m_Buttons, kFaces);
    return TRUE;
}

LRESULT RComponentDialogBar::OnRelayCommand(const MSG& message)
{
    RelayToMainWindow(LOWORD(message.wParam));
    return 0;
}

LRESULT RComponentDialogBar::OnUpdateActiveObject(const MSG& message)
{
    // Runs for the text command and the three menu buttons; the graphic and headline commands have
    // no update entry in this map.
    CommandUIOf(message)->Enable(RApplication::m_gsApplicationGlobals.m_pActiveObject != nullptr);
    return 0;
}

LRESULT RComponentDialogBar::OnGraphicsMenu(const MSG&)
{
    return OpenPictureMenu(kGraphicsButton, kGraphicsMenu, m_GraphicsMenu);
}

LRESULT RComponentDialogBar::OnTextMenu(const MSG&)
{
    return OpenPictureMenu(kTextButton, kTextMenu, m_TextMenu);
}

LRESULT RComponentDialogBar::OnLinesMenu(const MSG&)
{
    return OpenPictureMenu(kLinesButton, kLinesMenu, m_LinesMenu);
}

LRESULT RComponentDialogBar::OpenPictureMenu(UINT controlId, UINT menuId, RBitmapTextMenu& menu)
{
    // Done before the menu opens, because tracking does not return until the menu closes and the
    // hover highlight would stay on until then.
    ReleaseBarButton(controlId);
    ShowPictureMenu(menuId, controlId, menu);
    return 0;
}

void RComponentDialogBar::ShowPictureMenu(UINT menuId, UINT controlId, RBitmapTextMenu& menu)
{
    // The height read below depends on the items, so the menu is filled first.
    BuildPictureMenu(menu, menuId);
    CWnd* control = GetDlgItem(static_cast<int>(controlId));
    if (!control)
        return;
    const int height = static_cast<int>(menu.GetMenuHeight());
    RECT area;
    control->GetWindowRect(&area);
    // With the button's bottom at 500 and a menu 180 high, the menu's top goes to 320 and both end
    // at 500.
    POINT corner{area.right, area.bottom - height};
    try
    {
        menu.TrackPopupMenu(0, corner.x, corner.y, AfxGetMainWnd());
    }
    catch (...)
    {
        ReportException(kMemory);
    }
}

void RComponentDialogBar::BuildPictureMenu(RBitmapTextMenu& menu, UINT menuId)
{
    // An existing handle marks the menu as built; filling it again would add its items twice.
    if (menu.GetSafeHmenu())
        return;
    menu.CreatePopupMenu();
    CMenu resource;
    if (!resource.LoadMenu(menuId))
        return;
    const UINT count = resource.GetMenuItemCount();
    for (UINT position = 0; position < count; ++position)
    {
        const UINT id = resource.GetMenuItemID(static_cast<int>(position));
        // Separators report id 0 and sub-menus report -1; neither is carried over to the picture
        // menu.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        std::string text;
        resource.GetMenuString(position, text, MF_BYPOSITION);
        if (text.size() > kMenuTextLength)
            text.resize(kMenuTextLength);
        const UINT state = resource.GetMenuState(position, MF_BYPOSITION);
        menu.AppendTextItem(id, RMBCString(text), PictureMenuBreak(state));
    }
    resource.DestroyMenu();
}

UINT RComponentDialogBar::PictureMenuBreak(UINT state)
{
    // The whole state is compared, not masked: 0x40 (MF_MENUBREAK) passes through, while 0x48, the
    // same break with a check mark, gives 0.
    return state == MF_MENUBREAK || state == MF_MENUBARBREAK ? state : 0;
}
