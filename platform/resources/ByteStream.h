// Little-endian writing and bounds-checked reading of the library's binary
// layouts. A reader that runs past its end stays failed, so a decoder can read
// a whole record and test once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ByteWriter
{
public:
    void U8(std::uint8_t value);
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    // A u16 byte length, then the UTF-8 bytes.
    void String(std::string_view text);
    void Bytes(std::span<const std::byte> bytes);
    void PatchU32(std::size_t offset, std::uint32_t value);

    std::size_t Size() const { return bytes_.size(); }
    std::vector<std::byte>& Data() { return bytes_; }

private:
    std::vector<std::byte> bytes_;
};

class ByteReader
{
public:
    explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::string String();
    std::span<const std::byte> Bytes(std::size_t count);
    std::span<const std::byte> Rest();

    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && position_ == bytes_.size(); }
    std::size_t Remaining() const { return ok_ ? bytes_.size() - position_ : 0; }

private:
    bool Take(std::size_t count);

    std::span<const std::byte> bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};
