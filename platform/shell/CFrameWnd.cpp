#include "platform/shell/CFrameWnd.h"

#include "platform/resources/Resources.h"
#include "platform/shell/CCmdUI.h"
#include "platform/shell/CDocument.h"
#include "platform/shell/CView.h"
#include "platform/shell/CWinApp.h"

#include <utility>

namespace
{
// The MDI frame routing a command through its active child: the child
// leaves the application to the MDI frame, which asks it last.
thread_local const CFrameWnd* tRoutingParent = nullptr;

// Updates one item of the menu model.
class RMenuItemCmdUI : public CCmdUI
{
public:
    explicit RMenuItemCmdUI(MenuItemTemplate& item) : m_item(item) { m_nID = item.id; }

    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        if (on)
            m_item.flags &= ~(MenuItemTemplate::kGrayed | MenuItemTemplate::kDisabled);
        else
            m_item.flags |= MenuItemTemplate::kGrayed;
    }
    void SetCheck(int check) override
    {
        if (check)
            m_item.flags |= MenuItemTemplate::kChecked;
        else
            m_item.flags &= ~MenuItemTemplate::kChecked;
    }
    void SetText(const char* text) override { m_item.text = text ? text : ""; }

private:
    MenuItemTemplate& m_item;
};

void UpdateItems(std::vector<MenuItemTemplate>& items, CFrameWnd& frame)
{
    for (MenuItemTemplate& item : items)
    {
        if (item.IsPopup())
            UpdateItems(item.items, frame);
        else if (!item.IsSeparator() && item.id)
        {
            RMenuItemCmdUI update(item);
            update.DoUpdate(&frame, TRUE);
        }
    }
}
} // namespace

const char* FrameWindowClass()
{
    static const char* const name = []
    {
        WNDCLASS windowClass;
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
ON_MESSAGE(WM_IDLEUPDATECMDUI, &ThisClass::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
{
    InstallCommandUpdateCheck();
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (m_hWnd || resourceId == 0 || resourceId > 0xFFFF)
        return FALSE;
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(resourceId));
    m_menu = LoadMenuTemplate(AfxFindResourceHandle(name, RT_MENU), name);
    if (!m_menu && !(style & WS_CHILD))
        return FALSE;
    m_nIDHelp = resourceId;
    CString title;
    title.LoadString(resourceId);
    const std::size_t newline = title.Str().find('\n');
    m_title = newline == std::string::npos ? title : CString(title.Str().substr(0, newline));
    return CreateFrameWindow(m_title.GetString(), style, parent, context);
}

BOOL CFrameWnd::CreateFrameWindow(const char* title, DWORD style, CWnd* parent, CCreateContext* context)
{
    return CreateEx(0, FrameWindowClass(), title, style & ~WS_CHILD, 0, 0, 640, 480,
                    parent ? parent->GetSafeHwnd() : HWND(), HMENU(), context);
}

LRESULT CFrameWnd::OnCreate(const MSG& message)
{
    auto* create = reinterpret_cast<CREATESTRUCT*>(message.lParam);
    auto* context = create ? static_cast<CCreateContext*>(create->lpCreateParams) : nullptr;
    return OnCreateClient(create, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    if (context && context->m_newView)
        return CreateView(context) != nullptr;
    return TRUE;
}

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

void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd)
        return;
    AFX_SIZEPARENTPARAMS layout;
    GetClientRect(&layout.rect);
    HWND pane;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (static_cast<UINT>(::GetDlgCtrlID(child)) == AFX_IDW_PANE_FIRST)
            pane = child;
        else
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (pane)
        ::MoveWindow(pane, layout.rect.left, layout.rect.top, layout.rect.right - layout.rect.left,
                     layout.rect.bottom - layout.rect.top, TRUE);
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

void CFrameWnd::UpdateMenuModel()
{
    if (m_menu)
        UpdateItems(m_menu->items, *this);
}

void CFrameWnd::UpdateFrameTitle()
{
    if (!m_hWnd || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* document = GetActiveDocument();
    std::string title = m_title.Str();
    if (document && !document->GetTitle().IsEmpty())
        title = title.empty() ? document->GetTitle().Str() : title + " - " + document->GetTitle().Str();
    char current[512];
    ::GetWindowText(m_hWnd, current, sizeof current);
    if (title != current)
        SetWindowText(title.c_str());
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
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
    if (CView* view = GetActiveView(); view && view->GetSafeHwnd())
        view->SetFocus();
    return 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(const MSG&)
{
    UpdateFrameTitle();
    UpdateMenuModel();
    return 0;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::RouteThroughChild(CFrameWnd& child, UINT id, int code, void* extra,
                                  AFX_CMDHANDLERINFO* handlerInfo)
{
    const CFrameWnd* const saved = std::exchange(tRoutingParent, this);
    struct RRestore
    {
        const CFrameWnd* saved;
        ~RRestore() { tRoutingParent = saved; }
    } restore{saved};
    return child.OnCmdMsg(id, code, extra, handlerInfo);
}
