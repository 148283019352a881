/*
 * Runs a main frame whose pane is a plain client window with the child frames as its children.
 * Creating a child records it in m_OpenedChildren and activates it, which needs the client to
 * exist already. The client's z-order says which child is on top, while m_hWndActiveChild
 * remembers which one was last made active. A child reports its own WM_DESTROY to the main frame,
 * which drops it from the list and passes activation on if it was the active one.
 */
#include "platform/shell/CMDIFrameWnd.h"

#include "platform/menus/CMenu.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CCmdUI.h"
#include "platform/shell/CDocument.h"
#include "platform/shell/CView.h"
#include "platform/shell/CWinApp.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
std::vector<HWND> ChildrenOf(HWND client)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE)
            children.push_back(child);
    return children;
}
} // namespace

// The client takes the pane id, so the frame's layout gives it the area the bars leave. The
// context goes unused here.
BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext*)
{
    RECT client;
    GetClientRect(&client);
    m_hWndMDIClient = CreateWindowEx(WS_EX_CLIENTEDGE, FrameWindowClass(), "",
                                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, client.right,
                                     client.bottom, m_hWnd, HMENU(AFX_IDW_PANE_FIRST), HINSTANCE(), nullptr);
    return m_hWndMDIClient ? TRUE : FALSE;
}

// Walks down the z-order to the first CMDIChildWnd and steps over other windows. Without one the
// answer is null and *maximized is FALSE.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    CMDIChildWnd* active = nullptr;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child && !active;
         child = ::GetWindow(child, GW_HWNDNEXT))
        active = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(child));
    if (maximized)
        *maximized = active && (active->GetStyle() & WS_MAXIMIZE) ? TRUE : FALSE;
    return active;
}

// A child that is null, has no window or lies outside this client is ignored. Activating the
// active child again sends no messages, but still raises it and focuses its view.
void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    if (!child || !child->GetSafeHwnd() || ::GetParent(child->GetSafeHwnd()) != m_hWndMDIClient)
        return;
    // Read before the handle is overwritten below, as it is the only record of the child losing
    // activation. The new handle is stored before the messages go out, so their handlers already
    // find the new state.
    CWnd* previous = CWnd::FromHandlePermanent(m_hWndActiveChild);
    ::SetWindowPos(child->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_hWndActiveChild = child->GetSafeHwnd();
    if (previous != child)
        SendActivation(previous, child);
    if (auto* frame = dynamic_cast<CFrameWnd*>(child); frame && frame->GetActiveView())
        frame->GetActiveView()->SetFocus();
}

// Both children get the same pair of handles, the loser first; a missing side is passed as 0.
void CMDIFrameWnd::SendActivation(CWnd* deactivated, CWnd* activated)
{
    const WPARAM from = static_cast<WPARAM>(deactivated ? deactivated->GetSafeHwnd().id : 0);
    const LPARAM to = static_cast<LPARAM>(activated ? activated->GetSafeHwnd().id : 0);
    if (deactivated)
        deactivated->SendMessage(WM_MDIACTIVATE, from, to);
    if (activated)
        activated->SendMessage(WM_MDIACTIVATE, from, to);
}

// The closing child still has its window here, so its z-order place leads to a successor and it
// can still receive WM_MDIACTIVATE.
void CMDIFrameWnd::OnChildDestroying(CMDIChildWnd& child)
{
    std::erase(m_OpenedChildren, child.GetSafeHwnd());
    if (child.GetSafeHwnd() != m_hWndActiveChild)
        return;
    // MDIActivate finds the child to deactivate in m_hWndActiveChild, so the handle stays set
    // until the search has failed.
    for (HWND next = ::GetWindow(child.GetSafeHwnd(), GW_HWNDNEXT); next; next = ::GetWindow(next, GW_HWNDNEXT))
        if (auto* other = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(next)))
            return MDIActivate(other);
    m_hWndActiveChild = HWND();
    SendActivation(&child, nullptr);
}

