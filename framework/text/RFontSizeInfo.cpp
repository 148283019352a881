/*
 * Writes a set of font sizes with its limits to an archive and reads it back in the same field
 * order.
 */
#include "framework/text/RFontSizeInfo.h"

#include "framework/storage/RArchive.h"

RFontSizeInfo::RFontSizeInfo(std::int32_t minimum, std::int32_t maximum, std::int32_t defaultSize,
                             std::vector<std::int32_t> sizes)
    : m_Minimum(minimum), m_Maximum(maximum), m_Default(defaultSize), m_Sizes(std::move(sizes))
{
}

void RFontSizeInfo::Write(RArchive& archive) const
{
    // Tested before the first field goes out, so a refused list leaves nothing half written.
    if (m_Sizes.size() > kMaxSizes)
    {
        ThrowException(kCannotOpenOrWrite);
    }
    archive << m_Minimum << m_Maximum << m_Default << static_cast<std::uint32_t>(m_Sizes.size());
    for (std::int32_t size : m_Sizes)
    {
        archive << size;
    }
}

void RFontSizeInfo::Read(RArchive& archive)
{
    RFontSizeInfo read;
    std::uint32_t count = 0;
    archive >> read.m_Minimum >> read.m_Maximum >> read.m_Default >> count;
    // The limit is tested first because the product is 32-bit: a count of 0x40000000 times 4 would
    // wrap to 0 and pass the second test.
    if (count > kMaxSizes || count * 4u > archive.GetBytesLeft())
    {
        ThrowException(kDataFormatInvalid);
    }
    read.m_Sizes.resize(count);
    for (std::int32_t& size : read.m_Sizes)
    {
        archive >> size;
    }
    *this = std::move(read);
}
