// Multiple-document frames: the main frame holds an MDI client window in its
// pane, and MDI child frames (each with its view) live in that client. The
// active child is the topmost one; commands reach it before the main frame.
// Activation tells the child losing it and the child gaining it with
// WM_MDIACTIVATE (wParam the deactivated child, lParam the activated one).
#pragma once

#include "platform/shell/CFrameWnd.h"

#include <vector>

class CMDIChildWnd;

inline constexpr UINT MDITILE_VERTICAL = 0x0000;
inline constexpr UINT MDITILE_HORIZONTAL = 0x0001;
// Lays the children out side by side.
inline constexpr UINT ID_WINDOW_TILE_VERT = 57652;
// The commands of the children listed at the end of the window menu.
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
inline constexpr UINT kMostListedMdiChildren = 9;

class CMDIFrameWnd : public CFrameWnd
{
public:
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    // Activates the child below the active one (the bottom one wraps to the top).
    void MDINext();
    // Lays the children out side by side (vertical) or one above the other;
    // none stays maximized.
    void MDITile(UINT how = MDITILE_VERTICAL);
    // The MDI client takes the frame's client area; maximized children fill it.
    void RecalcLayout(BOOL notify = TRUE) override;

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // The window menu, before its update pass, ends with the open children:
    // "&1 title" and on, in the order they were opened, the active one ticked.
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) override;
    // The popup of the menu bar that lists the children: the one titled
    // "Window" (its mnemonic aside); null when there is none.
    virtual HMENU GetWindowMenuPopup(HMENU menuBar) const;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_hWndMDIClient;

protected:
    // Makes the MDI client instead of a view.
    BOOL OnCreateClient(CREATESTRUCT* create, CCreateContext* context) override;

private:
    friend class CMDIChildWnd;
    // A closing active child hands activation to the next one below it.
    void OnChildDestroying(CMDIChildWnd& child);
    void SendActivation(CWnd* deactivated, CWnd* activated);
    void ListChildrenInMenu(HMENU popup);

    // The children in the order they were opened.
    std::vector<HWND> m_OpenedChildren;
    // The window menu ends with a separator and the list it put there.
    bool m_fChildrenListed = false;

    // The child told it is active last; a new child is already on top
    // when it is activated, so the z-order cannot say which one lost.
    HWND m_hWndActiveChild;
};

class CMDIChildWnd : public CFrameWnd
{
public:
    // parent is the main MDI frame; the child lives in its client window.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy() { DestroyWindow(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL CreateFrameWindow(const char* title, DWORD style, CWnd* parent, CCreateContext* context) override;
};
