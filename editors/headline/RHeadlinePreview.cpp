#include "editors/headline/RHeadlinePreview.h"

#include "framework/ScreenResolution.h"

RControlView* RHeadlinePreviewDocument::CreateView(CDialog* dialog, int controlId)
{
    return new RHeadlinePreviewView(dialog, controlId, this);
}

RHeadlinePreviewView::RHeadlinePreviewView(CDialog* dialog, int controlId, RControlDocument* document)
    : RControlView(dialog, controlId, document)
{
    RECT client{};
    if (GetSafeHwnd())
        GetClientRect(&client);
    const RIntSize dpi = GetDPI();
    if (dpi.width > 0 && dpi.height > 0)
        SetSize(RRealSize(float(client.right - client.left) * kLocalUnitsPerInch / float(dpi.width),
                          float(client.bottom - client.top) * kLocalUnitsPerInch / float(dpi.height)));
}

void RHeadlinePreviewView::OnXMouseMessage(EMouseMessages, const RRealPoint&, unsigned)
{
}

bool RHeadlinePreviewView::DropComponentData(const std::vector<std::uint8_t>&, const RRealPoint&)
{
    return false;
}
