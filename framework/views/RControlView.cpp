/*
 * Attaches a view to a control that already exists in a dialog and converts between the control's
 * pixels and the view's local units. The zoom enters through GetDPI, from which GetScale and
 * SizeToControl both derive their results.
 */
#include "framework/views/RControlView.h"

#include "framework/ScreenResolution.h"
#include "framework/documents/RControlDocument.h"
#include "platform/dialogs/CDialog.h"

#include <cmath>

RControlView::RControlView(CDialog* dialog, int controlId, RControlDocument* document)
    : RWindowView(document, nullptr), m_pDialog(dialog)
{
    // Set before subclassing: from then on messages reach this object, and their handlers go
    // through m_pRView.
    m_pRView = this;
    SubclassControl(dialog, controlId);
}

RControlView::~RControlView()
{
    KillAutoScrollTimer();
}

BOOL RControlView::SubclassControl(CDialog* dialog, int controlId)
{
    if (dialog == nullptr || GetSafeHwnd() || !SubclassDlgItem(UINT(controlId), dialog))
        return FALSE;
    m_pDialog = dialog;
    RECT client;
    GetClientRect(&client);
    SetViewportSize(RIntSize(client.right - client.left, client.bottom - client.top));
    return TRUE;
}

RIntSize RControlView::GetDPI() const
{
    const SIZE screen = GetScreenResolution();
    return RIntSize(int(std::lround(float(screen.cx) * GetZoomLevel())),
                    int(std::lround(float(screen.cy) * GetZoomLevel())));
}

float RControlView::GetScale() const
{
    return float(GetDPI().width) / kLocalUnitsPerInch;
}

void RControlView::SizeToControl()
{
    RECT client{};
    if (GetSafeHwnd())
        GetClientRect(&client);
    // The zoom counts here: 192 pixels at a reported 96 per inch give two inches, or 2 *
    // kLocalUnitsPerInch; at double zoom they give one.
    const RIntSize dpi = GetDPI();
    if (dpi.width > 0 && dpi.height > 0)
        SetSize(RRealSize(float(client.right - client.left) * kLocalUnitsPerInch / float(dpi.width),
                          float(client.bottom - client.top) * kLocalUnitsPerInch / float(dpi.height)));
}
