/*
 * Shows a picture or a document component fitted into the control, with an optional frame that the
 * user drags or moves by arrow keys to choose a part of it. SetImage and SetImageComponent store
 * pointers, then LayoutImage works out the picture's rectangle and places the tracker from
 * m_Selection, which holds the frame as fractions of that rectangle. Mouse and keyboard change the
 * tracker's rectangle in pixels; ClampFrame then fits it to the picture and StoreSelection turns
 * it back into fractions. OnPaint composes everything off-screen and paints directly when that
 * throws a YException.
 */
#include "controls/picture/RImagePreviewCtrl.h"

#include "framework/R2dTransform.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/effects/RSoftEffectsRenderer.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/PaintDC.h"
#include "platform/window/KeyState.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(RImagePreviewCtrl, CStatic)
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_PAINT()
END_MESSAGE_MAP()

RIntRect LayoutPreviewRect(const RIntRect& area, const RRealSize& logicalSize, const RIntSize& pixelSize)
{
    // The side that limits fills the area and the other follows from the aspect, then the result
    // is centred. An area of 200 x 100 at (0, 0) gives a square picture 100 x 100; if it has only
    // 50 x 50 pixels it stays at that size, with its corner at (75, 25). An empty area or logical
    // size gives 1 x 1.
    const LONG areaWidth = area.right - area.left;
    const LONG areaHeight = area.bottom - area.top;
    LONG width = 1;
    LONG height = 1;
    if (logicalSize.height > 0 && logicalSize.width > 0 && areaWidth > 0 && areaHeight > 0)
    {
        const float aspect = float(logicalSize.width) / float(logicalSize.height);
        if (aspect > float(areaWidth) / float(areaHeight))
        {
            width = areaWidth;
            height = LONG(float(areaWidth) / aspect);
        }
        else
        {
            height = areaHeight;
            width = LONG(float(areaHeight) * aspect);
        }
        // A pixel size of 0 x 0 means no limit, which is what LayoutImage passes for a picture
        // that is not a bitmap.
        if (pixelSize.width > 0 && pixelSize.height > 0 && (pixelSize.width < width || pixelSize.height < height))
        {
            width = pixelSize.width;
            height = pixelSize.height;
        }
        width = std::max<LONG>(width, 1);
        height = std::max<LONG>(height, 1);
    }
    const LONG left = area.left + (areaWidth / 2 - width / 2);
    const LONG top = area.top + (areaHeight / 2 - height / 2);
    return RIntRect(left, top, left + width, top + height);
}

// A frame wholly outside the picture is first moved back in; then each edge that sticks out is
// cut, and the opposite edge gives way if that leaves less than the minimum. With a picture from 0
// to 100 and a minimum of 8, a frame from -20 to 4 is cut to 0..4 and widened to 0..8. Right and
// bottom come last, so on a picture narrower than the minimum a cut frame ends at the right edge
// and reaches past the left one.
RECT ClampPreviewFrame(RECT frame, const RIntRect& image, SIZE minimum)
{
    const auto shift = [&frame](LONG dx, LONG dy) {
        frame = RECT{frame.left + dx, frame.top + dy, frame.right + dx, frame.bottom + dy};
    };
    if (frame.right < image.left)
        shift(image.left - frame.left, 0);
    if (frame.bottom < image.top)
        shift(0, image.top - frame.top);
    if (frame.left > image.right)
        shift(image.right - frame.right, 0);
    if (frame.top > image.bottom)
        shift(0, image.bottom - frame.bottom);
    if (frame.left < image.left)
    {
        frame.left = image.left;
        if (frame.right - frame.left < minimum.cx)
            frame.right = image.left + minimum.cx;
    }
    if (frame.top < image.top)
    {
        frame.top = image.top;
        if (frame.bottom - frame.top < minimum.cy)
            frame.bottom = image.top + minimum.cy;
    }
    if (frame.right > image.right)
    {
        frame.right = image.right;
        if (frame.right - frame.left < minimum.cx)
            frame.left = image.right - minimum.cx;
    }
    if (frame.bottom > image.bottom)
    {
        frame.bottom = image.bottom;
        if (frame.bottom - frame.top < minimum.cy)
            frame.top = image.bottom - minimum.cy;
    }
    return frame;
}

