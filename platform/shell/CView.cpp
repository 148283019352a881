/*
 * Ties a view's window to its document: creation attaches the view through the create context,
 * painting goes to OnDraw, and destruction detaches it before the object deletes itself. A view
 * must therefore be on the heap and must not be used after its window is gone.
 */
#include "platform/shell/CView.h"

#include "platform/paint/PaintDC.h"
#include "platform/shell/CDocument.h"
#include "platform/shell/CFrameWnd.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, &ThisClass::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (HWND window = ::GetParent(m_hWnd); window; window = ::GetParent(window))
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(window)))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, void*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView*, CView*)
{
    if (activate && m_hWnd)
        SetFocus();
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CView::OnCreate(const MSG& message)
{
    // The frame passes its CCreateContext as the window's creation parameter; without a context or
    // a current document the view is not attached here.
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(message.lParam);
    const auto* context = create ? static_cast<const CCreateContext*>(create->lpCreateParams) : nullptr;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return Default();
}

LRESULT CView::OnPaint(const MSG&)
{
    CPaintDC dc(this);
    if (dc.GetSafeHdc())
        OnDraw(&dc);
    return 0;
}

LRESULT CView::OnInitialUpdateMessage(const MSG&)
{
    OnInitialUpdate();
    return 0;
}

void CView::PostNcDestroy()
{
    // Detached while the object is still a complete view, before the derived destructors run.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    delete this;
}
