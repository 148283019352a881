/*
 * Gives dialog bars hover highlighting, delayed status prompts, popup menus and button set-up. A
 * flyover button reports the mouse entering or leaving; the bar remembers it and starts a short
 * timer, and when that fires OnTimer works out again what is under the cursor and shows its
 * prompt. A second timer then watches for the mouse going away. The free functions at the end find
 * the view or component in use, and give null when a step on the way to it is absent.
 */
#include "app/frame/RDialogBar.h"

#include "app/RCorvaneView.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RMainframe.h"
#include "framework/controls/RFlyoverButton.h"
#include "framework/documents/RStandaloneDocument.h"
#include "projects/RPanelView.h"
#include "platform/bars/ToolTip.h"
#include "platform/bitmaps/Cursors.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/menus/CMenu.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/KeyState.h"

#include <string>

BEGIN_MESSAGE_MAP(RDialogBar, CDialogBar)
ON_MESSAGE(WM_NCHITTEST, &RDialogBar::OnNcHitTest)
ON_WM_TIMER()
ON_MESSAGE(kFlyoverMessage, &RDialogBar::OnFlyoverMessage)
END_MESSAGE_MAP()

LRESULT RDialogBar::OnFlyoverMessage(const MSG& message)
{
    return OnFlyoverButton(message.wParam, message.lParam);
}

LRESULT RDialogBar::OnFlyoverButton(WPARAM button, LPARAM entering)
{
    // The handle may belong to a window that is no flyover button; the cast then gives null and
    // the message is answered without touching the hover state.
    auto* flyover =
        dynamic_cast<RFlyoverButton*>(CWnd::FromHandlePermanent(HWND(static_cast<std::uint32_t>(button))));
    if (!flyover)
        return 1;
    if (entering)
        SetHoverButton(flyover);
    else
        ClearHoverButton();
    return 1;
}

void RDialogBar::SetHoverButton(RFlyoverButton* button)
{
    // The old button loses its highlight first, so one button at most is remembered. SetTimer with
    // the same id restarts the delay.
    ClearHoverButton();
    m_pHoverButton = button;
    SetTimer(kFlybyTimer, kFlybyDelayMs);
}

void RDialogBar::ClearHoverButton()
{
    if (!m_pHoverButton)
        return;
    m_pHoverButton->m_fHighlight = FALSE;
    // The object can outlast its window, and there is nothing to redraw then.
    if (m_pHoverButton->m_hWnd)
        m_pHoverButton->Invalidate(TRUE);
    m_pHoverButton = nullptr;
}

void RDialogBar::PrepareButtons(std::span<RFlyoverButton> buttons, std::span<const RBarButtonFaces> faces)
{
    CDataExchange exchange(this, FALSE);
    for (std::size_t index = 0; index < buttons.size() && index < faces.size(); ++index)
    {
        RFlyoverButton& button = buttons[index];
        DDX_Control(&exchange, static_cast<int>(faces[index].controlId), button);
        const UINT* bitmaps = faces[index].bitmaps;
        button.m_fFlyover = TRUE;
        button.LoadBitmaps(bitmaps[0], bitmaps[1], bitmaps[2], bitmaps[3], bitmaps[4]);
        button.m_nKind = faces[index].kind;
    }
    DoDataExchange(&exchange);
}

void RDialogBar::RelayToMainWindow(UINT id)
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    ReleaseBarButton(id);
}

void RDialogBar::ReleaseBarButton(UINT id)
{
    // A relayed command may have destroyed the bar's window by now, and GetDlgItem needs one.
    if (m_hWnd)
        if (auto* button = dynamic_cast<RFlyoverButton*>(GetDlgItem(static_cast<int>(id))))
            button->ReleaseButton();
    ClearHoverButton();
}

BOOL RDialogBar::TrackPopupMenu(UINT controlId, UINT menuId)
{
    CWnd* control = GetDlgItem(static_cast<int>(controlId));
    if (!control)
        return FALSE;
    CMenu menu;
    LoadPopupMenu(menu, menuId);
    RECT area;
    control->GetWindowRect(&area);
    return menu.TrackPopupMenu(TPM_LEFTALIGN, area.right, area.top, AfxGetMainWnd());
}

LRESULT RDialogBar::OnNcHitTest(const MSG& message)
{
    POINT cursor;
    RECT area;
    GetWindowRect(&area);
    if (::GetCursorPos(&cursor) && cursor.x >= area.left && cursor.x < area.right && cursor.y >= area.top &&
        cursor.y < area.bottom)
        ::SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
    return DefWindowProc(message.message, message.wParam, message.lParam);
}

