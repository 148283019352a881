/*
 * Stores a block of bytes behind its count and rebuilds it from an archive, checking the count
 * before allocating.
 */
#include "framework/storage/RBuffer.h"

RBuffer::RBuffer(const void* data, std::uint32_t size)
    : m_Bytes(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size)
{
}

RArchive& operator<<(RArchive& archive, const RBuffer& buffer)
{
    archive << buffer.GetBufferSize();
    archive.Write(buffer.GetBufferSize(), buffer.GetBuffer());
    return archive;
}

RArchive& operator>>(RArchive& archive, RBuffer& buffer)
{
    std::uint32_t count = 0;
    archive >> count;
    if (count > archive.GetBytesLeft())
    {
        ThrowException(kDataFormatInvalid);
    }
    // Filled separately and moved in last, so a failed read leaves the caller's buffer as it was.
    RBuffer read;
    read.Resize(count);
    archive.Read(count, read.GetBuffer());
    buffer = std::move(read);
    return archive;
}
