/*
 * Archives a colour as one u32; on reading, the explicit RSolidColor constructor masks off the top
 * byte.
 */
#include "framework/graphics/RSolidColor.h"

RArchive& operator<<(RArchive& archive, const RSolidColor& color)
{
    return archive << static_cast<std::uint32_t>(color.GetValue());
}

RArchive& operator>>(RArchive& archive, RSolidColor& color)
{
    std::uint32_t value = 0;
    archive >> value;
    color = RSolidColor(static_cast<COLORREF>(value));
    return archive;
}
