/*
 * Takes a class-library view that is also a window view through its life: built without a
 * document, joined to one when its window is created, laid out by InitialUpdate and detached as
 * the window goes. The zoom table serves both to run a zoom command and to show its state.
 */
#include "framework/views/RStandaloneView.h"

#include "framework/documents/RDocument.h"
#include "framework_templates/RCommandUI.h"
#include "platform/shell/CDocument.h"

#include <cmath>

BEGIN_MESSAGE_MAP(RStandaloneView, RMessageDispatch<CView>)
ON_WM_CREATE()
END_MESSAGE_MAP()

RStandaloneView::RStandaloneView() : RWindowView(nullptr, nullptr)
{
    m_pRView = this;
}

RStandaloneView::~RStandaloneView()
{
    KillAutoScrollTimer();
    // The global pointer must not outlive the view it points to.
    if (RApplication::m_gsApplicationGlobals.m_pActiveObject == this)
        RApplication::m_gsApplicationGlobals.m_pActiveObject = nullptr;
}

LRESULT RStandaloneView::OnCreate(const MSG& message)
{
    const LRESULT result = CView::OnCreate(message);
    // A view that cannot join its document fails its window's creation.
    const bool joined = GuardViewEvent(
        [&]
        {
            // The cast gives null when the frame's document is not an RDocument, and Associate is
            // then passed that null.
            Associate(dynamic_cast<RDocument*>(GetDocument()));
            RECT client;
            GetClientRect(&client);
            SetViewportSize(RIntSize(client.right - client.left, client.bottom - client.top));
            m_fDropTargetRegistered = m_DropTarget.Register(this) != FALSE;
        });
    return joined ? result : -1;
}

void RStandaloneView::PostNcDestroy()
{
    Associate(static_cast<RDocument*>(nullptr));
    // Stays last: in MFC a view deletes itself here, so no member may be touched afterwards.
    RMessageDispatch<CView>::PostNcDestroy();
}

void RStandaloneView::OnDraw(CDC* dc)
{
    if (dc == nullptr || !dc->GetSafeHdc())
        return;
    RECT client;
    GetClientRect(&client);
    RViewDrawingSurface surface(dc->GetSafeHdc());
    OnXRender(surface, RIntRect(client.left, client.top, client.right, client.bottom));
}

void RStandaloneView::OnInitialUpdate()
{
    InitialUpdate();
}

void RStandaloneView::InitialUpdate()
{
    // From here on ZoomToFitPanel acts; earlier calls do nothing.
    m_fReady = true;
    UpdateScrollBars(kScrollUpdateLayout);
    ScrollTo(0, 0);
    Invalidate(true);
}

void RStandaloneView::ZoomToFitPanel()
{
    if (m_fReady)
        ZoomToFit();
}

void RStandaloneView::OnFitToWindow()
{
    ZoomToFitPanel();
}

void RStandaloneView::OnZoom(YCommandId id)
{
    // The first entry with the id wins; an id that has none changes nothing.
    for (const RZoomLevel& level : m_ZoomTable)
        if (level.commandId == id)
            return SetZoomLevel(level.zoom, true);
}

void RStandaloneView::OnUpdateZoom(RCommandUI& ui)
{
    for (const RZoomLevel& level : m_ZoomTable)
        if (level.commandId == ui.GetCommandId())
        {
            ui.Enable();
            // The tolerance absorbs rounding: at zoom 1.505 a level of 1.5 is checked, at 1.52 it
            // is not.
            ui.SetCheck(std::fabs(level.zoom - GetZoomLevel()) < 0.01f);
            return;
        }
    // A command in the range without a table entry is greyed out.
    ui.Disable();
}

const RStandaloneView::YCommandMap RStandaloneView::m_CommandMap{
    YCommandMap::HandleAndUpdateCommandRange(kFirstZoomCommand, kLastZoomCommand, &RStandaloneView::OnZoom,
                                             &RStandaloneView::OnUpdateZoom),
};
