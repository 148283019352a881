/*
 * Runs the main window of a document: it loads menu and title from one resource id, makes the
 * view, lays out bars around it, routes commands and updates menu items before they show.
 * LoadFrame leads through CreateFrameWindow to OnCreate, OnCreateClient and CreateView, all before
 * the menu is attached. Commands and their updates take the same path in OnCmdMsg: active view,
 * frame, application. A frame deletes itself once its window is gone, so it must be made with new.
 */
#include "platform/shell/CFrameWnd.h"

#include "platform/gdi/SysColors.h"
#include "platform/menus/CMenu.h"
#include "platform/menus/PopupTracking.h"
#include "platform/menus/WindowMenus.h"
#include "platform/paint/PaintDC.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CCmdUI.h"
#include "platform/shell/CDocument.h"
#include "platform/shell/CView.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/KeyState.h"

#include <algorithm>
#include <utility>

namespace
{
// The MDI frame routing a command through its active child: the child
// leaves the application to the MDI frame, which asks it last.
thread_local const CFrameWnd* tRoutingParent = nullptr;

// Updates one command item of a menu, by position.
class RMenuItemCmdUI : public CCmdUI
{
public:
    RMenuItemCmdUI(HMENU menu, UINT index) : m_menu(menu)
    {
        m_nIndex = index;
        m_nID = ::GetMenuItemID(menu, static_cast<int>(index));
        m_pMenu = CMenu::FromHandle(menu);
    }

    // Setting m_bEnableChanged tells DoUpdate that a handler decided the state; otherwise it would
    // overwrite it according to whether a command handler exists.
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        ::EnableMenuItem(m_menu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    }
    void SetCheck(int check) override
    {
        ::CheckMenuItem(m_menu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetText(const char* text) override
    {
        // The item keeps its state; only the text changes.
        const UINT state = ::GetMenuState(m_menu, m_nIndex, MF_BYPOSITION);
        // This is the answer for a position that has no item.
        if (state == 0xFFFFFFFF)
            return;
        // ModifyMenu replaces all the item's flags, so the ones to keep are read first and passed
        // back in.
        const UINT kept = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK);
        ::ModifyMenu(m_menu, m_nIndex, MF_BYPOSITION | MF_STRING | kept, m_nID, text ? text : "");
    }

private:
    HMENU m_menu;
};

// Frames run the update pass of every popup shown for them, from the menu
// bar or from TrackPopupMenu.
void UpdateFramePopup(HWND owner, HMENU popup)
{
    // Popups owned by windows that are not frames are left as they are.
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(owner)))
        frame->OnInitMenuPopup(CMenu::FromHandle(popup), 0, FALSE);
}
} // namespace

// Registers the class on the first call and returns its name from then on. CreateView uses the
// same class for views.
const char* FrameWindowClass()
{
    static const char* const name = []
    {
        WNDCLASS windowClass;
        // Without this style Windows sends a second button-down in place of a double-click
        // message.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &DefWindowProc;
        windowClass.lpszClassName = "AfxFrameOrView";
        RegisterClass(&windowClass);
        return "AfxFrameOrView";
    }();
    return name;
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_ACTIVATE()
ON_COMMAND(AFX_IDW_STATUS_BAR, &ThisClass::OnBarCheck)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &ThisClass::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
{
    // Both installations take effect once, however many frames are made.
    InstallCommandUpdateCheck();
    static const bool hooked = []
    {
        SetMenuUpdateHook(&UpdateFramePopup);
        return true;
    }();
    (void)hooked;
}

LRESULT CFrameWnd::OnActivate(const MSG& message)
{
    if (!(GetStyle() & WS_CHILD))
        SendMessage(WM_ACTIVATETOPLEVEL, message.wParam, message.lParam);
    return Default();
}

// One resource id names both the menu and the string whose first line becomes the title. A frame
// that already has a window is refused, as is an id outside 1 to 0xFFFF, since MAKEINTRESOURCE
// carries 16 bits. A missing menu fails before any window is made.
BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (m_hWnd || resourceId == 0 || resourceId > 0xFFFF)
        return FALSE;
    // Child frames show no menu bar of their own.
    HMENU menu;
    if (!(style & WS_CHILD))
    {
        const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(resourceId));
        menu = ::LoadMenu(AfxFindResourceHandle(name, RT_MENU), name);
        if (!menu)
            return FALSE;
    }
    m_nIDHelp = resourceId;
    CString title;
    title.LoadString(resourceId);
    const std::size_t newline = title.Str().find('\n');
    // "Main\nReport" gives the title "Main"; CDocTemplate::SetDefaultTitle uses the second part.
    m_title = newline == std::string::npos ? title : CString(title.Str().substr(0, newline));
    if (!CreateFrameWindow(m_title.GetString(), style, parent, context))
    {
        // No window has taken the menu yet, so it must be destroyed here.
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    if (menu)
    {
        // The window owns the menu from here and destroys it with itself.
        ::SetMenu(m_hWnd, menu);
        // Any layout done during creation had no menu bar to allow for, so the panes are placed
        // again.
        RecalcLayout();
    }
    return TRUE;
}

