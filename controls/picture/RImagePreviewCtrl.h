// A static control that shows a picture, or an image component drawn with
// its effects, fitted and centred on the button face colour and painted off
// screen (directly when that fails). A selection frame can be shown over
// the picture and moved or resized with the mouse or the arrow keys; it is
// kept as fractions of the picture.
#pragma once

#include "framework_templates/RRect.h"
#include "platform/controls/CRectTracker.h"
#include "platform/controls/CStatic.h"

class RComponentDocument;
class RImage;

// The frame as fractions of the picture: 0, 0, 1, 1 is all of it.
struct RPreviewSelection
{
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;
};

class RImagePreviewCtrl : public CStatic
{
public:
    static constexpr UINT kTrackerStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;
    static constexpr UINT kFocusedTrackerStyle = CRectTracker::hatchedBorder | CRectTracker::resizeOutside;

    RImagePreviewCtrl();

    // Shows the picture (the caller's); a null picture keeps the current one.
    void SetImage(RImage* image, bool resetSelection);
    // Shows the component's picture, drawn by the component; a component
    // without a picture shows none.
    void SetImageComponent(RComponentDocument* component, bool resetSelection);
    RImage* GetShownImage() const { return m_pImage; }

    // Fits the picture into the client area less the frame's handles, never
    // past its own pixels; the frame follows the kept selection.
    void LayoutImage(bool resetSelection);

    // The frame is drawn and answers the mouse and arrow keys only when on.
    void EnableSelectionFrame(bool enable);
    bool IsSelectionFrameEnabled() const { return m_fSelectionFrame; }

    RIntRect GetImageRect() const { return m_ImageRect; }
    RPreviewSelection GetSelection() const { return m_Selection; }
    const CRectTracker& GetTracker() const { return m_Tracker; }

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    // A picture given before the control had its window takes its size now.
    void PreSubclassWindow() override { LayoutImage(false); }
    LRESULT OnSetCursor(const MSG& message);
    LRESULT OnLButtonDown(const MSG& message);
    LRESULT OnMouseMove(const MSG& message);
    LRESULT OnLButtonUp(const MSG& message);
    LRESULT OnSetFocus(const MSG& message);
    LRESULT OnKillFocus(const MSG& message);
    LRESULT OnPaint(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    void Redraw();
    void ClampFrame();
    void StoreSelection();
    void PaintOffscreen(HDC dc, const RECT& client);
    void PaintDirect(HDC dc, const RECT& client);
    void DrawTracker(HDC dc) const;

    RImage* m_pImage = nullptr;
    RComponentDocument* m_pComponent = nullptr;
    bool m_fSelectionFrame = false;
    RIntRect m_ImageRect;
    CRectTracker m_Tracker;
    RPreviewSelection m_Selection;
};

// Where a picture goes in the area: as large as fits, same shape, centred,
// each size truncated and at least 1 pixel; a bitmap is never enlarged past
// its pixelSize (0 x 0 for pictures without pixels). A picture or area of no
// height gives a 1 x 1 rectangle at the area's centre.
RIntRect LayoutPreviewRect(const RIntRect& area, const RRealSize& logicalSize, const RIntSize& pixelSize);

// The frame moved back over the picture, then cut to it, keeping the
// minimum size where it can.
RECT ClampPreviewFrame(RECT frame, const RIntRect& image, SIZE minimum);