RImagePreviewCtrl::RImagePreviewCtrl()
{
    m_Tracker.m_nStyle = kTrackerStyle;
}

void RImagePreviewCtrl::Refresh()
{
    if (GetSafeHwnd() == nullptr)
        return;
    Invalidate(FALSE);
    UpdateWindow();
}

void RImagePreviewCtrl::Redraw()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// A null image only lets go of the component; the previous picture stays and is painted again. The
// pointer is kept, so the image must live as long as it is shown here.
void RImagePreviewCtrl::SetImage(RImage* image, bool resetSelection)
{
    m_pComponent = nullptr;
    if (image != nullptr)
    {
        m_pImage = image;
        LayoutImage(resetSelection);
    }
    Refresh();
}

// A null component changes nothing. One without an image interface leaves m_pImage null, so only
// the background and the frame are painted.
void RImagePreviewCtrl::SetImageComponent(RComponentDocument* component, bool resetSelection)
{
    if (component != nullptr)
    {
        m_pComponent = component;
        m_pImage = nullptr;
        std::unique_ptr<RInterface> object = component->GetInterface(kImageInterfaceId);
        if (auto* access = dynamic_cast<RImageInterface*>(object.get()))
        {
            m_pImage = access->GetImage(); // the component's own
            LayoutImage(resetSelection);
        }
    }
    Refresh();
}

void RImagePreviewCtrl::EnableSelectionFrame(bool enable)
{
    m_fSelectionFrame = enable;
    Redraw();
}

void RImagePreviewCtrl::LayoutImage(bool resetSelection)
{
    if (m_pImage == nullptr)
        return;
    RECT client{};
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    const int handle = m_Tracker.m_nHandleSize;
    // The margin of one handle size leaves room for the handles around a frame as large as the
    // picture.
    const RIntRect area(client.left + handle, client.top + handle, client.right - handle, client.bottom - handle);
    RIntSize pixels(0, 0);
    if (const auto* bitmap = dynamic_cast<const RBitmapImage*>(m_pImage))
        pixels = RIntSize(LONG(bitmap->GetWidthInPixels()), LONG(bitmap->GetHeightInPixels()));
    m_ImageRect = LayoutPreviewRect(area, m_pImage->GetSizeInLogicalUnits(), pixels);
    if (resetSelection)
        m_Selection = RPreviewSelection{};
    const float width = float(m_ImageRect.right - m_ImageRect.left);
    const float height = float(m_ImageRect.bottom - m_ImageRect.top);
    // With a picture 200 wide starting at x = 10, a selection at 0.25 with a width of 0.5 gives a
    // frame from 60 to 160.
    const LONG left = m_ImageRect.left + LONG(width * m_Selection.x);
    const LONG top = m_ImageRect.top + LONG(height * m_Selection.y);
    m_Tracker.m_rect = RECT{left, top, left + LONG(width * m_Selection.width), top + LONG(height * m_Selection.height)};
}

void RImagePreviewCtrl::ClampFrame()
{
    m_Tracker.m_rect = ClampPreviewFrame(m_Tracker.m_rect, m_ImageRect, m_Tracker.m_sizeMin);
}

// Undoes the last step of LayoutImage: on a picture 200 wide at x = 10, a frame from 60 to 160
// gives 0.25 and 0.5. LayoutImage must have run before, as it makes both divisors at least 1.
void RImagePreviewCtrl::StoreSelection()
{
    const float width = float(m_ImageRect.right - m_ImageRect.left);
    const float height = float(m_ImageRect.bottom - m_ImageRect.top);
    const RECT& frame = m_Tracker.m_rect;
    m_Selection = RPreviewSelection{float(frame.left - m_ImageRect.left) / width,
                                    float(frame.top - m_ImageRect.top) / height,
                                    float(frame.right - frame.left) / width, float(frame.bottom - frame.top) / height};
}

LRESULT RImagePreviewCtrl::OnSetCursor(const MSG& message)
{
    if (m_fSelectionFrame && m_Tracker.SetCursor(GetSafeHwnd(), LOWORD(message.lParam)))
        return TRUE;
    Default();
    return FALSE;
}

