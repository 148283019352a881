// A view that takes over a dialog control: it shows a control document
// (a preview, an editor's canvas) in the control's window. Its zoom works
// through its resolution, the screen's times the zoom, so the content is
// drawn at the resolution it reports.
#pragma once

#include "framework/views/RMessageDispatch.h"

class CDialog;
class RControlDocument;

class RControlView : public RMessageDispatch<CWnd>, public RWindowView
{
public:
    RControlView(CDialog* dialog, int controlId, RControlDocument* document);
    ~RControlView() override;

    // Makes the dialog's control with the id this view's window; nonzero
    // when it did. The constructor calls it.
    virtual BOOL SubclassControl(CDialog* dialog, int controlId);

    // The view's, which redraws the window too.
    using RWindowView::Invalidate;
    CWnd* GetCWnd() const override { return const_cast<RControlView*>(this); }
    CDialog* GetDialog() const { return m_pDialog; }

    RIntSize GetDPI() const override;
    // The zoom is already in the resolution.
    float GetScale() const override;

protected:
    // Gives the view the size of its control's client area, in local units.
    void SizeToControl();

private:
    CDialog* m_pDialog;
};
