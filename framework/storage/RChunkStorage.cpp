/*
 * Keeps a tree of tagged, versioned chunks in one flat table addressed by index, where index 0 is
 * a root without header or data. An existing stream is parsed once into the table, and chunk data
 * is then read from it or overwritten in place; a new storage gathers data in memory until Close
 * writes the whole tree. Read and Write act on the selected chunk at that chunk's own cursor, so a
 * chunk must be selected or added first. FindChild and ReadChunkData name their chunk instead and
 * leave selection and cursors alone.
 */
#include "framework/storage/RChunkStorage.h"

#include "framework/storage/RFileStream.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace
{
constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);
constexpr std::uint32_t kChunkHeaderSize = 16;
constexpr std::uint16_t kLayoutVersion = 1;
constexpr char kMagic[4] = {'R', 'C', 'H', 'K'};

// Header fields are put together byte by byte, so the layout does not depend on the machine's byte
// order or alignment.
std::uint16_t LoadU16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t LoadU32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

void StoreU16(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

void StoreU32(std::uint8_t* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Modes 1, 3 and 4 start a new tree in memory; 0 and 2 parse an existing one, and of those two
// only 2 may write.
bool IsCreateMode(std::uint32_t accessMode)
{
    return accessMode == 1 || accessMode == 3 || accessMode == 4;
}
} // namespace

// The match is an index into the parent's child list, not a chunk id; kNoMatch marks a finished
// search.
RChunkStorage::RChunkSearcher::RChunkSearcher(RChunkStorage& storage, YChunkTag tag, YChunkId parent,
                                              std::size_t match)
    : m_pStorage(&storage), m_Tag(tag), m_Parent(parent), m_Match(match)
{
}

// Ending the search also puts the selection back on the parent, but only if operator++ left
// nothing selected. A chunk the caller has selected in the meantime stays selected.
bool RChunkStorage::RChunkSearcher::End()
{
    if (m_Match != kNoMatch)
    {
        return false;
    }
    if (m_pStorage->m_Selected == kNoChunk)
    {
        m_pStorage->Select(m_Parent);
    }
    return true;
}

RChunkStorage::RChunkSearcher& RChunkStorage::RChunkSearcher::operator++()
{
    if (m_Match == kNoMatch)
    {
        return *this;
    }
    // The siblings come from the remembered parent, not from the selection, so a loop body may
    // select other chunks without upsetting the search.
    const std::vector<YChunkId>& siblings = m_pStorage->m_Chunks[m_Parent].children;
    for (std::size_t i = m_Match + 1; i < siblings.size(); ++i)
    {
        if (m_pStorage->m_Chunks[siblings[i]].tag == m_Tag)
        {
            m_Match = i;
            m_pStorage->Select(siblings[i]);
            m_pStorage->m_Chunks[siblings[i]].cursor = 0;
            return *this;
        }
    }
    m_Match = kNoMatch;
    // With nothing selected, a Read or Write before End has restored the parent throws instead of
    // touching the last match.
    m_pStorage->m_Selected = kNoChunk;
    return *this;
}

RChunkStorage::RChunkStorage(const RMBCString& path, std::uint32_t accessMode)
{
    m_pOwnedFile = std::make_unique<RFileStream>(path, accessMode);
    // The date is taken at opening, before any write can change it, for Close to put back. If stat
    // fails, no date is recorded and opening goes on.
    if (accessMode == 2)
    {
        struct stat status;
        if (::stat(path.c_str(), &status) == 0)
        {
            m_FileDate = status.st_mtim;
            m_fHaveFileDate = true;
        }
    }
    Attach(*m_pOwnedFile, accessMode);
}

RChunkStorage::RChunkStorage(RArchive& stream, std::uint32_t accessMode)
{
    Attach(stream, accessMode);
}

// Leaves only an empty root in the table; the chunks in the given range appear once
// CreateSubtreeFromStorage parses it.
RChunkStorage::RChunkStorage(RStorage* pDataParent, std::uint32_t start, std::uint32_t size)
    : m_Base(start), m_SubtreeSize(size)
{
    if (!pDataParent)
    {
        ThrowException(kRequiredDataMissing);
    }
    m_pStream = pDataParent;
    SetStream(*m_pStream);
    m_pDataParent = std::make_unique<RStorage>(*m_pStream);
    m_Chunks.emplace_back();
}

RChunkStorage::~RChunkStorage()
{
    // A new storage is laid out by Close alone: one given up on the way out of
    // a failed write leaves nothing half written, and its own file unchanged.
    if (m_fInMemory)
    {
        return;
    }
    try
    {
        Close();
    }
    catch (...)
    {
        // A destructor cannot report; callers that care call Close.
    }
}

void RChunkStorage::Attach(RArchive& stream, std::uint32_t accessMode)
{
    if (accessMode > 4)
    {
        ThrowException(kCannotOpenOrWrite);
    }
    m_pStream = &stream;
    // Read tests this pointer before it looks at the in-memory data, so it must stay null for a
    // new storage even when the stream is a file.
    m_pFileStream = IsCreateMode(accessMode) ? nullptr : dynamic_cast<RFileStream*>(&stream);
    SetStream(stream);
    m_pDataParent = std::make_unique<RStorage>(stream);
    // The tree begins at the stream's current position, so a storage can follow other content in
    // the same stream.
    m_Base = stream.GetPosition();
    // The root must exist at index 0 before parsing, which hangs the top-level chunks on it.
    m_Chunks.emplace_back();
    m_fInMemory = IsCreateMode(accessMode);
    m_fWritable = accessMode != 0;
    if (!m_fInMemory)
    {
        ParseStream();
    }
}

void RChunkStorage::CreateSubtreeFromStorage(std::uint32_t accessMode)
{
    RequireOpen();
    if (m_Base + m_SubtreeSize > m_pStream->GetSize())
    {
        ThrowException(kDataFormatInvalid);
    }
    // Drops the table down to a fresh root, so parsing again does not add duplicates; chunk ids
    // obtained earlier no longer hold.
    m_Chunks.resize(1);
    m_Chunks[0] = RChunk{};
    m_Selected = 0;
    m_fWritable = accessMode == 2;
    // A subtree has no stream header: its range starts directly with a chunk header.
    ParseChildren(0, m_Base, m_SubtreeSize);
}

void RChunkStorage::ParseStream()
{
    const std::uint64_t size = m_pStream->GetSize();
    // The base is compared first so that the subtraction after it cannot wrap.
    if (m_Base > size || size - m_Base < GetHeaderSizeInStream())
    {
        ThrowException(kDataFormatInvalid);
    }
    std::uint8_t header[16];
    m_pStream->SeekAbsolute(static_cast<std::uint32_t>(m_Base));
    m_pStream->Read(sizeof header, header);
    if (std::memcmp(header, kMagic, 4) != 0)
    {
        ThrowException(kUnknownFormat);
    }
    if (LoadU16(header + 4) != kLayoutVersion)
    {
        ThrowException(kUnsupportedVariant);
    }
    const std::uint64_t treeLength = LoadU32(header + 8);
    const std::uint64_t treeStart = m_Base + GetHeaderSizeInStream();
    // The tree may end before the stream does; bytes after it are ignored.
    if (treeLength > size - treeStart)
    {
        ThrowException(kDataFormatInvalid);
    }
    ParseChildren(0, treeStart, treeLength);
}

// Each chunk is a 16-byte header, its data, then its children, which recursion reads the same way.
// A chunk at 16 with 10 data bytes and 26 bytes of children has data at 32, children at 42 and its
// next sibling at 68.
void RChunkStorage::ParseChildren(YChunkId parent, std::uint64_t start, std::uint64_t length)
{
    const std::uint32_t depth = m_Chunks[parent].depth + 1;
    std::uint64_t position = start;
    const std::uint64_t end = start + length;
    while (position < end)
    {
        // Tested inside the loop, so a chunk at the depth limit is accepted as long as it has no
        // children. The header must fit before it is read.
        if (depth > kMaxDepth || end - position < kChunkHeaderSize)
        {
            ThrowException(kDataFormatInvalid);
        }
        std::uint8_t header[kChunkHeaderSize];
        m_pStream->SeekAbsolute(static_cast<std::uint32_t>(position));
        m_pStream->Read(kChunkHeaderSize, header);
        const std::uint64_t dataLength = LoadU32(header + 8);
        const std::uint64_t childrenLength = LoadU32(header + 12);
        // Both lengths are widened to 64 bits, so their sum cannot wrap. The check holds a chunk
        // inside its parent's range, and at least a header's worth of bytes is known to remain.
        if (dataLength + childrenLength > end - position - kChunkHeaderSize)
        {
            ThrowException(kDataFormatInvalid);
        }
        RChunk chunk;
        chunk.tag = LoadU32(header);
        chunk.minVersion = LoadU16(header + 4);
        chunk.currentVersion = LoadU16(header + 6);
        chunk.parent = parent;
        chunk.depth = depth;
        chunk.headerOffset = static_cast<std::uint32_t>(position);
        chunk.dataOffset = static_cast<std::uint32_t>(position + kChunkHeaderSize);
        chunk.dataLength = static_cast<std::uint32_t>(dataLength);
        const auto id = static_cast<YChunkId>(m_Chunks.size());
        m_Chunks.push_back(std::move(chunk));
        // The parent is looked up by index again because the push above may have moved the whole
        // table; a reference held across it would dangle.
        m_Chunks[parent].children.push_back(id);
        ParseChildren(id, position + kChunkHeaderSize + dataLength, childrenLength);
        position += kChunkHeaderSize + dataLength + childrenLength;
    }
}

void RChunkStorage::Close()
{
    if (m_fClosed)
    {
        return;
    }
    // Set before the work, so a second Close does nothing even if the first one threw.
    m_fClosed = true;
    if (m_fInMemory)
    {
        LayOut();
    }
    if (m_pOwnedFile)
    {
        m_pOwnedFile->Close();
        if (m_fWritten && m_fPreserveFileDate && m_fHaveFileDate)
        {
            // The date goes back only after the file is closed, so no later write through it can
            // change it again. UTIME_OMIT leaves the access time alone.
            const struct timespec times[2] = {{0, UTIME_OMIT}, m_FileDate};
            ::utimensat(AT_FDCWD, m_pOwnedFile->GetPath().c_str(), times, 0);
        }
    }
}

// Counts everything below the chunk but not its own header or data. A child with 10 bytes that
// holds a grandchild with 4 gives 16 + 10 + 16 + 4 = 46.
std::uint64_t RChunkStorage::MeasureChildren(const RChunk& chunk) const
{
    std::uint64_t length = 0;
    for (YChunkId child : chunk.children)
    {
        length += kChunkHeaderSize + m_Chunks[child].data.size() + MeasureChildren(m_Chunks[child]);
    }
    return length;
}

void RChunkStorage::LayOut()
{
    const std::uint64_t treeLength = MeasureChildren(m_Chunks[0]);
    // The total is checked before the first byte is written. Because it fits in 32 bits, so does
    // every length that WriteChunk narrows.
    if (m_Base + GetHeaderSizeInStream() + treeLength > 0xFFFFFFFFu)
    {
        ThrowException(kCannotOpenOrWrite);
    }
    std::uint8_t header[16] = {};
    std::memcpy(header, kMagic, 4);
    StoreU16(header + 4, kLayoutVersion);
    StoreU32(header + 8, static_cast<std::uint32_t>(treeLength));
    m_pStream->SeekAbsolute(static_cast<std::uint32_t>(m_Base));
    m_pStream->Write(sizeof header, header);
    for (YChunkId child : m_Chunks[0].children)
    {
        WriteChunk(m_Chunks[child]);
    }
}

// Writes header, data and then children, depth first, which is the order ParseChildren expects.
// The children's length is measured up front because the header precedes them.
void RChunkStorage::WriteChunk(const RChunk& chunk)
{
    std::uint8_t header[kChunkHeaderSize];
    StoreU32(header, chunk.tag);
    StoreU16(header + 4, chunk.minVersion);
    StoreU16(header + 6, chunk.currentVersion);
    StoreU32(header + 8, static_cast<std::uint32_t>(chunk.data.size()));
    StoreU32(header + 12, static_cast<std::uint32_t>(MeasureChildren(chunk)));
    m_pStream->Write(kChunkHeaderSize, header);
    m_pStream->Write(static_cast<std::uint32_t>(chunk.data.size()), chunk.data.data());
    for (YChunkId child : chunk.children)
    {
        WriteChunk(m_Chunks[child]);
    }
}

void RChunkStorage::RequireOpen() const
{
    if (m_fClosed)
    {
        ThrowException(kCannotOpenOrWrite);
    }
}

void RChunkStorage::Select(YChunkId chunk)
{
    m_Selected = chunk;
}

// Throws when the storage is closed or nothing is selected. The reference lasts only until the
// table grows.
RChunkStorage::RChunk& RChunkStorage::SelectedChunk()
{
    RequireOpen();
    if (m_Selected == kNoChunk)
    {
        ThrowException(kRequiredDataMissing);
    }
    return m_Chunks[m_Selected];
}

const RChunkStorage::RChunk& RChunkStorage::SelectedChunk() const
{
    RequireOpen();
    if (m_Selected == kNoChunk)
    {
        ThrowException(kRequiredDataMissing);
    }
    return m_Chunks[m_Selected];
}

std::uint32_t RChunkStorage::DataLength(const RChunk& chunk) const
{
    // Chunks built in memory carry their size in the data vector; parsed ones have only the length
    // from their header.
    return m_fInMemory ? static_cast<std::uint32_t>(chunk.data.size()) : chunk.dataLength;
}

void RChunkStorage::SelectRootChunk()
{
    RequireOpen();
    m_Selected = 0;
    m_Chunks[0].cursor = 0;
}

RChunkStorage::RChunkSearcher RChunkStorage::Start(YChunkTag tag, int)
{
    // Remembered before Select moves away from it, since the searcher needs it to find siblings
    // and to restore the selection. Without a match the selection does not move.
    const YChunkId parent = m_Selected;
    const std::vector<YChunkId>& children = SelectedChunk().children;
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        if (m_Chunks[children[i]].tag == tag)
        {
            Select(children[i]);
            m_Chunks[children[i]].cursor = 0;
            return RChunkSearcher(*this, tag, parent, i);
        }
    }
    return RChunkSearcher(*this, tag, parent, kNoMatch);
}

