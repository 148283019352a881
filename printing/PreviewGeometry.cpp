/*
 * Maps paper rectangles to preview pixels, trims a mouse drag to the visible image and tests the
 * two against each other.
 */
#include "printing/PreviewGeometry.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiDefs.h"

#include <algorithm>
#include <cmath>

RIntRect GetItemScreenRect(const RIntRect& item, const RIntRect& paper, const RIntRect& image)
{
    if (paper.Width() <= 0 || paper.Height() <= 0 || image.Width() <= 0 || image.Height() <= 0)
        return RIntRect();
    const double scaleX = static_cast<double>(image.Width()) / paper.Width();
    const double scaleY = static_cast<double>(image.Height()) / paper.Height();
    // Every edge is rounded by itself, so items sharing an edge on paper share it on screen. With
    // paper 0 to 850 and an image from 10 to 180 the scale is 0.2, and 425 lands on 10 + 85 = 95.
    const auto x = [&](LONG value) { return image.left + std::lround((value - paper.left) * scaleX); };
    const auto y = [&](LONG value) { return image.top + std::lround((value - paper.top) * scaleY); };
    return RIntRect(x(item.left), y(item.top), x(item.right), y(item.bottom));
}

RIntRect GetDragRect(const POINT& down, const POINT& point, const RIntRect& client, const RIntRect& image)
{
    // std::clamp requires its low bound not to exceed the high one; the max keeps that true for an
    // inverted client area.
    const auto clampX = [&](LONG value) { return std::clamp(value, client.left, std::max(client.left, client.right)); };
    const auto clampY = [&](LONG value) { return std::clamp(value, client.top, std::max(client.top, client.bottom)); };
    const LONG x = clampX(point.x);
    const LONG y = clampY(point.y);
    const LONG downX = clampX(down.x);
    const LONG downY = clampY(down.y);
    RIntRect drag(std::min(downX, x), std::min(downY, y), std::max(downX, x), std::max(downY, y));
    drag.left = std::max(drag.left, image.left);
    drag.top = std::max(drag.top, image.top);
    drag.right = std::min(drag.right, image.right);
    drag.bottom = std::min(drag.bottom, image.bottom);
    return drag;
}

bool IsItemHit(const RIntRect& item, const RIntRect& drag)
{
    // A drag wholly beside the image comes out of GetDragRect inverted, such as left 20 and right
    // 12, and must hit nothing.
    return drag.left <= drag.right && drag.top <= drag.bottom && item.IsIntersecting(drag);
}

std::uint32_t GetPreviewBitmapDepth()
{
    const HDC screen = CreateCompatibleDC(HDC());
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    DeleteDC(screen);
    return depth > 8 ? 24 : 8;
}
