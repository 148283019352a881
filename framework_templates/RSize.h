// A width and height in the integer (LONG) or float form.
#pragma once

#include "framework_templates/Rounding.h"

#include <type_traits>

// The integer form is the platform's 32-bit LONG (C++'s long is 64-bit here).
template <class T>
inline constexpr bool kIsGeometryValue = std::is_same_v<T, LONG> || std::is_same_v<T, float>;

template <class T>
struct RSize
{
    static_assert(kIsGeometryValue<T>, "geometry comes in the LONG and float forms");

    constexpr RSize() = default;
    constexpr RSize(T width_, T height_) : width(width_), height(height_) {}
    template <class U>
    requires(!std::is_same_v<U, T>) RSize(const RSize<U>& other)
        : width(ConvertCoordinate<T>(other.width)), height(ConvertCoordinate<T>(other.height))
    {
    }

    // The float form compares within 0.01, as sizes computed by scaling rarely
    // come out exact.
    friend bool operator==(const RSize& first, const RSize& second)
    {
        if constexpr (std::is_same_v<T, float>)
            return AreFloatsEqual(first.width, second.width, 0.01f) &&
                   AreFloatsEqual(first.height, second.height, 0.01f);
        else
            return first.width == second.width && first.height == second.height;
    }

    T width = 0;
    T height = 0;
};
