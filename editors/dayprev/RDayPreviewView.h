// The view of a day editor's preview in a dialog control: components placed
// in the calendar's units appear scaled and moved so that the day's cell
// fills the control, over the cell's background as the calendar draws it.
// It takes no clicks and no drops, so nothing in it is selected or moved.
#pragma once

#include "framework/views/RControlView.h"

class REditGenericDayDialog;

class RDayPreviewView : public RControlView
{
public:
    // The view's size is the control's client area in local units.
    RDayPreviewView(CDialog* dialog, int controlId, RControlDocument* document);

    // The dialog when it is a day dialog, else null.
    REditGenericDayDialog* GetDayDialog() const { return m_pDayDialog; }

    // From the calendar's units to the view's: first moved by offset, then
    // scaled.
    void SetCellTransform(const RRealSize& scale, const RRealPoint& offset);
    const RRealSize& GetCellScale() const { return m_Scale; }
    const RRealPoint& GetCellOffset() const { return m_Offset; }

    void ApplyTransform(R2dTransform& transform, bool fApplyParent, bool fForPrinting) const override;
    void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                          const RIntRect& clip) override;
    // The whole cell is always in sight: nothing to scroll.
    void UpdateScrollBars(EScrollUpdateReason reason) override;
    void OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags) override;
    void OnXKillKeyFocus() override;
    bool DropComponentData(const std::vector<std::uint8_t>& data, const RRealPoint& point) override;

private:
    REditGenericDayDialog* m_pDayDialog;
    RRealSize m_Scale = RRealSize(1, 1);
    RRealPoint m_Offset = RRealPoint(0, 0);
};
