// The headline editor's live preview: a control document holding the
// private headline, and its view in a dialog control that takes no clicks
// and no drops, so the headline can be neither selected nor moved.
#pragma once

#include "framework/documents/RControlDocument.h"
#include "framework/views/RControlView.h"

class RHeadlinePreviewDocument : public RControlDocument
{
public:
    RControlView* CreateView(CDialog* dialog, int controlId) override;

    // A plain flag: the preview is never saved.
    BOOL IsModified() const override { return m_fModified; }
    void SetModifiedFlag(BOOL modified = TRUE) override { m_fModified = modified; }

private:
    BOOL m_fModified = FALSE;
};

class RHeadlinePreviewView : public RControlView
{
public:
    // The view's size is the control's client area in local units.
    RHeadlinePreviewView(CDialog* dialog, int controlId, RControlDocument* document);

    void OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags) override;
    bool DropComponentData(const std::vector<std::uint8_t>& data, const RRealPoint& point) override;
};
