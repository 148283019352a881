// The class library's frame window: a top-level (or MDI child) window with a
// menu bar, control bars docked along its edges, one pane for its view and a
// message bar. Commands go to the active view first (and its document), then
// to the frame itself, then to the application, which is always asked last. Frames are made on the heap
// and delete themselves when their window goes.
#pragma once

#include "platform/dialogs/CString.h"
#include "platform/window/CWnd.h"

#include <functional>
#include <vector>

class CDocTemplate;
class CMenu;
class CDocument;
class CView;

// Private messages of the shells.
inline constexpr UINT WM_SIZEPARENT = 0x0361;
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
inline constexpr UINT WM_INITIALUPDATE = 0x0364;
// A top-level frame tells itself that it became active or inactive, with
// WM_ACTIVATE's parameters, before the activation's default handling.
inline constexpr UINT WM_ACTIVATETOPLEVEL = 0x036E;

// Child ids a frame lays out.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

// Adds the document's title to the frame's caption.
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// What WM_SIZEPARENT carries: each bar takes its strip off rect (client
// coordinates of the frame) and moves itself there; sizeTotal grows by it.
struct AFX_SIZEPARENTPARAMS
{
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch = TRUE;
};

struct CCreateContext
{
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    // Makes the view object that OnCreateClient creates a window for.
    std::function<CView*()> m_newView;
    CView* m_pLastView = nullptr;
};

// A key, with the modifiers held, that gives a frame's command.
struct RFrameAccelerator
{
    int virtualKey = 0;
    bool control = false;
    bool shift = false;
    UINT command = 0;
};

class CFrameWnd : public CWnd
{
public:
    CFrameWnd();

    // Loads menu resourceId from the resource modules (failing without one
    // for a top-level frame, which shows it as its menu bar) and the caption
    // from string resourceId (the text before the first newline), then
    // creates the window; the context's view fills its pane.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view takes commands: the active MDI child, or this.
    virtual CFrameWnd* GetActiveFrame() { return this; }

    // Bars take their strips (WM_SIZEPARENT, in sibling order) of the area
    // below the menu bar; the pane window gets what is left.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // The text of the message bar (the child AFX_IDW_STATUS_BAR), if any.
    void SetMessageText(const char* text);
    void SetMessageText(UINT stringId);

    // The update pass of a popup about to show: each command item is
    // enabled, checked and relabelled by its update handler; an item whose
    // command nobody handles is grayed.
    virtual void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Keys typed wherever the focus is inside the frame (not in its dialogs,
    // which are windows of their own) give these commands, as the menu does.
    void SetAccelerators(std::vector<RFrameAccelerator> accelerators) { m_accelerators = std::move(accelerators); }
    BOOL PreTranslateMessage(MSG* message) override;

    UINT m_nIDHelp = 0;

protected:
    // Makes the view of the context in the pane.
    virtual BOOL OnCreateClient(CREATESTRUCT* create, CCreateContext* context);
    CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    // Creates the window itself; MDI children override it.
    virtual BOOL CreateFrameWindow(const char* title, DWORD style, CWnd* parent, CCreateContext* context);
    void UpdateFrameTitle();
    // The child's route up to the child itself; this frame asks the
    // application afterwards.
    BOOL RouteThroughChild(CFrameWnd& child, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    LRESULT OnCreate(const MSG& message);
    LRESULT OnSize(const MSG& message);
    LRESULT OnSetFocus(const MSG& message);
    LRESULT OnActivate(const MSG& message);
    // The bar commands (the status bar's id): show or hide the top-level
    // frame's bar of that id.
    LRESULT OnBarCheck(const MSG& message);
    // The frame's own area (behind its bars and pane) shows the face colour.
    LRESULT OnPaint(const MSG& message);
    LRESULT OnEraseBkgnd(const MSG& message);
    LRESULT OnIdleUpdateCmdUI(const MSG& message);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

    CView* m_pViewActive = nullptr;
    CString m_title;

private:
    std::vector<RFrameAccelerator> m_accelerators;
};

// Registers the class of frames, views and MDI client windows once.
const char* FrameWindowClass();