void RChunkStorage::AddChunk(YChunkTag tag)
{
    RChunk& parent = SelectedChunk();
    if (!m_fInMemory || parent.depth + 1 > kMaxDepth)
    {
        ThrowException(kCannotOpenOrWrite);
    }
    RChunk chunk;
    chunk.tag = tag;
    chunk.parent = m_Selected;
    chunk.depth = parent.depth + 1;
    const auto id = static_cast<YChunkId>(m_Chunks.size());
    parent.children.push_back(id); // before the push below moves the chunks
    m_Chunks.push_back(std::move(chunk));
    // The new chunk becomes the selected one, so adding a sibling next takes a SelectParentChunk
    // first; otherwise the next chunk nests inside this one.
    m_Selected = id;
}

void RChunkStorage::SelectParentChunk()
{
    const RChunk& chunk = SelectedChunk();
    // At the root this does nothing, so extra calls are harmless.
    if (chunk.parent != kNoChunk)
    {
        m_Selected = chunk.parent;
    }
}

void RChunkStorage::SetSelectedChunk(YChunkId chunk)
{
    RequireOpen();
    // kNoChunk is accepted, so a saved empty selection can be restored. The chunk's cursor stays
    // where it was, unlike after SelectRootChunk or Start.
    if (chunk != kNoChunk && chunk >= m_Chunks.size())
    {
        ThrowException(kRequiredDataMissing);
    }
    m_Selected = chunk;
}

