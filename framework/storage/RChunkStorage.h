// Chunked storage: a tree of chunks named by four-character tags, each with a
// minimum and a current data version and one run of data; the format of
// project files, ready-mades and collections (byte layout in ChunkFormat.md).
//
// One chunk is selected at a time; Read, Write and the positions count in the
// selected chunk's data. Reading or writing with no chunk selected throws
// kRequiredDataMissing. A new storage keeps its tree in memory and lays it out
// on Close, so a chunk's data stays one run however writes and AddChunk
// interleave. An opened storage parses the chunk headers only, checking every
// length against its parent and the stream (kDataFormatInvalid), and writes
// in place inside existing data only (else kCannotOpenOrWrite).
#pragma once

#include "framework/storage/RStorage.h"
#include "framework/text/RMBCString.h"

#include <cstddef>
#include <memory>
#include <ctime>
#include <vector>

class RChunkCursor;
class RFileStream;

using YChunkTag = std::uint32_t;
using YChunkId = std::uint32_t;

// The tag of four characters, the first in the most significant byte.
constexpr YChunkTag MakeChunkTag(const char (&name)[5])
{
    return (static_cast<YChunkTag>(static_cast<unsigned char>(name[0])) << 24) |
           (static_cast<YChunkTag>(static_cast<unsigned char>(name[1])) << 16) |
           (static_cast<YChunkTag>(static_cast<unsigned char>(name[2])) << 8) |
           static_cast<YChunkTag>(static_cast<unsigned char>(name[3]));
}

class RChunkStorage : public RStorage
{
public:
    static constexpr YChunkId kNoChunk = 0xFFFFFFFF;
    // Deepest nesting of chunks below the root.
    static constexpr std::uint32_t kMaxDepth = 32;

    // A search for one tag among the children of the chunk that was selected
    // when it started. Start selects the first match, or keeps the selection
    // when there is none. Moving past the last match selects no chunk, so reads
    // fail until End, which then selects the chunk the search started from.
    class RChunkSearcher
    {
    public:
        // True when the search holds no match; selects the starting chunk again
        // when no chunk is selected.
        bool End();
        // Selects the next sibling with the same tag, or no chunk.
        RChunkSearcher& operator++();

    private:
        friend class RChunkStorage;
        RChunkSearcher(RChunkStorage& storage, YChunkTag tag, YChunkId parent, std::size_t match);

        RChunkStorage* m_pStorage;
        YChunkTag m_Tag;
        YChunkId m_Parent;
        std::size_t m_Match; // index among the parent's children, or kNoMatch
    };

    // Access modes as RFileStream's: 0 read, 2 read and write in place, 1, 3
    // and 4 create a new storage.
    RChunkStorage(const RMBCString& path, std::uint32_t accessMode);
    // The same on a stream (not owned), from its present position on.
    RChunkStorage(RArchive& stream, std::uint32_t accessMode);
    // A storage embedded in a larger stream: the chunk tree of size bytes from
    // start (the embedded storage's header excluded, see
    // GetHeaderSizeInStream). Nothing is read until CreateSubtreeFromStorage.
    RChunkStorage(RStorage* pDataParent, std::uint32_t start, std::uint32_t size);
    ~RChunkStorage() override;
    RChunkStorage(const RChunkStorage&) = delete;
    RChunkStorage& operator=(const RChunkStorage&) = delete;

    // Parses the embedded tree; a range outside the parent stream throws
    // kDataFormatInvalid. Access mode 0 reads only, 2 also writes in place.
    void CreateSubtreeFromStorage(std::uint32_t accessMode);

    // Lays a new storage out on its stream and closes a file it opened; a new
    // file replaces an old one of its name only now, once it is whole. A new
    // storage destroyed without Close writes nothing; an opened one closes
    // silently.
    void Close();