LRESULT RImagePreviewCtrl::OnLButtonDown(const MSG& message)
{
    if (m_fSelectionFrame)
    {
        // The arrow keys reach the frame only while this window has the focus.
        if (::GetFocus() != GetSafeHwnd())
            SetFocus();
        const POINT point{short(LOWORD(message.lParam)), short(HIWORD(message.lParam))};
        RECT client{};
        GetClientRect(&client);
        // The capture brings the moves and the button release here even when the mouse leaves the
        // window.
        if (m_Tracker.BeginTrack(point, &client))
            ::SetCapture(GetSafeHwnd());
    }
    return Default();
}

LRESULT RImagePreviewCtrl::OnMouseMove(const MSG& message)
{
    if (m_Tracker.IsTracking())
    {
        // The casts to short keep the sign, as captured coordinates turn negative left of or above
        // the window. Only the tracker moves during a drag; m_Selection keeps its value until the
        // button is released.
        m_Tracker.TrackTo(POINT{short(LOWORD(message.lParam)), short(HIWORD(message.lParam))});
        Redraw();
    }
    return Default();
}

LRESULT RImagePreviewCtrl::OnLButtonUp(const MSG& message)
{
    if (m_Tracker.IsTracking())
    {
        m_Tracker.TrackTo(POINT{short(LOWORD(message.lParam)), short(HIWORD(message.lParam))});
        ::ReleaseCapture();
        // When EndTrack returns false, the stored selection stays as it was.
        if (m_Tracker.EndTrack())
        {
            ClampFrame();
            StoreSelection();
        }
        Redraw();
    }
    return Default();
}

LRESULT RImagePreviewCtrl::OnSetFocus(const MSG&)
{
    if (m_fSelectionFrame)
    {
        m_Tracker.m_nStyle = kFocusedTrackerStyle;
        Redraw();
    }
    return Default();
}

LRESULT RImagePreviewCtrl::OnKillFocus(const MSG&)
{
    if (m_fSelectionFrame)
    {
        m_Tracker.m_nStyle = kTrackerStyle;
        Redraw();
    }
    return Default();
}

BOOL RImagePreviewCtrl::PreTranslateMessage(MSG* message)
{
    const bool arrow = message->wParam == VK_LEFT || message->wParam == VK_RIGHT || message->wParam == VK_UP ||
                       message->wParam == VK_DOWN;
    // Taken before dispatch, since a dialog would otherwise use the arrow keys to move the focus.
    // With Shift the right or bottom edge moves by one pixel, without it the whole frame does.
    if (message->message == WM_KEYDOWN && message->hwnd == GetSafeHwnd() && m_fSelectionFrame && arrow)
    {
        RECT& frame = m_Tracker.m_rect;
        const LONG step = (message->wParam == VK_LEFT || message->wParam == VK_UP) ? -1 : 1;
        const bool horizontal = message->wParam == VK_LEFT || message->wParam == VK_RIGHT;
        if (GetKeyState(VK_SHIFT) < 0)
            (horizontal ? frame.right : frame.bottom) += step;
        else if (horizontal)
        {
            // A move stops at the picture's edge rather than being cut there.
            if (frame.left + step >= m_ImageRect.left && frame.right + step <= m_ImageRect.right)
                frame = RECT{frame.left + step, frame.top, frame.right + step, frame.bottom};
        }
        else if (frame.top + step >= m_ImageRect.top && frame.bottom + step <= m_ImageRect.bottom)
            frame = RECT{frame.left, frame.top + step, frame.right, frame.bottom + step};
        // Cuts a Shift resize that ran past the picture: with the picture ending at 100, a right
        // edge of 101 goes back to 100.
        ClampFrame();
        StoreSelection();
        Redraw();
        return TRUE;
    }
    return CStatic::PreTranslateMessage(message);
}

void RImagePreviewCtrl::DrawTracker(HDC dc) const
{
    if (m_fSelectionFrame)
        m_Tracker.Draw(dc);
}

