/*
 * Writes and reads a headline description as a version number, a block of basic fields and a block
 * of later ones. The basic block has its own pair of functions, since a record without a version
 * consists of it alone. Writing uses the newest version; reading takes the two versions named
 * here, fills a local description, checks it and moves it into the target last, so a throw leaves
 * the target alone.
 */
#include "framework/components/interfaces/RHeadlineData.h"

#include "framework/storage/RArchive.h"

#include <cmath>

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

namespace
{
// Version 1 adds the shape, placement, width and offset values; version 2
// whether the text is stretched to its frame.
constexpr std::uint32_t kPlacedDataVersion = 1;
// The reader compares with this value exactly, so raising it to 3 without a further branch would
// shut out version 2 records.
constexpr std::uint32_t kDataVersion = 2;

// The field order and the 32-bit casts are the stored format: a new field put in here would break
// both the versioned and the unversioned records already saved.
void WriteEarlierForm(RArchive& archive, const RHeadlineData& data)
{
    archive << data.text << data.fontName << std::int32_t(data.fontStyle) << std::int32_t(data.justification)
            << std::int32_t(data.textDirection) << std::int32_t(data.shapeKind) << data.faceColor
            << std::int32_t(data.outlineStyle) << data.outlineColor << data.altOutlineColor
            << std::int32_t(data.shadowEffect) << data.shadowColor << std::int32_t(data.projectionEffect)
            << data.projectionColor << data.readyMadeNumber;
}

void ReadEarlierForm(RArchive& archive, RHeadlineData& read)
{
    archive >> read.text >> read.fontName;
    // The range covers the three style bits; 5 is bold with underline.
    read.fontStyle = ReadBounded(archive, 0, 7);
    read.justification = ReadBounded(archive, 0, 3);
    read.textDirection = ReadBounded(archive, 0, 7);
    // Wider than the kinds that have a drawing of their own, so that the others survive a load and
    // save.
    read.shapeKind = ReadBounded(archive, 0, 0x7FFF);
    archive >> read.faceColor;
    read.outlineStyle = ReadBounded(archive, 0, 0x7FFF);
    archive >> read.outlineColor >> read.altOutlineColor;
    read.shadowEffect = ReadBounded(archive, 0, 15);
    archive >> read.shadowColor;
    read.projectionEffect = ReadBounded(archive, 0, 15);
    archive >> read.projectionColor >> read.readyMadeNumber;
}

RArchive& operator<<(RArchive& archive, const RRealPoint& point)
{
    return archive << point.x << point.y;
}

RArchive& operator>>(RArchive& archive, RRealPoint& point)
{
    return archive >> point.x >> point.y;
}
} // namespace

RArchive& operator<<(RArchive& archive, const RHeadlineData& data)
{
    archive << kDataVersion;
    WriteEarlierForm(archive, data);
    archive << std::int32_t(data.shapeNumber) << data.warpFlag << std::int32_t(data.shapeParam1)
            << std::int32_t(data.shapeParam2) << data.shapeParam3 << std::int32_t(data.positionMode)
            << std::int32_t(data.positionFlag) << std::int32_t(data.proportion1) << std::int32_t(data.proportion2)
            << std::int32_t(data.proportion3) << data.shapeColor << data.shapeColor2 << data.shapeColor3
            << std::int32_t(data.shapeFill) << std::int32_t(data.outlineWidth) << std::int32_t(data.shadowMode)
            << data.shadowOffset << data.shadowScale << data.projectionOffset << data.projectionScale
            << std::uint8_t(data.stretchToFrame ? 1 : 0);
    return archive;
}

RArchive& operator>>(RArchive& archive, RHeadlineData& data)
{
    std::uint32_t version = 0;
    archive >> version;
    if (version != kPlacedDataVersion && version != kDataVersion)
        ThrowException(kDataFormatInvalid);
    RHeadlineData read;
    ReadEarlierForm(archive, read);
    // The range is symmetrical where the negative is used: -32767 passes and -32768 throws.
    constexpr int kShort = 0x7FFF;
    read.shapeNumber = ReadBounded(archive, -kShort, kShort);
    archive >> read.warpFlag;
    read.shapeParam1 = ReadBounded(archive, -kShort, kShort);
    read.shapeParam2 = ReadBounded(archive, -kShort, kShort);
    archive >> read.shapeParam3;
    read.positionMode = ReadBounded(archive, -kShort, kShort);
    read.positionFlag = ReadBounded(archive, -kShort, kShort);
    read.proportion1 = ReadBounded(archive, -kShort, kShort);
    read.proportion2 = ReadBounded(archive, -kShort, kShort);
    read.proportion3 = ReadBounded(archive, -kShort, kShort);
    archive >> read.shapeColor >> read.shapeColor2 >> read.shapeColor3;
    read.shapeFill = ReadBounded(archive, -kShort, kShort);
    read.outlineWidth = ReadBounded(archive, 0, kShort);
    read.shadowMode = ReadBounded(archive, -kShort, kShort);
    archive >> read.shadowOffset >> read.shadowScale >> read.projectionOffset >> read.projectionScale;
    // These floats have no range limits, but an infinity or NaN is refused before it can reach the
    // target.
    for (float value : {read.shapeParam3, read.shadowOffset.x, read.shadowOffset.y, read.shadowScale,
                        read.projectionOffset.x, read.projectionOffset.y, read.projectionScale})
        if (!std::isfinite(value))
            ThrowException(kDataFormatInvalid);
    // A version 1 record ends before this byte, so reading it there would run into whatever
    // follows; stretchToFrame then keeps its default of false.
    if (version == kDataVersion)
    {
        std::uint8_t stretch = 0;
        archive >> stretch;
        if (stretch > 1)
            ThrowException(kDataFormatInvalid);
        read.stretchToFrame = stretch != 0;
    }
    data = std::move(read);
    return archive;
}

// The caller has to know that the record is unversioned, as nothing here tells the forms apart: a
// version number at the front would be taken as the start of the text.
void ReadEarlierHeadlineData(RArchive& archive, RHeadlineData& data)
{
    RHeadlineData read;
    ReadEarlierForm(archive, read);
    data = std::move(read);
}