std::uint16_t RChunkStorage::GetCurrentChunkMinDataVersion() const
{
    return SelectedChunk().minVersion;
}

std::uint16_t RChunkStorage::GetCurrentChunkCurrentDataVersion() const
{
    return SelectedChunk().currentVersion;
}

void RChunkStorage::WriteVersion(std::uint32_t offsetInHeader, std::uint16_t version)
{
    RChunk& chunk = SelectedChunk();
    if (m_Selected == 0 || !m_fWritable)
    {
        ThrowException(kCannotOpenOrWrite); // the root has no header
    }
    // A parsed chunk has its two bytes patched in the stream at once, at offset 4 for the minimum
    // version or 6 for the current one. In memory only the field changes, and Close writes it.
    if (!m_fInMemory)
    {
        std::uint8_t bytes[2];
        StoreU16(bytes, version);
        m_pStream->SeekAbsolute(chunk.headerOffset + offsetInHeader);
        m_pStream->Write(2, bytes);
        m_fWritten = true;
    }
    (offsetInHeader == 4 ? chunk.minVersion : chunk.currentVersion) = version;
}

void RChunkStorage::SetCurrentChunkMinDataVersion(std::uint16_t version)
{
    WriteVersion(4, version);
}

void RChunkStorage::SetCurrentChunkCurrentDataVersion(std::uint16_t version)
{
    WriteVersion(6, version);
}