LRESULT CMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The children go with the frame: none takes over activation then.
    if (message == WM_DESTROY)
        m_hWndActiveChild = HWND();
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// With A, B, C from the top, A goes to the bottom and B is activated, leaving B, C, A. A single
// child stays as it is.
void CMDIFrameWnd::MDINext()
{
    const HWND top = ::GetWindow(m_hWndMDIClient, GW_CHILD);
    const HWND next = top ? ::GetWindow(top, GW_HWNDNEXT) : HWND();
    if (!next)
        return;
    ::SetWindowPos(top, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    MDIActivate(CWnd::FromHandlePermanent(next));
}

// The base goes first because it sizes the client, whose new rectangle the maximized children then
// take.
void CMDIFrameWnd::RecalcLayout(BOOL notify)
{
    CFrameWnd::RecalcLayout(notify);
    if (!m_hWndMDIClient)
        return;
    RECT client;
    ::GetClientRect(m_hWndMDIClient, &client);
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtr(child, GWL_STYLE) & WS_MAXIMIZE)
            ::MoveWindow(child, 0, 0, client.right, client.bottom, TRUE);
}

void CMDIFrameWnd::MDITile(UINT how)
{
    const std::vector<HWND> children = ChildrenOf(m_hWndMDIClient);
    if (children.empty())
        return;
    // With the style left on, the next RecalcLayout would stretch the child over the whole client
    // again.
    for (HWND child : children)
        SetWindowLongPtr(child, GWL_STYLE, GetWindowLongPtr(child, GWL_STYLE) & ~LONG_PTR(WS_MAXIMIZE));
    RECT client;
    ::GetClientRect(m_hWndMDIClient, &client);
    // A near-square grid filled in z-order; MDITILE_VERTICAL puts the children side by side
    // within each row, MDITILE_HORIZONTAL stacks them within each column.
    const int count = static_cast<int>(children.size());
    // Five children give major = 3 and lines = (5 + 2) / 3 = 2: a first line of three and a last
    // line of 5 - 3 = 2, whose cells are longer so that they fill it.
    const int major = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int lines = (count + major - 1) / major;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    for (int index = 0; index < count; ++index)
    {
        const int line = index / major;
        const int inLine = (line == lines - 1) ? count - line * major : major;
        const int place = index % major;
        RECT cell;
        if (how & MDITILE_HORIZONTAL)
        {
            // Multiplying before dividing makes neighbours share an edge, so rounding leaves no
            // gap: a width of 100 over 3 lines has edges at 0, 33, 66 and 100.
            cell.left = width * line / lines;
            cell.right = width * (line + 1) / lines;
            cell.top = height * place / inLine;
            cell.bottom = height * (place + 1) / inLine;
        }
        else
        {
            cell.top = height * line / lines;
            cell.bottom = height * (line + 1) / lines;
            cell.left = width * place / inLine;
            cell.right = width * (place + 1) / inLine;
        }
        ::MoveWindow(children[static_cast<std::size_t>(index)], cell.left, cell.top, cell.right - cell.left,
                     cell.bottom - cell.top, TRUE);
    }
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* active = MDIGetActive();
    return active ? static_cast<CFrameWnd*>(active) : this;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU menuBar) const
{
    const int count = ::GetMenuItemCount(menuBar);
    for (int position = 0; position < count; ++position)
    {
        char text[64] = {};
        ::GetMenuString(menuBar, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        std::string title(text);
        std::erase(title, '&');
        if (title == "Window")
            return ::GetSubMenu(menuBar, position);
    }
    return HMENU();
}

// Rebuilds the list at the end of the popup: the old items go first, then their separator, then
// the present children are appended. m_fChildrenListed says whether that separator was added
// earlier; without it the menu's own last item would be deleted.
void CMDIFrameWnd::ListChildrenInMenu(HMENU popup)
{
    // Runs backwards, since deleting an item shifts the positions of those after it.
    for (int position = ::GetMenuItemCount(popup) - 1; position >= 0; --position)
    {
        const UINT id = ::GetMenuItemID(popup, position);
        if (id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + kMostListedMdiChildren)
            ::DeleteMenu(popup, static_cast<UINT>(position), MF_BYPOSITION);
    }
    // The separator before the list is the last item once the list is gone.
    if (const int last = ::GetMenuItemCount(popup) - 1; m_fChildrenListed && last >= 0)
        ::DeleteMenu(popup, static_cast<UINT>(last), MF_BYPOSITION);
    m_fChildrenListed = !m_OpenedChildren.empty();
    if (!m_fChildrenListed)
        return;
    ::AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    const std::size_t shown = std::min<std::size_t>(m_OpenedChildren.size(), kMostListedMdiChildren);
    for (std::size_t index = 0; index < shown; ++index)
    {
        std::string title;
        if (auto* child = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_OpenedChildren[index])))
            if (CDocument* document = child->GetActiveDocument())
                title = document->GetTitle().Str();
        if (title.empty())
        {
            char text[256] = {};
            ::GetWindowText(m_OpenedChildren[index], text, sizeof text);
            title = text;
        }
        const std::string item = "&" + std::to_string(index + 1) + " " + title;
        ::AppendMenu(popup, MF_STRING, AFX_IDM_FIRST_MDICHILD + index, item.c_str());
    }
}

