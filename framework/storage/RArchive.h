// The base of every byte archive: raw bytes by count at a position, and the
// archive forms of numbers and strings built on them. Numbers are stored
// little-endian at their fixed width (float and double as their IEEE bits, a
// bool as one byte 0 or 1). A short read throws kDataFormatInvalid.
#pragma once

#include "framework/core/ErrorCodes.h"

#include <cstdint>

class RMBCString;

class RArchive
{
public:
    virtual ~RArchive() = default;

    virtual void Read(std::uint32_t count, void* buffer) = 0;
    virtual void Write(std::uint32_t count, const void* buffer) = 0;

    virtual std::uint32_t GetPosition() const = 0;
    // Seeking past the end throws kDataFormatInvalid.
    virtual void SeekAbsolute(std::uint32_t position) = 0;
    virtual void SeekRelative(std::int32_t offset);
    virtual std::uint32_t GetSize() const = 0;

    // Bytes between the position and the end: the bound for every count read.
    std::uint32_t GetBytesLeft() const;

    RArchive& operator<<(bool value);
    RArchive& operator<<(char value);
    RArchive& operator<<(std::int8_t value);
    RArchive& operator<<(std::uint8_t value);
    RArchive& operator<<(std::int16_t value);
    RArchive& operator<<(std::uint16_t value);
    RArchive& operator<<(std::int32_t value);
    RArchive& operator<<(std::uint32_t value);
    RArchive& operator<<(std::int64_t value);
    RArchive& operator<<(std::uint64_t value);
    RArchive& operator<<(float value);
    RArchive& operator<<(double value);

    RArchive& operator>>(bool& value);
    RArchive& operator>>(char& value);
    RArchive& operator>>(std::int8_t& value);
    RArchive& operator>>(std::uint8_t& value);
    RArchive& operator>>(std::int16_t& value);
    RArchive& operator>>(std::uint16_t& value);
    RArchive& operator>>(std::int32_t& value);
    RArchive& operator>>(std::uint32_t& value);
    RArchive& operator>>(std::int64_t& value);
    RArchive& operator>>(std::uint64_t& value);
    RArchive& operator>>(float& value);
    RArchive& operator>>(double& value);

private:
    template <class T>
    void WriteLittleEndian(T value);
    template <class T>
    T ReadLittleEndian();
};

// Longest string the archive form admits, in bytes of UTF-8.
inline constexpr std::uint32_t kMaxArchivedStringBytes = 1024 * 1024;

// A string is a u32 byte count and that many bytes of UTF-8. Reading refuses
// a count past the limit or past the bytes left, and text that is not UTF-8
// (kDataFormatInvalid); writing refuses a string past the limit
// (kCannotOpenOrWrite), so whatever is written reads back.
RArchive& operator<<(RArchive& archive, const RMBCString& text);
RArchive& operator>>(RArchive& archive, RMBCString& text);