void RChunkStorage::Read(std::uint32_t count, void* buffer)
{
    // Record readers call this once per record: keep the path short.
    if (m_fClosed || m_Selected == kNoChunk)
    {
        SelectedChunk(); // throws
    }
    RChunk& chunk = m_Chunks[m_Selected];
    const std::uint32_t length = m_fInMemory ? static_cast<std::uint32_t>(chunk.data.size()) : chunk.dataLength;
    // The subtraction cannot wrap, because seeks, reads and writes all keep the cursor at or below
    // the length.
    if (count > length - chunk.cursor)
    {
        ThrowException(kDataFormatInvalid);
    }
    if (m_pFileStream)
    {
        m_pFileStream->ReadAt(chunk.dataOffset + chunk.cursor, count, buffer);
    }
    else if (m_fInMemory)
    {
        if (count)
        {
            std::memcpy(buffer, chunk.data.data() + chunk.cursor, count);
        }
    }
    else
    {
        // Seeks on each read because the chunks share one stream while each has its own cursor.
        m_pStream->SeekAbsolute(chunk.dataOffset + chunk.cursor);
        m_pStream->Read(count, buffer);
    }
    chunk.cursor += count;
}

void RChunkStorage::Write(std::uint32_t count, const void* buffer)
{
    RChunk& chunk = SelectedChunk();
    if (m_Selected == 0 || !m_fWritable)
    {
        ThrowException(kCannotOpenOrWrite); // the root holds no data
    }
    const std::uint64_t end = static_cast<std::uint64_t>(chunk.cursor) + count;
    if (m_fInMemory)
    {
        if (end > 0xFFFFFFFFu)
        {
            ThrowException(kCannotOpenOrWrite);
        }
        // Data in memory grows as needed, while a write inside it replaces bytes and keeps the
        // rest.
        if (end > chunk.data.size())
        {
            chunk.data.resize(static_cast<std::size_t>(end));
        }
        if (count)
        {
            std::memcpy(chunk.data.data() + chunk.cursor, buffer, count);
        }
    }
    else
    {
        // A stored chunk cannot grow, since its children or the next chunk follow directly. With
        // 10 data bytes and the cursor at 8, writing 2 fits and writing 3 is refused.
        if (end > chunk.dataLength)
        {
            ThrowException(kCannotOpenOrWrite);
        }
        m_pStream->SeekAbsolute(chunk.dataOffset + chunk.cursor);
        m_pStream->Write(count, buffer);
        m_fWritten = true;
    }
    chunk.cursor = static_cast<std::uint32_t>(end);
}

