/*
 * Walks and reads a chunk storage through calls that name the chunk and offset, keeping the
 * selection and position here instead of in the storage.
 */
#include "framework/storage/RChunkCursor.h"

RChunkCursor::RChunkCursor(RChunkStorage& storage) : m_pStorage(&storage)
{
}

void RChunkCursor::SelectRootChunk()
{
    m_Selected = 0;
    m_Position = 0;
}

bool RChunkCursor::Find(YChunkTag tag)
{
    // Only direct children are searched, so reaching a deeper chunk takes one Find per level.
    const YChunkId found = m_pStorage->FindChild(m_Selected, tag);
    if (found == RChunkStorage::kNoChunk)
    {
        return false;
    }
    m_Selected = found;
    m_Position = 0;
    return true;
}

std::uint32_t RChunkCursor::GetCurrentChunkSize() const
{
    return m_pStorage->ChunkDataLength(m_Selected);
}

void RChunkCursor::SeekAbsolute(std::uint32_t position)
{
    if (position > GetCurrentChunkSize())
    {
        ThrowException(kDataFormatInvalid);
    }
    m_Position = position;
}

void RChunkCursor::SeekRelative(std::int32_t offset)
{
    // 64-bit arithmetic keeps a step before the chunk's start negative, so it is refused instead
    // of wrapping.
    const std::int64_t target = static_cast<std::int64_t>(m_Position) + offset;
    if (target < 0 || target > GetCurrentChunkSize())
    {
        ThrowException(kDataFormatInvalid);
    }
    m_Position = static_cast<std::uint32_t>(target);
}

void RChunkCursor::Read(std::uint32_t count, void* buffer)
{
    // A refused read throws here, before the position moves.
    m_pStorage->ReadChunkData(m_Selected, m_Position, count, buffer);
    m_Position += count;
}

void RChunkCursor::ReadStreamAt(std::uint32_t position, std::uint32_t count, void* buffer)
{
    m_pStorage->ReadStreamAt(position, count, buffer);
}
