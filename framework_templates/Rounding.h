// The one rule by which floating values become integers, the float tolerance
// test and the logical unit (1/1440 inch) in which page geometry is held.
#pragma once

#include "platform/WinTypes.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

inline constexpr LONG kLogicalUnitsPerInch = 1440;

// Rounds to the nearest integer with every threshold moved 0.0001 towards
// negative infinity, so halves go up: 0.4999 gives 1 and -2.5 gives -2.
// Values past the 32-bit range saturate at its limits; NaN gives 0.
inline LONG RoundToLong(double value)
{
    if (std::isnan(value))
        return 0;
    const double biased = value >= 0.0 ? value + 0.5001 : value - 0.4999;
    if (biased >= 2147483648.0)
        return std::numeric_limits<LONG>::max();
    if (biased <= -2147483649.0)
        return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(biased); // truncates toward zero
}

inline LONG InchesToLogicalUnits(float inches)
{
    return RoundToLong(inches * static_cast<float>(kLogicalUnitsPerInch));
}

// True when the two values differ by strictly less than the tolerance.
inline bool AreFloatsEqual(float first, float second, float tolerance)
{
    return std::abs(first - second) < tolerance;
}

// Converts one coordinate between the integer and float forms: exactly
// towards float, through RoundToLong towards the integer form.
template <class TTo, class TFrom>
TTo ConvertCoordinate(TFrom value)
{
    if constexpr (std::is_same_v<TTo, LONG> && std::is_floating_point_v<TFrom>)
        return RoundToLong(value);
    else
        return static_cast<TTo>(value);
}
