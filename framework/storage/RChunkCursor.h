// A reader's own place in an opened chunk storage: a chunk selection and a
// position of its own over the same stream. Reading through a cursor moves
// neither the storage's selection and positions nor the stream's position,
// so several readers of one open file (a walking search, a thumbnail built
// while it pumps messages) cannot disturb each other.
#pragma once

#include "framework/storage/RChunkStorage.h"

class RChunkCursor
{
public:
    // Starts at the root chunk. The storage must outlive the cursor.
    explicit RChunkCursor(RChunkStorage& storage);

    RChunkStorage& GetStorage() const { return *m_pStorage; }

    void SelectRootChunk();
    // Selects the first child of the selected chunk with the tag, at its
    // start; false (selection kept) when there is none.
    bool Find(YChunkTag tag);

    std::uint32_t GetCurrentChunkSize() const;
    std::uint32_t GetPosition() const { return m_Position; }
    // Positions past the chunk's end throw kDataFormatInvalid.
    void SeekAbsolute(std::uint32_t position);
    void SeekRelative(std::int32_t offset);
    // A read past the chunk's end throws kDataFormatInvalid and reads nothing.
    void Read(std::uint32_t count, void* buffer);

    // Reads at a position of the storage's data stream (GetDataParent).
    void ReadStreamAt(std::uint32_t position, std::uint32_t count, void* buffer);

private:
    RChunkStorage* m_pStorage;
    YChunkId m_Selected = 0;
    std::uint32_t m_Position = 0;
};