LRESULT RDialogBar::OnTimer(const MSG& message)
{
    if (message.wParam != kFlybyTimer && message.wParam != kBarCheckTimer)
        return CDialogBar::OnTimer(message);
    // While the left button is down nothing is decided; the timer keeps running and the next tick
    // looks again.
    if (GetKeyState(VK_LBUTTON) < 0)
        return 0;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    POINT client = cursor;
    ScreenToClient(&client);
    INT_PTR hit = OnToolHitTest(client, nullptr);
    if (hit >= 0)
    {
        const HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
        // Over an inactive or disabled frame, such as one behind a modal dialog, no prompt is
        // shown. The last hit is not reset here, so a check timer that follows a prompt survives
        // this tick.
        if (root != ::GetActiveWindow() || !::IsWindowEnabled(root))
            hit = -1;
    }
    else
        SetLastStatusHit(-1);
    if (hit >= 0)
    {
        const HWND under = ::WindowFromPoint(cursor);
        // The tool tip may lie under the cursor and counts as part of the bar; another foreign
        // window cancels the hit.
        if (!under ||
            (under != m_hWnd && !::IsChild(m_hWnd, under) && under != RToolTip::ForThread().Window()))
        {
            hit = -1;
            SetLastStatusHit(-1);
        }
    }
    if (hit < 0)
    {
        if (GetLastStatusHit() == -1)
            KillTimer(kBarCheckTimer);
        SetStatusText(-1);
    }
    if (message.wParam == kFlybyTimer)
    {
        // Windows timers repeat until killed, and this one is meant to fire once per hover.
        KillTimer(kFlybyTimer);
        if (hit >= 0)
        {
            SetStatusText(hit);
            // The library's check takes the prompt away once the mouse has left.
            SetTimer(kBarCheckTimer, kBarCheckMs);
        }
    }
    return 0;
}

void LoadPopupMenu(CMenu& menu, UINT menuId)
{
    // A menu that already has a handle is left alone, so its items are not added twice.
    if (menu.m_hMenu)
        return;
    menu.CreatePopupMenu();
    CMenu loaded;
    if (!loaded.LoadMenu(menuId))
        return;
    constexpr std::size_t kMaxText = 256;
    for (int position = 0; position < static_cast<int>(loaded.GetMenuItemCount());)
    {
        const UINT id = loaded.GetMenuItemID(position);
        std::string text;
        loaded.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        if (text.size() > kMaxText)
            text.resize(kMaxText);
        if (id == 0)
            menu.AppendMenu(MF_SEPARATOR);
        else if (id != static_cast<UINT>(-1))
            menu.AppendMenu(MF_STRING, id, text.c_str());
        else if (const HMENU popup = ::GetSubMenu(loaded, position))
        {
            // Taken out of the loaded menu so that destroying it spares the sub-menu.
            loaded.RemoveMenu(static_cast<UINT>(position), MF_BYPOSITION);
            // The sub-menu now belongs to the new menu and is destroyed with it. The position
            // stays put, because the next item has moved into the gap: with a sub-menu at 1, the
            // former item 2 is now at 1.
            menu.AppendMenu(MF_POPUP, popup, text.c_str());
            continue;
        }
        ++position;
    }
}

RCorvaneView* GetActiveCorvaneView()
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!frame)
        return nullptr;
    CMDIChildWnd* child = frame->MDIGetActive();
    if (!child)
        return nullptr;
    return dynamic_cast<RCorvaneView*>(child->GetActiveView());
}

RView* GetActiveRView()
{
    auto* frame = dynamic_cast<RMainframe*>(AfxGetMainWnd());
    if (!frame)
        return nullptr;
    RStandaloneDocument* document = frame->GetActiveStandaloneDocument();
    // Naming RDocument picks that class's GetActiveView without virtual dispatch, even if the
    // document's own class overrides it.
    return document ? document->RDocument::GetActiveView() : nullptr;
}

RView* GetActiveObjectView()
{
    if (!RApplication::m_gsApplicationGlobals.m_pActiveObject)
        return nullptr;
    RView* view = GetActiveRView();
    // A project window's view holds its components in the current panel's
    // view: that one has the selection and the component being edited.
    if (auto* window = dynamic_cast<RCorvaneView*>(view))
        if (RPanelView* panel = window->GetActivePanelView())
            return panel;
    // Reached for a view of another kind, for a project window without a current panel, and with
    // null when no view is active.
    return view;
}

RComponentDocument* GetActiveViewComponent()
{
    RView* view = GetActiveObjectView();
    return view ? view->GetActiveComponent() : nullptr;
}
