// A rectangle in the integer (LONG) or float form. Containment is half-open:
// left and top are inside, right and bottom are not, and a rectangle with
// left >= right or top >= bottom is empty.
#pragma once

#include "framework_templates/RPoint.h"
#include "platform/WinTypes.h"

#include <algorithm>

template <class T>
struct RRect
{
    static_assert(kIsGeometryValue<T>, "geometry comes in the LONG and float forms");

    constexpr RRect() = default;
    constexpr RRect(T left_, T top_, T right_, T bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_)
    {
    }
    constexpr RRect(const RECT& rect)
        : left(static_cast<T>(rect.left)), top(static_cast<T>(rect.top)), right(static_cast<T>(rect.right)),
          bottom(static_cast<T>(rect.bottom))
    {
    }
    template <class U>
    requires(!std::is_same_v<U, T>) RRect(const RRect<U>& other)
        : left(ConvertCoordinate<T>(other.left)), top(ConvertCoordinate<T>(other.top)),
          right(ConvertCoordinate<T>(other.right)), bottom(ConvertCoordinate<T>(other.bottom))
    {
    }
    constexpr RRect(const RPoint<T>& topLeft, const RSize<T>& size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.width), bottom(topLeft.y + size.height)
    {
    }
    constexpr explicit RRect(const RSize<T>& size) : right(size.width), bottom(size.height) {}

    operator RECT() const requires std::is_same_v<T, LONG> { return RECT{left, top, right, bottom}; }

    T Width() const { return right - left; }
    T Height() const { return bottom - top; }
    RSize<T> WidthHeight() const { return RSize<T>(Width(), Height()); }

    // The integer form halves with truncation toward zero.
    RPoint<T> GetCenterPoint() const
    {
        if constexpr (std::is_same_v<T, float>)
            return RPoint<T>(Width() * 0.5f + left, Height() * 0.5f + top);
        else
            return RPoint<T>(Width() / 2 + left, Height() / 2 + top);
    }

    void Offset(const RSize<T>& by)
    {
        left += by.width;
        right += by.width;
        top += by.height;
        bottom += by.height;
    }

    RRect& operator*=(const RSize<float>& factors) requires std::is_same_v<T, float>
    {
        left *= factors.width;
        right *= factors.width;
        top *= factors.height;
        bottom *= factors.height;
        return *this;
    }

    bool IsEmpty() const { return left >= right || top >= bottom; }

    // Rectangles that only share an edge or a corner do not intersect.
    bool IsIntersecting(const RRect& other) const
    {
        return right > other.left && left < other.right && bottom > other.top && top < other.bottom;
    }

    // This becomes the overlap of first and second, or (0, 0, 0, 0) when they
    // do not intersect.
    void Intersect(const RRect& first, const RRect& second)
    {
        if (!first.IsIntersecting(second))
        {
            *this = RRect(0, 0, 0, 0);
            return;
        }
        *this = RRect(std::max(first.left, second.left), std::max(first.top, second.top),
                      std::min(first.right, second.right), std::min(first.bottom, second.bottom));
    }

    // An empty rectangle still extends the union.
    void Union(const RRect& first, const RRect& second) requires std::is_same_v<T, LONG>
    {
        *this = RRect(std::min(first.left, second.left), std::min(first.top, second.top),
                      std::max(first.right, second.right), std::max(first.bottom, second.bottom));
    }

    bool PointInRect(const RPoint<T>& point) const requires std::is_same_v<T, float>
    {
        return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
    }

    RPoint<T>& PinPoint(RPoint<T>& point) const requires std::is_same_v<T, float>
    {
        if (point.x < left)
            point.x = left;
        else if (point.x > right)
            point.x = right;
        if (point.y < top)
            point.y = top;
        else if (point.y > bottom)
            point.y = bottom;
        return point;
    }

    RRect& AddPoint(const RPoint<T>& point) requires std::is_same_v<T, float>
    {
        if (point.x < left)
            left = point.x;
        else if (point.x > right)
            right = point.x;
        if (point.y < top)
            top = point.y;
        else if (point.y > bottom)
            bottom = point.y;
        return *this;
    }

    // Moves this rectangle so its centre meets the other's on the chosen axes.
    void CenterOnRect(const RRect& other, bool horizontally, bool vertically)
    {
        const RPoint<T> otherCenter = other.GetCenterPoint();
        const RPoint<T> center = GetCenterPoint();
        Offset(RSize<T>(horizontally ? otherCenter.x - center.x : T(0),
                        vertically ? otherCenter.y - center.y : T(0)));
    }

    // Scales this rectangle down, to the origin, until it fits the bounds, and
    // answers the scale; one that fits already, or is empty and so has no
    // scale, is left as it is and the answer is 1. The integer form truncates
    // the one computed side.
    float ShrinkToFit(RRect bounds)
    {
        if (IsEmpty())
            return 1.0f;
        const T boundsWidth = bounds.Width();
        const T boundsHeight = bounds.Height();
        const float scaleX = static_cast<float>(boundsWidth) / static_cast<float>(Width());
        const float scaleY = static_cast<float>(boundsHeight) / static_cast<float>(Height());
        if (scaleY >= 1.0f && scaleX >= 1.0f)
            return 1.0f;
        if (scaleY <= scaleX)
        {
            *this = RRect(0, 0, static_cast<T>(scaleY * static_cast<float>(Width())), boundsHeight);
            return scaleY;
        }
        *this = RRect(0, 0, boundsWidth, static_cast<T>(scaleX * static_cast<float>(Height())));
        return scaleX;
    }

    friend constexpr bool operator==(const RRect&, const RRect&) = default;

    T left = 0;
    T top = 0;
    T right = 0;
    T bottom = 0;
};

// Mirrors the rectangle across the diagonal.
inline void TransposeRect(RRect<LONG>& rect)
{
    std::swap(rect.left, rect.top);
    std::swap(rect.right, rect.bottom);
}

inline constexpr RRect<float> kUnitRect(0.0f, 0.0f, 1.0f, 1.0f);

using RIntRect = RRect<LONG>;
using RRealRect = RRect<float>;
