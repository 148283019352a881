/*
 * Frames one record as tag, body size and body, and hands the body back only when both header
 * values fit.
 */
#include "framework/components/RUIContextData.h"

#include <cstring>

void RUIContextData::WriteRecord(YChunkTag tag, const RBufferStream& body)
{
    RBufferStream stream(body.GetSize() + 8);
    stream << tag << body.GetSize();
    stream.Write(body.GetSize(), body.GetBuffer());
    m_Bytes.assign(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

RBufferStream RUIContextData::ReadRecord(YChunkTag tag) const
{
    RBufferStream stream(m_Bytes.data(), static_cast<std::uint32_t>(m_Bytes.size()));
    YChunkTag stored = 0;
    std::uint32_t size = 0;
    stream >> stored >> size;
    // The size must match exactly, so trailing bytes are refused too: a 12-byte body needs 20
    // stored.
    if (stored != tag || size != stream.GetBytesLeft())
        ThrowException(kDataFormatInvalid);
    return RBufferStream(m_Bytes.data() + 8, size);
}
