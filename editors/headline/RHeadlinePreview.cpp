/*
 * Creates a view that takes its size from its dialog control, swallows mouse messages in an empty
 * handler and answers a drop with false, so neither reaches the base view's handling.
 */
#include "editors/headline/RHeadlinePreview.h"

#include "framework/ScreenResolution.h"

RControlView* RHeadlinePreviewDocument::CreateView(CDialog* dialog, int controlId)
{
    return new RHeadlinePreviewView(dialog, controlId, this);
}

RHeadlinePreviewView::RHeadlinePreviewView(CDialog* dialog, int controlId, RControlDocument* document)
    : RControlView(dialog, controlId, document)
{
    SizeToControl();
}

void RHeadlinePreviewView::OnXMouseMessage(EMouseMessages, const RRealPoint&, unsigned)
{
}

bool RHeadlinePreviewView::DropComponentData(const std::vector<std::uint8_t>&, const RRealPoint&)
{
    return false;
}
