// The class library's window object: one C++ object attached to a window
// handle. Messages reach it through its message map (chained to the base
// class's map) and otherwise go on to the window's previous procedure.
// Commands and notifications from controls are first reflected back to the
// control's own object (as OCM_ messages); owner-draw and colour requests too.
#pragma once

#include "platform/window/CCmdTarget.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"
#include "platform/window/Window.h"

class CWnd;

// Asked before a WM_COMMAND without a control handle (a menu or accelerator
// command) is routed: false drops the command. The frame shells install the
// update-object check here; without a query every command is enabled.
using RCommandUpdateQuery = bool (*)(CWnd& target, UINT id);
RCommandUpdateQuery SetCommandUpdateQuery(RCommandUpdateQuery query);

class CWnd : public CCmdTarget
{
public:
    CWnd();
    // A window still attached is destroyed; its messages no longer reach
    // this object.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object attached to a window; for a window without one, a temporary
    // object that lives until DeleteTempMap (the idle pass calls it).
    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window);
    static void DeleteTempMap();

    BOOL Attach(HWND window);
    HWND Detach();
    // Attaches and routes the window's messages through this object; the
    // previous procedure handles what the map does not.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Creates the window with this object attached from its first message.
    virtual BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                          int y, int width, int height, HWND parent, HMENU menuOrId, void* param = nullptr);
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* param = nullptr);
    virtual BOOL DestroyWindow();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The current message's default processing.
    LRESULT Default();
    virtual BOOL PreTranslateMessage(MSG* message);
    // PreTranslateMessage of the message's window and each parent in turn,
    // up to stop; answers whether one took the message.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* message);
    // The window procedure of every window that has an object attached.
    static LRESULT StandardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetParent() const;
    DWORD GetStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add);
    BOOL ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
    BOOL EnableWindow(BOOL enable = TRUE) const { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    CWnd* SetFocus() const { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) const;
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE) const;
    // Centres the window over alternateOwner, or, without one, on the
    // screen's work area (the desktop less its panels), kept on the screen.
    void CenterWindow(const CWnd* alternateOwner = nullptr) const;
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    void ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
    // Both corners of a screen rectangle into this window's client area.
    void ScreenToClient(RECT* rect) const
    {
        POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
        ::ScreenToClient(m_hWnd, &corners[0]);
        ::ScreenToClient(m_hWnd, &corners[1]);
        *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    void Invalidate(BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, rect, erase); }
    void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(const RECT* rect = nullptr, HRGN region = HRGN(),
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) const
    {
        return ::RedrawWindow(m_hWnd, rect, region, flags);
    }
    std::uintptr_t SetTimer(std::uintptr_t id, UINT elapseMs, TIMERPROC procedure = nullptr) const
    {
        return ::SetTimer(m_hWnd, id, elapseMs, procedure);
    }
    BOOL KillTimer(std::uintptr_t id) const { return ::KillTimer(m_hWnd, id); }
    void SetWindowText(const char* text) const { ::SetWindowText(m_hWnd, text); }

protected:
    // Finds the map handler and answers whether one took the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A control hears what it sent its parent; answers whether it took it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Offers the current message to the child's object.
    static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
    virtual void PreSubclassWindow() {}
    // Runs after WM_NCDESTROY, once no handler of this object is still running.
    virtual void PostNcDestroy() {}

    WNDPROC m_pfnSuper = nullptr;

private:
    class RDispatchScope;
    friend class RDispatchScope;
    static void AttachCreated(HWND window, void* object);

    int m_dispatchDepth = 0;
    bool m_postNcDestroyDue = false;
};
