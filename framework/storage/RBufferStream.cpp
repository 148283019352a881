/*
 * Keeps an archive's bytes in a vector with one position shared by reads and writes, so reading
 * back what was written needs a seek first.
 */
#include "framework/storage/RBufferStream.h"

#include <cstring>

RBufferStream::RBufferStream(std::uint32_t initialCapacity)
{
    m_Bytes.reserve(initialCapacity);
}

RBufferStream::RBufferStream(const void* data, std::uint32_t size)
    : m_Bytes(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size)
{
}

void RBufferStream::Read(std::uint32_t count, void* buffer)
{
    if (count > GetBytesLeft())
    {
        ThrowException(kDataFormatInvalid);
    }
    if (count)
    {
        std::memcpy(buffer, m_Bytes.data() + m_Position, count);
    }
    m_Position += count;
}

void RBufferStream::Write(std::uint32_t count, const void* buffer)
{
    // Summed in 64 bits, since positions are 32-bit and a wrapped end would pass as a small one.
    const std::uint64_t end = static_cast<std::uint64_t>(m_Position) + count;
    if (end > 0xFFFFFFFFu)
    {
        ThrowException(kCannotOpenOrWrite);
    }
    // Grows only when the write passes the end; overwriting in the middle keeps the bytes after
    // it.
    if (end > m_Bytes.size())
    {
        m_Bytes.resize(static_cast<std::size_t>(end));
    }
    if (count)
    {
        std::memcpy(m_Bytes.data() + m_Position, buffer, count);
    }
    m_Position = static_cast<std::uint32_t>(end);
}

void RBufferStream::SeekAbsolute(std::uint32_t position)
{
    if (position > GetSize())
    {
        ThrowException(kDataFormatInvalid);
    }
    m_Position = position;
}
