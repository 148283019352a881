// A block of bytes with an archive form: a u32 count and the bytes.
#pragma once

#include "framework/storage/RArchive.h"

#include <vector>

class RBuffer
{
public:
    RBuffer() = default;
    RBuffer(const void* data, std::uint32_t size);

    std::uint8_t* GetBuffer() { return m_Bytes.data(); }
    const std::uint8_t* GetBuffer() const { return m_Bytes.data(); }
    std::uint32_t GetBufferSize() const { return static_cast<std::uint32_t>(m_Bytes.size()); }
    void Resize(std::uint32_t size) { m_Bytes.resize(size); }
    void Empty() { m_Bytes.clear(); }

    friend bool operator==(const RBuffer&, const RBuffer&) = default;

private:
    std::vector<std::uint8_t> m_Bytes;
};

// Reading refuses a count past the bytes left (kDataFormatInvalid).
RArchive& operator<<(RArchive& archive, const RBuffer& buffer);
RArchive& operator>>(RArchive& archive, RBuffer& buffer);
