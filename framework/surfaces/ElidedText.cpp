#include "framework/surfaces/ElidedText.h"

#include "framework/surfaces/RDrawingSurface.h"

namespace
{
constexpr char32_t kEllipsis = U'\u2026';
} // namespace

RMBCString ElideToWidth(RDrawingSurface& surface, const RMBCString& text, int width)
{
    if (surface.GetActualTextSize(text).width <= width)
        return text;
    const auto shortened = [&text](int count)
    {
        RMBCString start = text.Left(count);
        start.Trim();
        return start += kEllipsis;
    };
    // The widest start that fits, found by halving: a start never gets
    // narrower as it grows.
    int fits = 0;
    int tooWide = text.GetStringLength();
    while (tooWide - fits > 1)
    {
        const int middle = fits + (tooWide - fits) / 2;
        if (surface.GetActualTextSize(shortened(middle)).width <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    return shortened(fits);
}
