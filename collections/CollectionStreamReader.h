// A read-only archive over a collection's data stream with a position of its
// own: what a component is handed to load an item from, so that loading moves
// neither the storage's selection nor the stream's position.
#pragma once

#include "framework/storage/RChunkCursor.h"

class RCollectionStreamReader : public RArchive
{
public:
    // The storage must outlive the reader.
    RCollectionStreamReader(RChunkStorage& collection, std::uint32_t position);

    void Read(std::uint32_t count, void* buffer) override;
    // Collections are never written through a reader: kCannotOpenOrWrite.
    void Write(std::uint32_t count, const void* buffer) override;
    std::uint32_t GetPosition() const override { return m_Position; }
    void SeekAbsolute(std::uint32_t position) override;
    std::uint32_t GetSize() const override { return m_Size; }

private:
    RChunkCursor m_Cursor;
    std::uint32_t m_Position;
    std::uint32_t m_Size;
};
