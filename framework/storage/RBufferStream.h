// A byte archive in memory: written bytes grow it, reads stop at its end.
#pragma once

#include "framework/storage/RArchive.h"

#include <vector>

class RBufferStream : public RArchive
{
public:
    // An empty stream with room reserved for initialCapacity bytes.
    explicit RBufferStream(std::uint32_t initialCapacity = 0);
    // A stream over a copy of the given bytes, positioned at their start.
    RBufferStream(const void* data, std::uint32_t size);

    void Read(std::uint32_t count, void* buffer) override;
    void Write(std::uint32_t count, const void* buffer) override;
    std::uint32_t GetPosition() const override { return m_Position; }
    void SeekAbsolute(std::uint32_t position) override;
    std::uint32_t GetSize() const override { return static_cast<std::uint32_t>(m_Bytes.size()); }

    const std::uint8_t* GetBuffer() const { return m_Bytes.data(); }
    std::uint32_t GetBufferSize() const { return GetSize(); }

private:
    std::vector<std::uint8_t> m_Bytes;
    std::uint32_t m_Position = 0;
};
