// A rectangle of a given size carried through a transform: the bounds of a
// component that may be scaled and rotated. The corners and the bounding
// rectangle are derived from the size and the transform by
// UpdateBoundingRect; change either and call it again.
#pragma once

#include "framework/R2dTransform.h"
#include "framework_templates/RRect.h"

#include <algorithm>
#include <array>

template <class T>
class RVectorRect
{
    static_assert(std::is_same_v<T, float>, "the transformed rectangle comes in the float form only");

public:
    RVectorRect() = default;
    explicit RVectorRect(const RSize<T>& size) : m_Size(size) { UpdateBoundingRect(); }
    explicit RVectorRect(const RRect<T>& rect) : m_Size(rect.WidthHeight())
    {
        m_Transform.PreTranslate(rect.left, rect.top);
        UpdateBoundingRect();
    }
    RVectorRect(const RPoint<T>& topLeft, const RPoint<T>& bottomRight) : m_Size(bottomRight - topLeft)
    {
        m_Transform.PreTranslate(topLeft.x, topLeft.y);
        UpdateBoundingRect();
    }
    RVectorRect(const RVectorRect& other) : m_Size(other.m_Size), m_Transform(other.m_Transform)
    {
        UpdateBoundingRect();
    }
    RVectorRect& operator=(const RVectorRect& other)
    {
        m_Size = other.m_Size;
        m_Transform = other.m_Transform;
        UpdateBoundingRect();
        return *this;
    }

    // Corner 0 is the image of (0, 0), 1 of (width, 0), 2 of (0, height) and
    // 3 of (width, height).
    void UpdateBoundingRect()
    {
        m_Corners = {RPoint<T>(0, 0), RPoint<T>(m_Size.width, 0), RPoint<T>(0, m_Size.height),
                     RPoint<T>(m_Size.width, m_Size.height)};
        for (RPoint<T>& corner : m_Corners)
            corner *= m_Transform;
        const auto [minX, maxX] =
            std::minmax({m_Corners[0].x, m_Corners[1].x, m_Corners[2].x, m_Corners[3].x});
        const auto [minY, maxY] =
            std::minmax({m_Corners[0].y, m_Corners[1].y, m_Corners[2].y, m_Corners[3].y});
        m_BoundingRect = RRect<T>(minX, minY, maxX, maxY);
    }

    // The transformed edge lengths.
    RSize<T> WidthHeight() const
    {
        return RSize<T>(static_cast<T>(m_Corners[0].Distance(m_Corners[1])),
                        static_cast<T>(m_Corners[0].Distance(m_Corners[2])));
    }

    RPoint<T> GetCenterPoint() const
    {
        return RPoint<T>(m_Size.width * 0.5f, m_Size.height * 0.5f) * m_Transform;
    }

    // Maps the point back through the inverse transform and tests it against
    // the untransformed rectangle. A transform that flattens the rectangle
    // has no inverse and leaves nothing inside.
    bool PointInRect(const RPoint<T>& point) const
    {
        R2dTransform inverse = m_Transform;
        if (!inverse.Invert())
            return false;
        return RRect<T>(m_Size).PointInRect(point * inverse);
    }

    RRect<T> m_BoundingRect;
    std::array<RPoint<T>, 4> m_Corners;
    RSize<T> m_Size;
    R2dTransform m_Transform;
};

using RRealVectorRect = RVectorRect<float>;