BOOL CFrameWnd::CreateFrameWindow(const char* title, DWORD style, CWnd* parent, CCreateContext* context)
{
    // The context goes in as the creation parameter, which OnCreate reads back from
    // lpCreateParams. With WS_CHILD masked out, the parent serves as the window's owner.
    return CreateEx(0, FrameWindowClass(), title, style & ~WS_CHILD, 0, 0, 640, 480,
                    parent ? parent->GetSafeHwnd() : HWND(), HMENU(), context);
}

LRESULT CFrameWnd::OnCreate(const MSG& message)
{
    auto* create = reinterpret_cast<CREATESTRUCT*>(message.lParam);
    auto* context = create ? static_cast<CCreateContext*>(create->lpCreateParams) : nullptr;
    // Returning -1 makes window creation fail, so a view that cannot be made also makes LoadFrame
    // fail.
    return OnCreateClient(create, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    // A frame without a view factory is valid and simply starts with no view.
    if (context && context->m_newView)
        return CreateView(context) != nullptr;
    return TRUE;
}

// Makes the view with no size; RecalcLayout gives it one later, provided its id is
// AFX_IDW_PANE_FIRST. Needs a context whose m_newView is set, which OnCreateClient checks first.
CView* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    CView* view = context->m_newView();
    if (!view)
        return nullptr;
    if (!view->CreateEx(0, FrameWindowClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd, HMENU(id),
                        context))
    {
        delete view; // never had a window, so nothing deletes it
        return nullptr;
    }
    context->m_pLastView = view;
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* previous = m_pViewActive;
    if (view == previous)
        return;
    // The new view is stored before the two calls, so handlers run with the change already made.
    // The old view is told first, then the new one; either may be null or without a window.
    m_pViewActive = view;
    if (!notify)
        return;
    if (previous && previous->GetSafeHwnd())
        previous->OnActivateView(FALSE, view, previous);
    if (view && view->GetSafeHwnd())
        view->OnActivateView(TRUE, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

// Shares out the client area: each child other than the pane gets WM_SIZEPARENT and may cut its
// strip from layout.rect, and the pane fills what is left. In a 640 by 480 client with a menu bar
// 20 high and a bottom bar taking 24, the pane starts at y 20 and is 436 high.
void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd)
        return;
    AFX_SIZEPARENTPARAMS layout;
    GetClientRect(&layout.rect);
    // The limit keeps the height from going negative: with bottom at 10 and a menu bar of 20, top
    // becomes 10.
    layout.rect.top = std::min(layout.rect.bottom, layout.rect.top + ::GetMenuBarHeight(m_hWnd));
    HWND pane;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (static_cast<UINT>(::GetDlgCtrlID(child)) == AFX_IDW_PANE_FIRST)
            pane = child;
        else
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    // The pane is moved only after the loop, since bars later in the child order may still shrink
    // the rectangle.
    if (pane)
        ::MoveWindow(pane, layout.rect.left, layout.rect.top, layout.rect.right - layout.rect.left,
                     layout.rect.bottom - layout.rect.top, TRUE);
}

LRESULT CFrameWnd::OnBarCheck(const MSG& message)
{
    // The bars are the top-level frame's, wherever the command was routed.
    const HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
    // The command id doubles as the bar's child window id, so one handler can toggle any bar
    // mapped to it.
    if (const HWND bar = ::GetDlgItem(root, static_cast<int>(LOWORD(message.wParam))))
    {
        ::ShowWindow(bar, ::IsWindowVisible(bar) ? SW_HIDE : SW_SHOW);
        // Showing or hiding a bar changes the space for the pane, so the frame is laid out again.
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(root)))
            frame->RecalcLayout();
    }
    return 0;
}

void CFrameWnd::SetMessageText(const char* text)
{
    if (const HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_STATUS_BAR)))
        ::SetWindowText(bar, text);
}

void CFrameWnd::SetMessageText(UINT stringId)
{
    CString text;
    text.LoadString(stringId);
    SetMessageText(text.GetString());
}

