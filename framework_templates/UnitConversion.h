// Conversions in place between pixels (of the screen, a drawing surface or a
// view) and logical units of 1/1440 inch. Integer forms round each result
// through RoundToLong; float forms are not rounded.
#pragma once

#include "framework/ScreenResolution.h"
#include "framework_templates/RRect.h"

// The screen's pixels per inch, asked afresh on every screen conversion.
inline RSize<float> GetScreenDPI()
{
    const SIZE resolution = GetScreenResolution();
    return RSize<float>(static_cast<float>(resolution.cx), static_cast<float>(resolution.cy));
}

// Anything that answers its pixels per inch: drawing surfaces answer an
// RSize<LONG>, views an RSize<float>.
template <class TDpiSource>
concept HasDPI = requires(TDpiSource& source)
{
    static_cast<float>(source.GetDPI().width);
    static_cast<float>(source.GetDPI().height);
};

template <class TSize>
RSize<float> PixelsToLogicalFactors(const TSize& dpi)
{
    return RSize<float>(static_cast<float>(kLogicalUnitsPerInch) / static_cast<float>(dpi.width),
                        static_cast<float>(kLogicalUnitsPerInch) / static_cast<float>(dpi.height));
}

template <class TSize>
RSize<float> LogicalToPixelsFactors(const TSize& dpi)
{
    constexpr float kInchesPerLogicalUnit = 1.0f / static_cast<float>(kLogicalUnitsPerInch);
    return RSize<float>(static_cast<float>(dpi.width) * kInchesPerLogicalUnit,
                        static_cast<float>(dpi.height) * kInchesPerLogicalUnit);
}

// Scaling by a pair of factors, one per axis.
inline void ScaleByFactors(RPoint<LONG>& point, const RSize<float>& factors)
{
    point *= factors;
}

inline void ScaleByFactors(RPoint<float>& point, const RSize<float>& factors)
{
    point.x *= factors.width;
    point.y *= factors.height;
}

inline void ScaleByFactors(RSize<float>& size, const RSize<float>& factors)
{
    size.width *= factors.width;
    size.height *= factors.height;
}

// An integer rectangle scales as its two corner points.
inline void ScaleByFactors(RRect<LONG>& rect, const RSize<float>& factors)
{
    RPoint<LONG> topLeft(rect.left, rect.top);
    RPoint<LONG> bottomRight(rect.right, rect.bottom);
    topLeft *= factors;
    bottomRight *= factors;
    rect = RRect<LONG>(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

inline void ScaleByFactors(RRect<float>& rect, const RSize<float>& factors)
{
    rect *= factors;
}

inline void ScreenToLogicalUnits(RPoint<float>& point)
{
    ScaleByFactors(point, PixelsToLogicalFactors(GetScreenDPI()));
}
inline void ScreenToLogicalUnits(RSize<float>& size)
{
    ScaleByFactors(size, PixelsToLogicalFactors(GetScreenDPI()));
}
inline void ScreenToLogicalUnits(RRect<float>& rect)
{
    ScaleByFactors(rect, PixelsToLogicalFactors(GetScreenDPI()));
}
inline void ScreenToLogicalUnits(RPoint<LONG>& point)
{
    ScaleByFactors(point, PixelsToLogicalFactors(GetScreenDPI()));
}

inline void LogicalToScreenUnits(RRect<LONG>& rect)
{
    ScaleByFactors(rect, LogicalToPixelsFactors(GetScreenDPI()));
}
inline void LogicalToScreenUnits(RPoint<LONG>& point)
{
    ScaleByFactors(point, LogicalToPixelsFactors(GetScreenDPI()));
}
inline void LogicalToScreenUnits(RPoint<float>& point)
{
    ScaleByFactors(point, LogicalToPixelsFactors(GetScreenDPI()));
}
inline void LogicalToScreenUnits(RSize<float>& size)
{
    ScaleByFactors(size, LogicalToPixelsFactors(GetScreenDPI()));
}

// The device forms take the drawing surface or the view whose pixels are meant.
template <HasDPI TDpiSource>
void LogicalToDeviceUnits(RRect<LONG>& rect, TDpiSource& device)
{
    ScaleByFactors(rect, LogicalToPixelsFactors(device.GetDPI()));
}

template <HasDPI TDpiSource>
void LogicalToDeviceUnits(RRect<float>& rect, TDpiSource& device)
{
    ScaleByFactors(rect, LogicalToPixelsFactors(device.GetDPI()));
}

template <HasDPI TDpiSource>
void LogicalToDeviceUnits(RPoint<LONG>& point, TDpiSource& device)
{
    ScaleByFactors(point, LogicalToPixelsFactors(device.GetDPI()));
}

template <HasDPI TDpiSource>
void DeviceToLogicalUnits(RRect<float>& rect, TDpiSource& device)
{
    ScaleByFactors(rect, PixelsToLogicalFactors(device.GetDPI()));
}

template <HasDPI TDpiSource>
void DeviceToLogicalUnits(RPoint<float>& point, TDpiSource& device)
{
    ScaleByFactors(point, PixelsToLogicalFactors(device.GetDPI()));
}
