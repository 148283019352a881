#include "framework/components/interfaces/RHeadlineData.h"

#include "framework/storage/RArchive.h"

namespace
{
int ReadBounded(RArchive& archive, int low, int high)
{
    std::int32_t value = 0;
    archive >> value;
    if (value < low || value > high)
        ThrowException(kDataFormatInvalid);
    return value;
}
} // namespace

RArchive& operator<<(RArchive& archive, const RHeadlineData& data)
{
    archive << data.text << data.fontName << std::int32_t(data.fontStyle) << std::int32_t(data.justification)
            << std::int32_t(data.textDirection) << std::int32_t(data.shapeKind) << data.faceColor
            << std::int32_t(data.outlineStyle) << data.outlineColor << data.altOutlineColor
            << std::int32_t(data.shadowEffect) << data.shadowColor << std::int32_t(data.projectionEffect)
            << data.projectionColor << data.readyMadeNumber;
    return archive;
}

RArchive& operator>>(RArchive& archive, RHeadlineData& data)
{
    RHeadlineData read;
    archive >> read.text >> read.fontName;
    read.fontStyle = ReadBounded(archive, 0, 7);
    read.justification = ReadBounded(archive, 0, 3);
    read.textDirection = ReadBounded(archive, 0, 7);
    read.shapeKind = ReadBounded(archive, 0, 2);
    archive >> read.faceColor;
    read.outlineStyle = ReadBounded(archive, 0, 15);
    archive >> read.outlineColor >> read.altOutlineColor;
    read.shadowEffect = ReadBounded(archive, 0, 15);
    archive >> read.shadowColor;
    read.projectionEffect = ReadBounded(archive, 0, 15);
    archive >> read.projectionColor >> read.readyMadeNumber;
    data = std::move(read);
    return archive;
}