// Runs one update per command item through OnCmdMsg. Because DoUpdate is called with TRUE, an item
// with neither an update handler nor a command handler is grayed.
void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu)
{
    if (sysMenu || !popup)
        return;
    const HMENU menu = popup->GetSafeHmenu();
    const int count = ::GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index)
    {
        const UINT id = ::GetMenuItemID(menu, index);
        // Submenus (-1) get their own pass when they open; separators are 0.
        if (id == 0 || id == 0xFFFFFFFF)
            continue;
        RMenuItemCmdUI update(menu, static_cast<UINT>(index));
        update.DoUpdate(this, TRUE);
    }
}

// Joins the frame's own title and the document's: "Editor" and "Plan" give "Editor - Plan". An
// untitled document leaves the frame's title alone.
void CFrameWnd::UpdateFrameTitle()
{
    if (!m_hWnd || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    // An MDI frame names the document of its active child.
    CFrameWnd* active = GetActiveFrame();
    CDocument* document = active ? active->GetActiveDocument() : nullptr;
    std::string title = m_title.Str();
    if (document && !document->GetTitle().IsEmpty())
        title = title.empty() ? document->GetTitle().Str() : title + " - " + document->GetTitle().Str();
    char current[512];
    ::GetWindowText(m_hWnd, current, sizeof current);
    // Setting the text only when it differs avoids needless repaints of the caption, as this runs
    // on every idle update message.
    if (title != current)
        SetWindowText(title.c_str());
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // During RouteThroughChild the child stops here, so the application is not asked before the
    // MDI frame's own handlers.
    if (tRoutingParent && tRoutingParent != this)
        return FALSE;
    CWinApp* application = AfxGetApp();
    return application && application->OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CFrameWnd::OnSize(const MSG&)
{
    RecalcLayout();
    return 0;
}

LRESULT CFrameWnd::OnSetFocus(const MSG&)
{
    // A frame of documents passes the focus on to its active document's view,
    // so typing reaches the view again after a dialog or a menu.
    CFrameWnd* frame = GetActiveFrame();
    // The active frame can be null or have no view; the focus then stays on this frame.
    if (CView* view = frame != nullptr ? frame->GetActiveView() : nullptr; view && view->GetSafeHwnd())
        view->SetFocus();
    return 0;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message)
{
    // A disabled frame, such as one behind a modal dialog, ignores its accelerators.
    if (message->message != WM_KEYDOWN || !::IsWindowEnabled(m_hWnd))
        return FALSE;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // Modifiers must match exactly, so an entry for Ctrl+S does not fire on Ctrl+Shift+S. The
    // first match wins.
    for (const RFrameAccelerator& accelerator : m_accelerators)
        if (accelerator.virtualKey == static_cast<int>(message->wParam) && accelerator.control == control &&
            accelerator.shift == shift)
        {
            // The zero lParam means no control handle, so the command is first checked as an
            // update and dropped if disabled. The key counts as handled either way.
            SendMessage(WM_COMMAND, MAKEWPARAM(accelerator.command, 1), 0);
            return TRUE;
        }
    return FALSE;
}

LRESULT CFrameWnd::OnPaint(const MSG&)
{
    // Constructing and destroying the paint DC validates the window; without that WM_PAINT would
    // keep coming. The background is filled in OnEraseBkgnd.
    CPaintDC dc(this);
    return 0;
}

LRESULT CFrameWnd::OnEraseBkgnd(const MSG& message)
{
    RECT client;
    GetClientRect(&client);
    ::FillRect(HDC(static_cast<std::uint32_t>(message.wParam)), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    // A nonzero result tells the system that the background is done.
    return TRUE;
}

// CDocument::SetTitle and CDocTemplate::InitialUpdateFrame send this message to bring the caption
// up to date.
LRESULT CFrameWnd::OnIdleUpdateCmdUI(const MSG&)
{
    UpdateFrameTitle();
    return 0;
}

void CFrameWnd::PostNcDestroy()
{
    // The application must not hand out a main window that is gone.
    if (CWinApp* application = AfxGetApp(); application && application->m_pMainWnd == this)
        application->m_pMainWnd = nullptr;
    // This must stay last, as no member may be used after it.
    delete this;
}

BOOL CFrameWnd::RouteThroughChild(CFrameWnd& child, UINT id, int code, void* extra,
                                  AFX_CMDHANDLERINFO* handlerInfo)
{
    // The previous value is kept, not assumed null, so nested routing returns to the outer frame's
    // setting. The destructor of restore puts it back on every way out, including an exception
    // from a handler.
    const CFrameWnd* const saved = std::exchange(tRoutingParent, this);
    struct RRestore
    {
        const CFrameWnd* saved;
        ~RRestore() { tRoutingParent = saved; }
    } restore{saved};
    return child.OnCmdMsg(id, code, extra, handlerInfo);
}
