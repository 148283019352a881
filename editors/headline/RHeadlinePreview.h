// The headline editor's live preview: a control document holding the
// private headline, and its view in a dialog control that takes no clicks
// and no drops, so the headline can be neither selected nor moved.
#pragma once

#include "framework/documents/RUnsavedControlDocument.h"
#include "framework/views/RControlView.h"

class RHeadlinePreviewDocument : public RUnsavedControlDocument
{
public:
    RControlView* CreateView(CDialog* dialog, int controlId) override;
};

class RHeadlinePreviewView : public RControlView
{
public:
    // The view's size is the control's client area in local units.
    RHeadlinePreviewView(CDialog* dialog, int controlId, RControlDocument* document);

    void OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags) override;
    bool DropComponentData(const std::vector<std::uint8_t>& data, const RRealPoint& point) override;
};
