// A point in the integer (LONG) or float form, with the arithmetic the
// layout code uses: moving by a size, scaling and mapping through a transform.
#pragma once

#include "framework/R2dTransform.h"
#include "framework_templates/RSize.h"

#include <cmath>

// Holds an x and y pair whose operators either change it in place or return a new value. The
// requires clauses split the work: scaling by factors and subtracting a size exist only for LONG,
// while differences, distances and mapping into a new point exist only for float. Every float
// result stored in a LONG point goes through RoundToLong.
template <class T>
struct RPoint
{
    static_assert(kIsGeometryValue<T>, "geometry comes in the LONG and float forms");

    constexpr RPoint() = default;
    constexpr RPoint(T x_, T y_) : x(x_), y(y_) {}
    // Implicit, so either form can be passed where the other is expected; going to LONG, (2.5,
    // -2.5) becomes (3, -2).
    template <class U>
    requires(!std::is_same_v<U, T>) RPoint(const RPoint<U>& other)
        : x(ConvertCoordinate<T>(other.x)), y(ConvertCoordinate<T>(other.y))
    {
    }

    RPoint& operator+=(const RSize<T>& size)
    {
        x += size.width;
        y += size.height;
        return *this;
    }

    RPoint& operator-=(const RSize<T>& size) requires std::is_same_v<T, LONG>
    {
        x -= size.width;
        y -= size.height;
        return *this;
    }

    RSize<T> operator-(const RPoint& other) const requires std::is_same_v<T, float>
    {
        return RSize<T>(x - other.x, y - other.y);
    }

    RPoint operator*(const R2dTransform& transform) const requires std::is_same_v<T, float>
    {
        return RPoint(transform.a * x + transform.c * y + transform.tx,
                      transform.b * x + transform.d * y + transform.ty);
    }

    // The integer form maps in floating point and rounds each result.
    RPoint& operator*=(const R2dTransform& transform)
    {
        // Both inputs are copied first because y also depends on the old x: with a = d = 0, b = 1,
        // c = -1 and no translation, (3, 5) maps to (-5, 3).
        const auto fx = static_cast<float>(x);
        const auto fy = static_cast<float>(y);
        x = ConvertCoordinate<T>(transform.a * fx + transform.c * fy + transform.tx);
        y = ConvertCoordinate<T>(transform.b * fx + transform.d * fy + transform.ty);
        return *this;
    }

    RPoint& operator*=(const RSize<float>& factors) requires std::is_same_v<T, LONG>
    {
        x = RoundToLong(static_cast<float>(x) * factors.width);
        y = RoundToLong(static_cast<float>(y) * factors.height);
        return *this;
    }

    // Widening to double before squaring keeps large float coordinates from overflowing.
    double Distance(const RPoint& other) const requires std::is_same_v<T, float>
    {
        const double dx = static_cast<double>(other.x) - static_cast<double>(x);
        const double dy = static_cast<double>(other.y) - static_cast<double>(y);
        return std::sqrt(dx * dx + dy * dy);
    }

    // Exact in both forms, unlike the float RSize, which compares within 0.01.
    friend constexpr bool operator==(const RPoint&, const RPoint&) = default;

    T x = 0;
    T y = 0;
};

using RIntPoint = RPoint<LONG>;
using RRealPoint = RPoint<float>;
using RIntSize = RSize<LONG>;
using RRealSize = RSize<float>;
