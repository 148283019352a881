/*
 * Turns integers, texts and byte runs into a flat buffer and reads them back in the same layout.
 * The wider number calls are built from the narrower ones, down to U8. On the reading side only U8
 * and Bytes move the position, and both ask Take first; once Take has failed, later numbers read
 * as 0 and later spans as empty.
 */
#include "platform/resources/ByteStream.h"

#include <limits>

void ByteWriter::U8(std::uint8_t value)
{
    bytes_.push_back(static_cast<std::byte>(value));
}

void ByteWriter::U16(std::uint16_t value)
{
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::U32(std::uint32_t value)
{
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
}

void ByteWriter::String(std::string_view text)
{
    // Callers check lengths against the limit first; a longer text is a
    // programming error that must not write a wrong length.
    if (text.size() > std::numeric_limits<std::uint16_t>::max())
        text = text.substr(0, std::numeric_limits<std::uint16_t>::max());
    U16(static_cast<std::uint16_t>(text.size()));
    Bytes(std::as_bytes(std::span(text.data(), text.size())));
}

void ByteWriter::Bytes(std::span<const std::byte> bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::PatchU32(std::size_t offset, std::uint32_t value)
{
    // Replaces four bytes that are already written, lowest first: 0x12345678 is stored as 78 56 34
    // 12. at() throws when the offset reaches past the buffer.
    for (int i = 0; i < 4; ++i)
        bytes_.at(offset + i) = static_cast<std::byte>(value >> (8 * i));
}

bool ByteReader::Take(std::size_t count)
{
    // Subtracting keeps the test free of overflow: position_ never exceeds the size, while
    // position_ + count could wrap for a huge count.
    if (!ok_ || count > bytes_.size() - position_)
    {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t ByteReader::U8()
{
    if (!Take(1))
        return 0;
    return static_cast<std::uint8_t>(bytes_[position_++]);
}

std::uint16_t ByteReader::U16()
{
    // Two statements fix the order of the reads; inside one expression the high byte could be
    // fetched first.
    const std::uint16_t low = U8();
    const std::uint16_t high = U8();
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t ByteReader::U32()
{
    const std::uint32_t low = U16();
    const std::uint32_t high = U16();
    return low | (high << 16);
}

std::string ByteReader::String()
{
    const std::size_t length = U16();
    // A text cut short comes back empty, just like a stored length of 0; only Ok() tells them
    // apart.
    const auto bytes = Bytes(length);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::span<const std::byte> ByteReader::Bytes(std::size_t count)
{
    if (!Take(count))
        return {};
    // The result is a view into the reader's source, so it must not outlive those bytes.
    const auto bytes = bytes_.subspan(position_, count);
    position_ += count;
    return bytes;
}

std::span<const std::byte> ByteReader::Rest()
{
    return Bytes(Remaining());
}