// The list must be in place before the base runs its update pass, which covers the new items too.
void CMDIFrameWnd::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu)
{
    if (!sysMenu && popup && m_hWnd)
        if (const HMENU windowMenu = GetWindowMenuPopup(::GetMenu(m_hWnd));
            windowMenu && windowMenu == popup->GetSafeHmenu())
            ListChildrenInMenu(windowMenu);
    CFrameWnd::OnInitMenuPopup(popup, index, sysMenu);
}

// Ids of listed children are settled here and go no further. Id 0xFF02 is index 2, the third child
// opened; an index past the end of the list is answered FALSE.
BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + kMostListedMdiChildren)
    {
        const std::size_t index = id - AFX_IDM_FIRST_MDICHILD;
        if (index >= m_OpenedChildren.size())
            return FALSE;
        const HWND child = m_OpenedChildren[index];
        if (code == CN_UPDATE_COMMAND_UI)
        {
            auto* update = static_cast<CCmdUI*>(extra);
            update->Enable(TRUE);
            update->SetCheck(child == m_hWndActiveChild ? 1 : 0);
            return TRUE;
        }
        // A call with handlerInfo still gets TRUE for CN_COMMAND, but activates nothing.
        if (code == CN_COMMAND && handlerInfo == nullptr)
            MDIActivate(CWnd::FromHandlePermanent(child));
        return code == CN_COMMAND;
    }
    if (id == ID_WINDOW_TILE_VERT && handlerInfo == nullptr)
    {
        if (code == CN_COMMAND)
            MDITile(MDITILE_VERTICAL);
        return code == CN_COMMAND;
    }
    if (CMDIChildWnd* active = MDIGetActive();
        active && RouteThroughChild(*active, id, code, extra, handlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    return CFrameWnd::LoadFrame(resourceId, style | WS_CHILD, parent, context);
}

// Without a parent the main window is used; creation fails unless that is a CMDIFrameWnd with its
// client made. Listing and activation come last, as both need the new window's handle.
BOOL CMDIChildWnd::CreateFrameWindow(const char* title, DWORD style, CWnd* parent, CCreateContext* context)
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(parent ? parent : AfxGetMainWnd());
    if (!frame || !frame->m_hWndMDIClient)
        return FALSE;
    // The children have no caption of their own to be maximized from: each
    // opens maximized, filling the client area and following it.
    RECT client;
    ::GetClientRect(frame->m_hWndMDIClient, &client);
    if (!CreateEx(0, FrameWindowClass(), title, (style | WS_CHILD | WS_MAXIMIZE) & ~WS_POPUP, 0, 0, client.right,
                  client.bottom, frame->m_hWndMDIClient, HMENU(), context))
        return FALSE;
    frame->m_OpenedChildren.push_back(m_hWnd);
    frame->MDIActivate(this);
    return TRUE;
}

// The child's parent is the client, so the main frame is two steps up.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    const HWND client = ::GetParent(m_hWnd);
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client)));
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before the child's own handlers, while it and its view are whole.
    if (message == WM_DESTROY)
        if (CMDIFrameWnd* frame = GetMDIFrame())
            frame->OnChildDestroying(*this);
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}
