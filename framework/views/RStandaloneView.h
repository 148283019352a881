// The main view of a standalone document: a class-library view in the
// document's frame that is also the framework's window view of the same
// document. It adds the zoom commands, looked up in its zoom table, and
// fits only once the view is ready.
#pragma once

#include "framework/views/RMessageDispatch.h"
#include "framework/views/RViewDropTarget.h"
#include "platform/shell/CView.h"

#include <vector>

// The zoom commands the table may name.
inline constexpr YCommandId kFirstZoomCommand = 8250;
inline constexpr YCommandId kLastZoomCommand = 8255;

class RStandaloneView : public RMessageDispatch<CView>, public RWindowView
{
public:
    struct RZoomLevel
    {
        YCommandId commandId;
        float zoom;
    };

    // Made before its window and document; the window's creation joins it
    // to the frame's document.
    RStandaloneView();
    ~RStandaloneView() override;

    // The view's, which redraws the window too.
    using RWindowView::Invalidate;
    CWnd* GetCWnd() const override { return const_cast<RStandaloneView*>(this); }

    // Appended in order; the zoom commands look their level up here.
    void AddZoomLevel(YCommandId commandId, float zoom) { m_ZoomTable.push_back({commandId, zoom}); }
    const std::vector<RZoomLevel>& GetZoomTable() const { return m_ZoomTable; }

    // The fit command: the whole size, once the view is ready.
    virtual void ZoomToFitPanel();
    // The fit that takes in every component as well; the framework's is the
    // plain fit.
    virtual void ZoomToFitComponents() { ZoomToFitPanel(); }
    // After the frame and document are complete: the scroll ranges, the
    // start at the top left, a redraw.
    virtual void InitialUpdate();
    bool IsReady() const { return m_fReady; }
    // The window takes components dragged in the program's drag format from
    // its creation on.
    RViewDropTarget& GetDropTarget() { return m_DropTarget; }
    bool IsDropTargetRegistered() const { return m_fDropTargetRegistered; }

    // Draws the whole client area on any context (printing, a preview).
    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    // Leaves the framework's document first: the class library's view may
    // close, and so delete, that document as it goes.
    void PostNcDestroy() override;

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

protected:
    LRESULT OnCreate(const MSG& message);
    void OnFitToWindow() override;
    void OnZoom(YCommandId id);
    void OnUpdateZoom(RCommandUI& ui);

    DECLARE_MESSAGE_MAP()

private:
    using YCommandMap = RCommandMap<RStandaloneView, RView>;
    static const YCommandMap m_CommandMap;

    std::vector<RZoomLevel> m_ZoomTable;
    bool m_fReady = false;
    RViewDropTarget m_DropTarget{*this};
    bool m_fDropTargetRegistered = false;
};
