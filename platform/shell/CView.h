// The class library's view: a child window of a frame that shows a document.
// Commands routed to it go to its own map, then to its document. Views are
// made on the heap and delete themselves when their window goes.
#pragma once

#include "platform/window/CWnd.h"

class CDC;
class CDocument;
class CFrameWnd;
struct CCreateContext;

class CView : public CWnd
{
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view sits in.
    CFrameWnd* GetParentFrame() const;

    // Paints the view; WM_PAINT calls it with a CPaintDC.
    virtual void OnDraw(CDC* dc) = 0;
    // After the frame and document are complete; the base updates the view.
    virtual void OnInitialUpdate();
    // The document changed; the base repaints.
    virtual void OnUpdate(CView* sender, LPARAM hint, void* hintObject);
    // The view became or stopped being the frame's active view.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    LRESULT OnCreate(const MSG& message);
    LRESULT OnPaint(const MSG& message);
    LRESULT OnInitialUpdateMessage(const MSG& message);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
