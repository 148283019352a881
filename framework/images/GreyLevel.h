// The grey level of a colour, as the pictures' grey conversions take it.
#pragma once

#include <cstdint>

inline std::uint8_t GreyOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return std::uint8_t((red * 30 + green * 59 + blue * 11) / 100);
}