    // Bytes of the stream header in front of a storage's chunk tree.
    static constexpr std::uint32_t GetHeaderSizeInStream() { return 16; }
    // The stream the chunks live in; its positions are stream (file) offsets.
    RStorage* GetDataParent() { return m_pDataParent.get(); }
    // On by default: writes in place keep the file's modification time.
    void PreserveFileDate(std::uint8_t fPreserve) { m_fPreserveFileDate = fPreserve != 0; }

    void SelectRootChunk();
    // Searches the selected chunk's children for tag; the flag changes nothing.
    RChunkSearcher Start(YChunkTag tag, int flag);
    // Adds a child to the selected chunk of a new storage and selects it.
    void AddChunk(YChunkTag tag);
    // Selects the parent again, at the position it had; the root stays.
    void SelectParentChunk();
    YChunkId GetSelectedChunk() const { return m_Selected; }
    // Selects a chunk got from GetSelectedChunk, at the position it had.
    void SetSelectedChunk(YChunkId chunk);

    std::uint32_t GetCurrentChunkSize() const { return GetSize(); }
    std::uint16_t GetCurrentChunkMinDataVersion() const;
    std::uint16_t GetCurrentChunkCurrentDataVersion() const;
    void SetCurrentChunkMinDataVersion(std::uint16_t version);
    void SetCurrentChunkCurrentDataVersion(std::uint16_t version);

    void Read(std::uint32_t count, void* buffer) override;
    void Write(std::uint32_t count, const void* buffer) override;
    std::uint32_t GetPosition() const override;
    void SeekAbsolute(std::uint32_t position) override;
    void SeekRelative(std::int32_t offset) override { RArchive::SeekRelative(offset); }
    std::uint32_t GetSize() const override;

private:
    friend class RChunkCursor;

    struct RChunk
    {
        YChunkTag tag = 0;
        std::uint16_t minVersion = 0;
        std::uint16_t currentVersion = 0;
        YChunkId parent = kNoChunk;
        std::uint32_t depth = 0;
        std::vector<YChunkId> children;
        std::uint32_t headerOffset = 0; // opened storages: where the header is
        std::uint32_t dataOffset = 0;
        std::uint32_t dataLength = 0;
        std::vector<std::uint8_t> data; // new storages: the data itself
        std::uint32_t cursor = 0;
    };

    void Attach(RArchive& stream, std::uint32_t accessMode);
    void ParseStream();
    void ParseChildren(YChunkId parent, std::uint64_t start, std::uint64_t length);
    void LayOut();
    std::uint64_t MeasureChildren(const RChunk& chunk) const;
    void WriteChunk(const RChunk& chunk);
    void WriteVersion(std::uint32_t offsetInHeader, std::uint16_t version);
    void Select(YChunkId chunk);
    RChunk& SelectedChunk();
    const RChunk& SelectedChunk() const;
    std::uint32_t DataLength(const RChunk& chunk) const;
    void RequireOpen() const;
    // For cursors: a chunk's facts and its data, leaving the selection, every
    // chunk's position and the stream's position as they were.
    YChunkId FindChild(YChunkId parent, YChunkTag tag) const;
    std::uint32_t ChunkDataLength(YChunkId chunk) const;
    void ReadChunkData(YChunkId chunk, std::uint32_t offset, std::uint32_t count, void* buffer);
    void ReadStreamAt(std::uint32_t position, std::uint32_t count, void* buffer);

    std::unique_ptr<RFileStream> m_pOwnedFile;
    RArchive* m_pStream = nullptr;
    RFileStream* m_pFileStream = nullptr; // m_pStream when it is a file: reads skip the virtual calls
    std::unique_ptr<RStorage> m_pDataParent;
    std::vector<RChunk> m_Chunks;
    YChunkId m_Selected = 0;
    std::uint64_t m_Base = 0;          // where the storage starts in its stream
    std::uint64_t m_SubtreeSize = 0;   // embedded storages: the tree's length
    bool m_fInMemory = false;
    bool m_fWritable = false;
    bool m_fWritten = false;
    bool m_fClosed = false;
    bool m_fPreserveFileDate = true;
    bool m_fHaveFileDate = false;
    struct timespec m_FileDate = {};
};