std::uint32_t RChunkStorage::GetPosition() const
{
    return SelectedChunk().cursor;
}

void RChunkStorage::SeekAbsolute(std::uint32_t position)
{
    RChunk& chunk = SelectedChunk();
    if (position > DataLength(chunk))
    {
        ThrowException(kDataFormatInvalid);
    }
    chunk.cursor = position;
}

std::uint32_t RChunkStorage::GetSize() const
{
    return DataLength(SelectedChunk());
}

YChunkId RChunkStorage::FindChild(YChunkId parent, YChunkTag tag) const
{
    RequireOpen();
    if (parent >= m_Chunks.size())
    {
        ThrowException(kRequiredDataMissing);
    }
    // With several children of the same tag, the first in stored order wins; deeper levels are not
    // searched.
    for (YChunkId child : m_Chunks[parent].children)
    {
        if (m_Chunks[child].tag == tag)
        {
            return child;
        }
    }
    return kNoChunk;
}

std::uint32_t RChunkStorage::ChunkDataLength(YChunkId chunk) const
{
    RequireOpen();
    if (chunk >= m_Chunks.size())
    {
        ThrowException(kRequiredDataMissing);
    }
    return DataLength(m_Chunks[chunk]);
}

void RChunkStorage::ReadChunkData(YChunkId chunk, std::uint32_t offset, std::uint32_t count, void* buffer)
{
    const std::uint32_t length = ChunkDataLength(chunk);
    // Compared in two steps because offset + count could wrap in 32 bits and look small.
    if (offset > length || count > length - offset)
    {
        ThrowException(kDataFormatInvalid);
    }
    if (count == 0)
    {
        return;
    }
    const RChunk& data = m_Chunks[chunk];
    if (m_fInMemory)
    {
        std::memcpy(buffer, data.data.data() + offset, count);
        return;
    }
    ReadStreamAt(data.dataOffset + offset, count, buffer);
}

// The position counts from the start of the stream, not of a chunk. The stream's own position is
// put back on success and on failure alike, so other users of the stream do not notice the read.
void RChunkStorage::ReadStreamAt(std::uint32_t position, std::uint32_t count, void* buffer)
{
    RequireOpen();
    const std::uint32_t saved = m_pStream->GetPosition();
    m_pStream->SeekAbsolute(position);
    try
    {
        m_pStream->Read(count, buffer);
    }
    catch (...)
    {
        m_pStream->SeekAbsolute(saved);
        throw;
    }
    m_pStream->SeekAbsolute(saved);
}
