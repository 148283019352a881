/*
 * Turns numbers and strings into little-endian bytes and back, on top of the Read and Write that a
 * derived archive supplies. The numeric operators go through one pair of templates, float and
 * double first becoming integers with the same bits, and return the archive so that calls chain.
 * Strings put a checked length in front of their bytes. Nothing in the bytes marks a type, so
 * values must be read back in the order and at the widths they were written.
 */
#include "framework/storage/RArchive.h"

#include "framework/text/RMBCString.h"
#include "platform/text/Utf8.h"

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

template <class T>
void RArchive::WriteLittleEndian(T value)
{
    using U = std::make_unsigned_t<T>;
    // Working on the unsigned type makes the shifts below bring in zeros and gives negative values
    // their two's complement bytes: int16 -2 becomes 0xFFFE and is stored as FE FF.
    U bits = static_cast<U>(value);
    std::uint8_t bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        bytes[i] = static_cast<std::uint8_t>(bits & 0xFF);
        bits = static_cast<U>(bits >> 8);
    }
    Write(sizeof(T), bytes);
}

template <class T>
T RArchive::ReadLittleEndian()
{
    using U = std::make_unsigned_t<T>;
    std::uint8_t bytes[sizeof(T)];
    Read(sizeof(T), bytes);
    U bits = 0;
    // Goes from the last byte, the most significant, down to the first: 34 12 gives 0x12, then
    // 0x1234. The test decrements after comparing, so the unsigned index stops at 0 without
    // wrapping.
    for (std::size_t i = sizeof(T); i-- > 0;)
    {
        bits = static_cast<U>((bits << 8) | bytes[i]);
    }
    return static_cast<T>(bits);
}

void RArchive::SeekRelative(std::int32_t offset)
{
    // Added in 64 bits so that a step before the start shows as negative: position 10 with offset
    // -12 gives -2 and is refused instead of wrapping. Landing exactly on the end is allowed.
    const std::int64_t target = static_cast<std::int64_t>(GetPosition()) + offset;
    if (target < 0 || target > static_cast<std::int64_t>(GetSize()))
    {
        ThrowException(kDataFormatInvalid);
    }
    SeekAbsolute(static_cast<std::uint32_t>(target));
}

std::uint32_t RArchive::GetBytesLeft() const
{
    const std::uint32_t size = GetSize();
    const std::uint32_t position = GetPosition();
    // A position at or past the end gives 0; a plain subtraction would wrap to a huge count and
    // defeat the checks that rely on it.
    return position < size ? size - position : 0;
}

RArchive& RArchive::operator<<(bool value)
{
    WriteLittleEndian<std::uint8_t>(value ? 1 : 0);
    return *this;
}
RArchive& RArchive::operator<<(char value)
{
    WriteLittleEndian(static_cast<std::uint8_t>(value));
    return *this;
}
RArchive& RArchive::operator<<(std::int8_t value)
{
    WriteLittleEndian(value);
    return *this;
}
RArchive& RArchive::operator<<(std::uint8_t value)
{
    WriteLittleEndian(value);
    return *this;
}
RArchive& RArchive::operator<<(std::int16_t value)
{
    WriteLittleEndian(value);
    return *this;
}
RArchive& RArchive::operator<<(std::uint16_t value)
{
    WriteLittleEndian(value);
    return *this;
}
RArchive& RArchive::operator<<(std::int32_t value)
{
    WriteLittleEndian(value);
    return *this;
}
RArchive& RArchive::operator<<(std::uint32_t value)
{
    WriteLittleEndian(value);
    return *this;
}
RArchive& RArchive::operator<<(std::int64_t value)
{
    WriteLittleEndian(value);
    return *this;
}
RArchive& RArchive::operator<<(std::uint64_t value)
{
    WriteLittleEndian(value);
    return *this;
}
RArchive& RArchive::operator<<(float value)
{
    // Copies the bit pattern, not the numeric value: 1.0f is 0x3F800000 and is stored as 00 00 80
    // 3F.
    WriteLittleEndian(std::bit_cast<std::uint32_t>(value));
    return *this;
}
RArchive& RArchive::operator<<(double value)
{
    WriteLittleEndian(std::bit_cast<std::uint64_t>(value));
    return *this;
}

RArchive& RArchive::operator>>(bool& value)
{
    // Any nonzero byte reads as true, though writing produces only 0 or 1.
    value = ReadLittleEndian<std::uint8_t>() != 0;
    return *this;
}
RArchive& RArchive::operator>>(char& value)
{
    value = static_cast<char>(ReadLittleEndian<std::uint8_t>());
    return *this;
}
RArchive& RArchive::operator>>(std::int8_t& value)
{
    value = ReadLittleEndian<std::int8_t>();
    return *this;
}
RArchive& RArchive::operator>>(std::uint8_t& value)
{
    value = ReadLittleEndian<std::uint8_t>();
    return *this;
}
RArchive& RArchive::operator>>(std::int16_t& value)
{
    value = ReadLittleEndian<std::int16_t>();
    return *this;
}
RArchive& RArchive::operator>>(std::uint16_t& value)
{
    value = ReadLittleEndian<std::uint16_t>();
    return *this;
}
RArchive& RArchive::operator>>(std::int32_t& value)
{
    value = ReadLittleEndian<std::int32_t>();
    return *this;
}
RArchive& RArchive::operator>>(std::uint32_t& value)
{
    value = ReadLittleEndian<std::uint32_t>();
    return *this;
}
RArchive& RArchive::operator>>(std::int64_t& value)
{
    value = ReadLittleEndian<std::int64_t>();
    return *this;
}
RArchive& RArchive::operator>>(std::uint64_t& value)
{
    value = ReadLittleEndian<std::uint64_t>();
    return *this;
}
RArchive& RArchive::operator>>(float& value)
{
    value = std::bit_cast<float>(ReadLittleEndian<std::uint32_t>());
    return *this;
}
RArchive& RArchive::operator>>(double& value)
{
    value = std::bit_cast<double>(ReadLittleEndian<std::uint64_t>());
    return *this;
}

RArchive& operator<<(RArchive& archive, const RMBCString& text)
{
    const std::string& bytes = text.ToStdString();
    // Checked before the count goes out, so a refused string leaves the archive untouched.
    if (bytes.size() > kMaxArchivedStringBytes)
    {
        ThrowException(kCannotOpenOrWrite);
    }
    archive << static_cast<std::uint32_t>(bytes.size());
    archive.Write(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    return archive;
}

RArchive& operator>>(RArchive& archive, RMBCString& text)
{
    std::uint32_t count = 0;
    archive >> count;
    // The count comes from the data, so it is bounded before it sizes an allocation.
    if (count > kMaxArchivedStringBytes || count > archive.GetBytesLeft())
    {
        ThrowException(kDataFormatInvalid);
    }
    // The bytes land in a local string first; on a failed read or bad UTF-8 the caller's text
    // keeps its old value, though the archive may have moved on.
    std::string bytes(count, '\0');
    archive.Read(count, bytes.data());
    if (!IsValidUtf8(bytes))
    {
        ThrowException(kDataFormatInvalid);
    }
    text = RMBCString(std::move(bytes));
    return archive;
}