// Draws background, picture and frame in that order on a canvas as large as the client area. A
// client rectangle starts at (0, 0), so m_ImageRect and the tracker's rectangle hold on the canvas
// unchanged. Each surface gives the canvas back before the next step takes it.
void RImagePreviewCtrl::PaintOffscreen(HDC dc, const RECT& client)
{
    RDcDrawingSurface screen(dc);
    const RIntRect all(0, 0, client.right - client.left, client.bottom - client.top);
    RBitmapImage canvas;
    canvas.Initialize(std::uint32_t(all.Width()), std::uint32_t(all.Height()), 24);
    const RIntRect& place = m_ImageRect;
    const bool drawnByComponent = m_pImage != nullptr && m_pComponent != nullptr;
    {
        ROffscreenDrawingSurface offscreen(false, &screen);
        offscreen.SetImage(&canvas);
        offscreen.SetFillColor(RColor(RSolidColor(GetSysColor(COLOR_BTNFACE))));
        offscreen.FillRectangle(all);
        if (m_pImage != nullptr && !drawnByComponent)
        {
            offscreen.Save();
            offscreen.SetClipRect(place);
            m_pImage->Render(offscreen, place);
            offscreen.Restore();
        }
        offscreen.ReleaseImage();
    }
    if (drawnByComponent)
    {
        // The component's frame, which its picture fills, onto the image
        // rectangle.
        const RRealSize size = m_pComponent->GetSize();
        // Written as a negation so that a NaN is refused too, before the divisions below.
        if (!(size.width > 0) || !(size.height > 0))
            throw kUnknownError;
        R2dTransform ownToCanvas;
        // The scale comes before the shift: a 400 x 200 component on a 200 x 100 rectangle at (10,
        // 20) is halved, so its corner (400, 200) goes to (200, 100) and then to (210, 120).
        ownToCanvas.PostScale(float(place.Width()) / float(size.width), float(place.Height()) / float(size.height));
        ownToCanvas.PostTranslate(float(place.left), float(place.top));
        if (HasSoftEffects(*m_pComponent))
        {
            // The inverse cancels the placing held in the frame's transform, so that ownToCanvas
            // alone decides where the component lands.
            R2dTransform toCanvas = m_pComponent->GetFrame().m_Transform;
            if (!toCanvas.Invert())
                throw kUnknownError;
            RenderComponentWithSoftEffects(*m_pComponent, canvas, toCanvas * ownToCanvas,
                                           int(screen.GetDPI().width));
        }
        else
        {
            ROffscreenDrawingSurface offscreen(false, &screen);
            offscreen.SetImage(&canvas);
            offscreen.SetClipRect(place);
            m_pComponent->Render(offscreen, ownToCanvas, place, m_pComponent->GetSize());
            offscreen.ReleaseImage();
        }
    }
    if (m_fSelectionFrame)
    {
        ROffscreenDrawingSurface offscreen(false, &screen);
        offscreen.SetImage(&canvas);
        DrawTracker(offscreen.GetSurface());
        offscreen.ReleaseImage();
    }
    canvas.Render(screen, all, RIntRect(client.left, client.top, client.right, client.bottom));
    screen.DetachDCs();
}

// Works without a canvas, straight on the window, and shows a component as its plain image instead
// of rendering the component itself.
void RImagePreviewCtrl::PaintDirect(HDC dc, const RECT& client)
{
    RDcDrawingSurface screen(dc);
    screen.SetFillColor(RColor(RSolidColor(GetSysColor(COLOR_BTNFACE))));
    screen.FillRectangle(RIntRect(client.left, client.top, client.right + 1, client.bottom + 1));
    if (m_pImage != nullptr)
        m_pImage->Render(screen, m_ImageRect);
    screen.DetachDCs();
    DrawTracker(dc);
}

LRESULT RImagePreviewCtrl::OnPaint(const MSG&)
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    // CPaintDC has already called BeginPaint, which validates the window, so returning here does
    // not bring WM_PAINT back again and again.
    if (client.right <= client.left || client.bottom <= client.top)
        return 0;
    try
    {
        PaintOffscreen(dc.GetSafeHdc(), client);
    }
    catch (YException)
    {
        PaintDirect(dc.GetSafeHdc(), client);
    }
    return 0;
}
