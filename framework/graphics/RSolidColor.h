// An opaque colour as one 32-bit value, red in the lowest byte, then green,
// then blue (the platform's colour reference); its archive form is that u32.
#pragma once

#include "framework/storage/RArchive.h"
#include "platform/WinTypes.h"

#include <cstdint>

// The framework's named colours.
enum EColors : std::uint8_t
{
    kColorBlack = 0,
    kColorWhite = 1,
    kColorDefaultGlow = 2, // #FFF2A0
};

class RSolidColor
{
public:
    constexpr RSolidColor() = default;
    constexpr RSolidColor(EColors color) : m_Value(ValueOf(color)) {}
    constexpr RSolidColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : m_Value(RGB(red, green, blue))
    {
    }
    constexpr explicit RSolidColor(COLORREF value) : m_Value(value & 0x00FFFFFF) {}

    constexpr COLORREF GetValue() const { return m_Value; }
    constexpr std::uint8_t GetRed() const { return GetRValue(m_Value); }
    constexpr std::uint8_t GetGreen() const { return GetGValue(m_Value); }
    constexpr std::uint8_t GetBlue() const { return GetBValue(m_Value); }

    // The colour at a tint: 100 % is the colour, 0 % white.
    static constexpr std::uint8_t TintChannel(std::uint8_t value, unsigned percent)
    {
        percent = percent < 100 ? percent : 100;
        return static_cast<std::uint8_t>(255 - ((255 - value) * percent + 50) / 100);
    }
    constexpr RSolidColor Tinted(unsigned percent) const
    {
        return RSolidColor(TintChannel(GetRed(), percent), TintChannel(GetGreen(), percent),
                           TintChannel(GetBlue(), percent));
    }

    friend constexpr bool operator==(const RSolidColor&, const RSolidColor&) = default;

private:
    static constexpr COLORREF ValueOf(EColors color)
    {
        switch (color)
        {
        case kColorWhite:
            return RGB(0xFF, 0xFF, 0xFF);
        case kColorDefaultGlow:
            return RGB(0xFF, 0xF2, 0xA0);
        case kColorBlack:
            break;
        }
        return RGB(0, 0, 0);
    }

    COLORREF m_Value = 0;
};

// The value's top byte is not part of the colour: it is written as 0 and
// ignored on reading.
RArchive& operator<<(RArchive& archive, const RSolidColor& color);
RArchive& operator>>(RArchive& archive, RSolidColor& color);
