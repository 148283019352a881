/*
 * Draws the day's cell at the size of the dialog control. SetCellTransform stores a scale and an
 * offset, and ApplyTransform adds them to the base view's transform. RenderBackground paints the
 * base background first and then the calendar's cell over it, with data it takes from the day
 * dialog.
 */
#include "editors/dayprev/RDayPreviewView.h"

#include "editors/REditDayDialogs.h"
#include "framework/ScreenResolution.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"

RDayPreviewView::RDayPreviewView(CDialog* dialog, int controlId, RControlDocument* document)
    : RControlView(dialog, controlId, document), m_pDayDialog(dynamic_cast<REditGenericDayDialog*>(dialog))
{
    SizeToControl();
}

void RDayPreviewView::SetCellTransform(const RRealSize& scale, const RRealPoint& offset)
{
    m_Scale = scale;
    m_Offset = offset;
    Invalidate(true);
}

void RDayPreviewView::ApplyTransform(R2dTransform& transform, bool fApplyParent, bool fForPrinting) const
{
    RControlView::ApplyTransform(transform, fApplyParent, fForPrinting);
    // The translation is added last but acts on a point first. With offset (-100, -50) and scale
    // 2, the point (110, 60) moves to (10, 10) and lands on (20, 20).
    transform.PreScale(m_Scale.width, m_Scale.height);
    transform.PreTranslate(m_Offset.x, m_Offset.y);
}

void RDayPreviewView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                                       const RIntRect& clip)
{
    RControlView::RenderBackground(surface, transform, clip);
    // m_pDayDialog is null when the dialog is of another type; then only the base background is
    // drawn.
    if (m_pDayDialog == nullptr || m_pDayDialog->GetQuery() == nullptr ||
        m_pDayDialog->GetCellContents() == nullptr)
        return;
    const RIntSize& size = m_pDayDialog->GetReferenceSize();
    m_pDayDialog->GetQuery()->RenderCellBackground(surface, m_pDayDialog->GetCellContents()->dayIndex,
                                                   RRealSize(float(size.width), float(size.height)),
                                                   transform);
}

void RDayPreviewView::UpdateScrollBars(EScrollUpdateReason)
{
    GetHorizontalScrollBar().SetRange(0, 0, 0);
    GetVerticalScrollBar().SetRange(0, 0, 0);
    OnScrollBarsChanged();
}

void RDayPreviewView::OnXMouseMessage(EMouseMessages, const RRealPoint&, unsigned)
{
}

void RDayPreviewView::OnXKillKeyFocus()
{
    DeactivateComponent();
    RControlView::OnXKillKeyFocus();
}

bool RDayPreviewView::DropComponentData(const std::vector<std::uint8_t>&, const RRealPoint&)
{
    return false;
}
