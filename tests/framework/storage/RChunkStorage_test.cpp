/*
 * Pins the chunk file format and the behaviour of RChunkStorage when it writes, loads, searches
 * and edits a tree. Fixtures come either from the storage itself or from the raw byte builders,
 * which can also produce headers that contradict their contents. The usual path is to write into a
 * stream or file, close, open the result again, and walk it with Start, whose searcher moves the
 * storage's own selection. Since reads and seeks act on the selected chunk, the order of Start,
 * SelectParentChunk and SelectRootChunk matters throughout. Errors are compared as YException
 * codes, and the file tests also look at what is left on disk.
 */
#include "framework/storage/RChunkStorage.h"

#include "framework/storage/RBuffer.h"
#include "framework/storage/RBufferStream.h"
#include "tests/framework/storage/TempFolder.h"
#include "tests/support/FailingDisk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
constexpr YChunkTag kTMBN = MakeChunkTag("TMBN");
constexpr YChunkTag kIKD5 = MakeChunkTag("IKD5");
constexpr YChunkTag kPANL = MakeChunkTag("PANL");
constexpr YChunkTag kPREX = MakeChunkTag("PREX");
constexpr YChunkTag kBCFG = MakeChunkTag("BCFG");
constexpr YChunkTag kCONT = MakeChunkTag("CONT");

using YBytes = std::vector<std::uint8_t>;

// Raw byte builders for fixtures that the writer would never produce.
void PutU16(YBytes& out, std::uint16_t value)
{
    // The low byte goes first, so 0x0102 becomes 02 01 whatever the byte order of the machine.
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(YBytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Builds the 16 bytes in front of the tree: magic, layout, a zero u16, the tree's length and a
// zero u32. The length does not count the header itself, and magic must supply at least four
// characters.
YBytes StreamHeader(std::uint32_t treeLength, std::uint16_t layout = 1, const char* magic = "RCHK")
{
    YBytes out(magic, magic + 4);
    PutU16(out, layout);
    PutU16(out, 0);
    PutU32(out, treeLength);
    PutU32(out, 0);
    return out;
}

// Builds a 16-byte chunk header (tag, two versions of zero, data length, children length) followed
// by the data and then the children. A length left at 0xFFFFFFFF is replaced by the real size;
// another value is written as given, so a header can claim 9 bytes where 3 follow.
YBytes Chunk(YChunkTag tag, const YBytes& data, const YBytes& children = {}, std::uint32_t dataLength = 0xFFFFFFFF,
             std::uint32_t childrenLength = 0xFFFFFFFF)
{
    YBytes out;
    PutU32(out, tag);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, dataLength == 0xFFFFFFFF ? static_cast<std::uint32_t>(data.size()) : dataLength);
    PutU32(out, childrenLength == 0xFFFFFFFF ? static_cast<std::uint32_t>(children.size()) : childrenLength);
    out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), children.begin(), children.end());
    return out;
}

YBytes File(const YBytes& tree)
{
    YBytes out = StreamHeader(static_cast<std::uint32_t>(tree.size()));
    out.insert(out.end(), tree.begin(), tree.end());
    return out;
}

YBytes Join(std::initializer_list<YBytes> parts)
{
    YBytes out;
    for (const YBytes& part : parts)
    {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

std::uint32_t ReadU32(RArchive& archive)
{
    std::uint32_t value = 0;
    archive >> value;
    return value;
}

YBytes BytesOf(const RBufferStream& stream)
{
    // The two pointers form an iterator range, so the whole buffer is copied whatever the stream's
    // current position is.
    return {stream.GetBuffer(), stream.GetBuffer() + stream.GetBufferSize()};
}

RBufferStream StreamOf(const YBytes& bytes)
{
    return RBufferStream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// The shape of a project file: data of the project chunk written before,
// between and after its child chunks.
void WriteInterleaved(RChunkStorage& storage)
{
    storage.AddChunk(kIKD5);
    storage << std::uint32_t(0xA1);
    storage.AddChunk(kPANL);
    storage << std::uint32_t(1);
    storage.SelectParentChunk();
    storage << std::uint32_t(0xA2);
    storage.AddChunk(kPANL);
    storage << std::uint32_t(2);
    storage.AddChunk(kBCFG);
    storage << std::uint32_t(0xBC);
    storage.SelectParentChunk();
    storage << std::uint32_t(22); // the panel's data continues after its child
    storage.SelectParentChunk();
    storage << std::uint32_t(0xA3);
    storage.AddChunk(kPREX);
    storage << std::uint32_t(0x9E);
    storage.SelectParentChunk();
    storage.SelectParentChunk();
}

void ExpectInterleaved(RChunkStorage& storage)
{
    storage.SelectRootChunk();
    RChunkStorage::RChunkSearcher project = storage.Start(kIKD5, 0);
    ASSERT_FALSE(project.End());
    // The values 0xA1, 0xA2 and 0xA3 were written around the child chunks, yet they count as one
    // run of 3 * 4 = 12 bytes.
    EXPECT_EQ(storage.GetCurrentChunkSize(), 12u);
    EXPECT_EQ(ReadU32(storage), 0xA1u);
    EXPECT_EQ(ReadU32(storage), 0xA2u);
    EXPECT_EQ(ReadU32(storage), 0xA3u);

    RChunkStorage::RChunkSearcher panels = storage.Start(kPANL, 0);
    ASSERT_FALSE(panels.End());
    EXPECT_EQ(storage.GetCurrentChunkSize(), 4u);
    EXPECT_EQ(ReadU32(storage), 1u);
    // The searcher still stands on the first panel, so this step selects the second one and the
    // next reads take their data from there.
    ++panels;
    ASSERT_FALSE(panels.End());
    EXPECT_EQ(ReadU32(storage), 2u);
    EXPECT_EQ(ReadU32(storage), 22u);
    // Searches below the second panel, which is the selected chunk now; from the project this
    // child would not be a direct one.
    RChunkStorage::RChunkSearcher banner = storage.Start(kBCFG, 1);
    ASSERT_FALSE(banner.End());
    EXPECT_EQ(ReadU32(storage), 0xBCu);
    // One step goes from BCFG to its panel and the next to the project, the parent of PREX.
    storage.SelectParentChunk();
    storage.SelectParentChunk();
    RChunkStorage::RChunkSearcher prefs = storage.Start(kPREX, 0);
    ASSERT_FALSE(prefs.End());
    EXPECT_EQ(ReadU32(storage), 0x9Eu);
}

TEST(RChunkStorageTest, InterleavedDataAndChildrenReadBackAsWritten)
{
    RBufferStream stream;
    RChunkStorage writer(stream, 1);
    WriteInterleaved(writer);
    ExpectInterleaved(writer); // from memory, before the layout
    writer.Close();

    stream.SeekAbsolute(0);
    RChunkStorage reader(stream, 0);
    ExpectInterleaved(reader);
}

// The layout, byte for byte, of a thumbnail chunk and a project chunk with
// one empty panel.
const YBytes kGoldenFile = {
    'R', 'C', 'H', 'K', 0x01, 0x00, 0x00, 0x00, 0x33, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // header
    0x4E, 0x42, 0x4D, 0x54, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // TMBN 1 2
    0xAA, 0xBB,                                                                                     // its data
    0x35, 0x44, 0x4B, 0x49, 0x03, 0x00, 0x0C, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, // IKD5 3 12
    0x01,                                                                                           // its data
    0x4C, 0x4E, 0x41, 0x50, 0x06, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // PANL 6 6
};

// Writes the same tree through the storage and compares it with the fixed bytes. The tree length
// 0x33 is 51: 16 + 2 for TMBN, 16 + 1 for IKD5 and 16 for the empty PANL, which in turn is the
// children length 0x10 of IKD5.
TEST(RChunkStorageTest, GoldenFilePinsTheLayout)
{
    TempFolder folder;
    const std::string path = folder.File("golden.ikd");
    {
        RChunkStorage storage(RMBCString(path), 1);
        storage.AddChunk(kTMBN);
        storage.SetCurrentChunkMinDataVersion(1);
        storage.SetCurrentChunkCurrentDataVersion(2);
        storage << std::uint8_t(0xAA) << std::uint8_t(0xBB);
        storage.SelectParentChunk();
        storage.AddChunk(kIKD5);
        storage.SetCurrentChunkMinDataVersion(3);
        storage.SetCurrentChunkCurrentDataVersion(12);
        storage.AddChunk(kPANL);
        storage.SetCurrentChunkMinDataVersion(6);
        storage.SetCurrentChunkCurrentDataVersion(6);
        storage.SelectParentChunk();
        // In the file this byte stands right behind the IKD5 header, ahead of the PANL header,
        // although it is written last.
        storage << std::uint8_t(0x01); // after the child: still the project's data
        storage.Close();
    }
    EXPECT_EQ(ReadFileBytes(path), kGoldenFile);

    RChunkStorage storage(RMBCString(path), 0);
    ASSERT_FALSE(storage.Start(kIKD5, 0).End());
    EXPECT_EQ(storage.GetCurrentChunkMinDataVersion(), 3);
    EXPECT_EQ(storage.GetCurrentChunkCurrentDataVersion(), 12);
    ASSERT_FALSE(storage.Start(kPANL, 0).End());
    EXPECT_EQ(storage.GetCurrentChunkCurrentDataVersion(), 6);
    EXPECT_EQ(storage.GetCurrentChunkSize(), 0u);
}

TEST(RChunkStorageTest, SearcherWalksOneTagsSiblingsThenSelectsNoneUntilEnd)
{
    const YBytes file = File(Join({
        Chunk(kPANL, {1}),
        Chunk(kPREX, {7}),
        Chunk(kPANL, {2}),
        Chunk(kPANL, {3}, Chunk(kPANL, {9})), // a nested panel is not a sibling
    }));
    RBufferStream stream = StreamOf(file);
    RChunkStorage storage(stream, 0);
    const YChunkId root = storage.GetSelectedChunk();

    RChunkStorage::RChunkSearcher panels = storage.Start(kPANL, 0);
    std::vector<int> seen;
    // End does more than test: once the matches are used up it selects the chunk again from which
    // the search began, so the root is selected after the loop.
    for (; !panels.End(); ++panels)
    {
        std::uint8_t value = 0;
        storage >> value;
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(storage.GetSelectedChunk(), root);

    // Past the last match nothing is selected: every access fails until End.
    panels = storage.Start(kPANL, 0);
    // Start selected the first panel, so three steps lead over the second and third to the state
    // behind the last match.
    ++panels;
    ++panels;
    ++panels;
    EXPECT_EQ(storage.GetSelectedChunk(), RChunkStorage::kNoChunk);
    std::uint8_t value;
    EXPECT_EQ(CodeOf([&] { storage >> value; }), kRequiredDataMissing);
    EXPECT_EQ(CodeOf([&] { storage.GetPosition(); }), kRequiredDataMissing);
    // Even a new search fails, as there is no selected chunk whose children it could look through.
    EXPECT_EQ(CodeOf([&] { storage.Start(kPREX, 0); }), kRequiredDataMissing);
    ++panels; // stays past the end
    EXPECT_EQ(CodeOf([&] { storage.GetCurrentChunkSize(); }), kRequiredDataMissing);
    // Reports the end and gives the root back, which makes the following Start work again.
    EXPECT_TRUE(panels.End());
    EXPECT_EQ(storage.GetSelectedChunk(), root);
    ASSERT_FALSE(storage.Start(kPREX, 0).End());
    storage >> value;
    EXPECT_EQ(value, 7);
}

TEST(RChunkStorageTest, SearchThatFindsNothingKeepsTheChunkAndPosition)
{
    const YBytes file = File(Chunk(kPANL, {1, 2, 3, 4, 5, 6, 7, 8}, Chunk(kBCFG, {0x42})));
    RBufferStream stream = StreamOf(file);
    RChunkStorage storage(stream, 0);
    ASSERT_FALSE(storage.Start(kPANL, 0).End());
    storage.SeekAbsolute(2);
    const YChunkId panel = storage.GetSelectedChunk();

    // Contrast with a searcher that runs past its last match: a search without a single match
    // leaves the selection and even the position 2 untouched.
    RChunkStorage::RChunkSearcher missing = storage.Start(kPREX, 1);
    EXPECT_TRUE(missing.End());
    EXPECT_EQ(storage.GetSelectedChunk(), panel);
    EXPECT_EQ(storage.GetPosition(), 2u);

    // The banner read: remember, read the child, restore.
    const std::uint32_t position = storage.GetPosition();
    const YChunkId chunk = storage.GetSelectedChunk();
    ASSERT_FALSE(storage.Start(kBCFG, 1).End());
    std::uint8_t value = 0;
    storage >> value;
    EXPECT_EQ(value, 0x42);
    storage.SetSelectedChunk(chunk);
    // The seek must follow SetSelectedChunk because it acts on the selected chunk. Position 2 of
    // the data 1, 2, 3... is the byte 3.
    storage.SeekAbsolute(position);
    storage >> value;
    EXPECT_EQ(value, 3);
    // The tree holds just the root, the panel and its child, so 99 names no chunk.
    EXPECT_EQ(CodeOf([&] { storage.SetSelectedChunk(99); }), kRequiredDataMissing);
}

TEST(RChunkStorageTest, UncheckedStartFailsAtItsFirstRead)
{
    RBufferStream stream = StreamOf(kGoldenFile);
    RChunkStorage storage(stream, 0);
    storage.Start(MakeChunkTag("REDY"), 0); // absent: the root stays selected
    std::uint32_t value;
    // The root is a selected chunk without data, so the read overruns it and gives
    // kDataFormatInvalid, not the kRequiredDataMissing that a searcher past its end causes.
    EXPECT_EQ(CodeOf([&] { storage >> value; }), kDataFormatInvalid);
}

TEST(RChunkStorageTest, DataParentPositionsAreFileOffsets)
{
    TempFolder folder;
    const std::string path = folder.File("offsets");
    WriteFileBytes(path, kGoldenFile);
    RChunkStorage storage(RMBCString(path), 0);
    RStorage* parent = storage.GetDataParent();
    ASSERT_NE(parent, nullptr);
    // The thumbnail's data lies after the stream header and its own header.
    parent->SeekAbsolute(RChunkStorage::GetHeaderSizeInStream() + 16);
    std::uint8_t bytes[2];
    parent->Read(2, bytes);
    EXPECT_EQ(bytes[0], 0xAA);
    EXPECT_EQ(bytes[1], 0xBB);
    // The size is that of the whole file, stream header included, not that of the tree.
    EXPECT_EQ(parent->GetSize(), kGoldenFile.size());
}

// A collection record as the ready-made collections hold it: a 24-byte item
// header whose u32 at offset 16 is the size of the project that follows.
struct YCollection
{
    YBytes file;
    YBytes thumbnail;
    std::uint32_t recordPosition; // file offset of the record
};

// Nests one complete chunk file in the data of another: the project is built first, since the
// record in front of it has to state its size.
YCollection BuildCollection()
{
    YCollection collection;
    collection.thumbnail = {0x89, 'P', 'N', 'G', 1, 2, 3};
    RBufferStream project;
    {
        RChunkStorage storage(project, 1);
        storage.AddChunk(kTMBN);
        storage << RBuffer(collection.thumbnail.data(), static_cast<std::uint32_t>(collection.thumbnail.size()));
        storage.SelectParentChunk();
        storage.AddChunk(kIKD5);
        storage << std::uint32_t(5);
        storage.Close();
    }
    YBytes record(24, 0);
    // The project takes 63 bytes: 16 for the stream header, 16 + 4 + 7 for TMBN with its counted
    // buffer and 16 + 4 for IKD5. That fits in the low byte, so the other three bytes of the u32
    // stay zero; a project above 255 bytes would need them too.
    record[16] = static_cast<std::uint8_t>(project.GetBufferSize());
    const YBytes embedded = BytesOf(project);
    record.insert(record.end(), embedded.begin(), embedded.end());

    RBufferStream stream;
    RChunkStorage storage(stream, 1);
    storage.AddChunk(MakeChunkTag("CLHD"));
    storage << std::uint32_t(77);
    storage.SelectParentChunk();
    storage.AddChunk(kCONT);
    storage.Write(static_cast<std::uint32_t>(record.size()), record.data());
    storage.Close();
    collection.file = BytesOf(stream);
    // Stream header, CLHD (16 + 4), CONT's own header.
    collection.recordPosition = 16 + 20 + 16;
    return collection;
}

TEST(RChunkStorageTest, SubStorageFindsTheEmbeddedThumbnail)
{
    const YCollection collection = BuildCollection();
    TempFolder folder;
    const std::string path = folder.File("readymades.col");
    WriteFileBytes(path, collection.file);
    RChunkStorage storage(RMBCString(path), 0);
    RStorage* stream = storage.GetDataParent();

    stream->SeekAbsolute(collection.recordPosition);
    std::uint8_t header[24];
    stream->Read(24, header);
    const std::uint32_t size = header[16];
    // The record starts at 52, so the embedded tree starts at 52 + 24 + 16 = 92, behind the item
    // header and the project's own stream header.
    const std::uint32_t treeStart = collection.recordPosition + 24 + RChunkStorage::GetHeaderSizeInStream();
    // The length covers the tree alone: 63 - 16 = 47 bytes. The chunks can be searched only after
    // CreateSubtreeFromStorage has read them from this range.
    RChunkStorage embedded(stream, treeStart, size - RChunkStorage::GetHeaderSizeInStream());
    embedded.CreateSubtreeFromStorage(0);

    ASSERT_FALSE(embedded.Start(kTMBN, 0).End());
    RBuffer thumbnail;
    embedded >> thumbnail;
    EXPECT_EQ(YBytes(thumbnail.GetBuffer(), thumbnail.GetBuffer() + thumbnail.GetBufferSize()),
              collection.thumbnail);
    embedded.SelectRootChunk();
    ASSERT_FALSE(embedded.Start(kIKD5, 0).End());
    EXPECT_EQ(ReadU32(embedded), 5u);
    std::uint8_t byte;
    // The sub-storage can be read but refuses to write.
    EXPECT_EQ(CodeOf([&] { embedded.Write(1, &byte); }), kCannotOpenOrWrite);

    // The sub-storage's data parent counts in file offsets too: the thumbnail's
    // bytes lie there, after the buffer's count.
    const std::uint32_t thumbnailData = treeStart + 16 + 4;
    RStorage* parent = embedded.GetDataParent();
    parent->SeekAbsolute(thumbnailData);
    YBytes raw(collection.thumbnail.size());
    parent->Read(static_cast<std::uint32_t>(raw.size()), raw.data());
    EXPECT_EQ(raw, collection.thumbnail);
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), collection.file.begin() + thumbnailData));
}

TEST(RChunkStorageTest, DamagedInputsFailWithTheirCode)
{
    const YBytes goodChunk = Chunk(kPANL, {1, 2, 3, 4});
    YBytes tooDeep = Chunk(kPANL, {});
    // One chunk plus 32 wrappings make 33 levels, one more than the loader accepts; the loop for
    // deepest stops at 32.
    for (int depth = 1; depth < 33; ++depth)
    {
        tooDeep = Chunk(kPANL, {}, tooDeep);
    }
    YBytes deepest = Chunk(kPANL, {});
    for (int depth = 1; depth < 32; ++depth)
    {
        deepest = Chunk(kPANL, {}, deepest);
    }
    // The string count reads as 0xFFFFFFF0 with a single byte behind it. The chunk's own lengths
    // are right, so loading succeeds and the failure comes with the read of the string.
    YBytes hugeStringCount = File(Chunk(kPANL, {0xF0, 0xFF, 0xFF, 0xFF, 'a'}));

    struct Case
    {
        const char* damage;
        YBytes file;
        YException code;
    };
    // The lengths 0xFFFFFFF0 and 0x20 add up to 0x10 in 32 bits, so a check of their plain sum
    // would accept them. Leftover bytes are an error inside a chunk's children but are ignored
    // behind the tree, whose end the stream header gives. Magic and layout have codes of their
    // own, apart from that for damaged data.
    const Case cases[] = {
        {"empty file", {}, kDataFormatInvalid},
        {"truncated header", YBytes(kGoldenFile.begin(), kGoldenFile.begin() + 10), kDataFormatInvalid},
        {"tree length past the end", Join({StreamHeader(200), goodChunk}), kDataFormatInvalid},
        {"truncated chunk header", Join({StreamHeader(10), YBytes(goodChunk.begin(), goodChunk.begin() + 10)}),
         kDataFormatInvalid},
        {"data length too large", File(Chunk(kPANL, {1, 2}, {}, 0x7FFFFFFF)), kDataFormatInvalid},
        {"data length past the parent", File(Chunk(kIKD5, {}, Chunk(kPANL, {1, 2, 3}, {}, 9))),
         kDataFormatInvalid},
        {"children length past the parent", File(Chunk(kIKD5, {}, goodChunk, 0, 400)), kDataFormatInvalid},
        {"lengths wrapping round", File(Chunk(kPANL, {1}, {}, 0xFFFFFFF0, 0x20)), kDataFormatInvalid},
        {"leftover bytes in the children", File(Chunk(kIKD5, {}, Join({goodChunk, {0, 0, 0}}))),
         kDataFormatInvalid},
        {"too deep", File(tooDeep), kDataFormatInvalid},
        {"deepest allowed", File(deepest), kNoError},
        {"unknown format", Join({StreamHeader(20, 1, "RIFF"), goodChunk}), kUnknownFormat},
        {"another layout", Join({StreamHeader(20, 2), goodChunk}), kUnsupportedVariant},
        {"bytes after the tree", Join({File(goodChunk), {1, 2, 3}}), kNoError},
    };
    for (const Case& c : cases)
    {
        RBufferStream stream = StreamOf(c.file);
        // The tree is checked while the storage is being constructed, so the constructor itself
        // has to run inside CodeOf.
        EXPECT_EQ(CodeOf([&] { RChunkStorage storage(stream, 0); }), c.code) << c.damage;
    }

    // Damage inside a chunk's data is found by the archive forms.
    RBufferStream stream = StreamOf(hugeStringCount);
    RChunkStorage storage(stream, 0);
    ASSERT_FALSE(storage.Start(kPANL, 0).End());
    RMBCString text;
    EXPECT_EQ(CodeOf([&] { storage >> text; }), kDataFormatInvalid) << "huge string count";
}

TEST(RChunkStorageTest, SubStorageRangeMustLieInsideItsParent)
{
    const YCollection collection = BuildCollection();
    RBufferStream stream = StreamOf(collection.file);
    RChunkStorage storage(stream, 0);
    const auto size = static_cast<std::uint32_t>(collection.file.size());
    struct Case
    {
        const char* damage;
        std::uint32_t start;
        std::uint32_t length;
    };
    // The outer file has 139 bytes. The first range starts inside it at 92 but runs beyond its
    // end, the second starts at 140 and fails despite its zero length, and the third wraps to
    // 0x10.
    const Case cases[] = {
        {"range past the end", collection.recordPosition + 40, size},
        {"start past the end", size + 1, 0},
        {"range wrapping round", 0xFFFFFFF0, 0x20},
    };
    for (const Case& c : cases)
    {
        // Constructing with a bad range must not fail, as it stands outside CodeOf; the range is
        // refused when the subtree is created.
        RChunkStorage embedded(storage.GetDataParent(), c.start, c.length);
        EXPECT_EQ(CodeOf([&] { embedded.CreateSubtreeFromStorage(0); }), kDataFormatInvalid) << c.damage;
    }
}

TEST(RChunkStorageTest, OpenedStorageWritesInPlaceOnly)
{
    YBytes file = kGoldenFile;
    RBufferStream stream = StreamOf(file);
    {
        RChunkStorage storage(stream, 2);
        ASSERT_FALSE(storage.Start(kTMBN, 0).End());
        // The chunk has two data bytes, so the write at 1 replaces the last one and the next
        // write, at 2, would have to extend the data.
        storage.SeekAbsolute(1);
        storage << std::uint8_t(0xCC);
        std::uint8_t byte = 0;
        EXPECT_EQ(CodeOf([&] { storage << byte; }), kCannotOpenOrWrite); // past the data
        storage.SetCurrentChunkCurrentDataVersion(9);
        EXPECT_EQ(CodeOf([&] { storage.AddChunk(kPANL); }), kCannotOpenOrWrite);
        storage.SelectRootChunk();
        EXPECT_EQ(CodeOf([&] { storage << byte; }), kCannotOpenOrWrite); // the root holds no data
        storage.Close();
    }
    YBytes expected = kGoldenFile;
    // Offset 33 is 16 + 16 + 1, the second data byte. Offset 22 is 16 + 6, the low byte of the
    // current version, behind the tag and the minimum version. The comparison of the whole stream
    // also shows that the refused calls changed nothing.
    expected[33] = 0xCC;
    expected[22] = 9;
    EXPECT_EQ(BytesOf(stream), expected);

    stream.SeekAbsolute(0);
    RChunkStorage readOnly(stream, 0);
    ASSERT_FALSE(readOnly.Start(kTMBN, 0).End());
    std::uint8_t byte = 0;
    EXPECT_EQ(CodeOf([&] { readOnly << byte; }), kCannotOpenOrWrite);
    EXPECT_EQ(CodeOf([&] { readOnly.SetCurrentChunkMinDataVersion(1); }), kCannotOpenOrWrite);
}

TEST(RChunkStorageTest, NestingIsLimitedWhenWriting)
{
    RBufferStream stream;
    RChunkStorage storage(stream, 1);
    for (std::uint32_t depth = 1; depth <= RChunkStorage::kMaxDepth; ++depth)
    {
        storage.AddChunk(kPANL);
    }
    // The refused chunk leaves the deepest one selected, so the byte written next belongs to that
    // one.
    EXPECT_EQ(CodeOf([&] { storage.AddChunk(kPANL); }), kCannotOpenOrWrite);
    storage << std::uint8_t(0x5A);
    storage.Close();

    stream.SeekAbsolute(0);
    RChunkStorage reader(stream, 0);
    for (std::uint32_t depth = 1; depth <= RChunkStorage::kMaxDepth; ++depth)
    {
        // Each Start searches the children of the panel selected by the one before, so the loop
        // goes down one level per round.
        ASSERT_FALSE(reader.Start(kPANL, 0).End()) << depth;
    }
    std::uint8_t value = 0;
    reader >> value;
    EXPECT_EQ(value, 0x5A);
}

TEST(RChunkStorageTest, PreserveFileDateKeepsTheModificationTime)
{
    for (const bool fPreserve : {true, false})
    {
        TempFolder folder;
        const std::string path = folder.File("collection");
        WriteFileBytes(path, kGoldenFile);
        // The two entries are the access time and the modification time, in seconds and
        // nanoseconds. A time far in the past cannot be confused with that of the write below.
        const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
        {
            RChunkStorage storage(RMBCString(path), 2);
            // The preserving round makes no call, which shows that keeping the date is the
            // default.
            if (!fPreserve)
            {
                storage.PreserveFileDate(0);
            }
            ASSERT_FALSE(storage.Start(kTMBN, 0).End());
            storage << std::uint8_t(0x11);
            storage.Close();
        }
        struct stat status;
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        // The comparison yields true when the old time survived, which must agree with fPreserve
        // in both rounds.
        EXPECT_EQ(status.st_mtim.tv_sec == 1000000000, fPreserve);
        EXPECT_EQ(ReadFileBytes(path)[32], 0x11);
    }
}

// What a save does: a new storage on the file's path. Only a Close that got
// every byte onto the disk replaces the old file.
TEST(RChunkStorageTest, ANewFileReplacesTheOldOneOnlyByACloseThatSucceeds)
{
    TempFolder folder;
    const std::string path = folder.File("project");
    WriteFileBytes(path, kGoldenFile);
    auto startWriting = [&](RChunkStorage& storage)
    {
        storage.AddChunk(kIKD5);
        // The temporary vector lives until the end of the full expression, so its pointer stays
        // valid for the whole of Write.
        storage.Write(8000, YBytes(8000, 0x77).data());
    };
    {
        // Goes out of scope without Close, which must leave the old file as it was.
        RChunkStorage dropped(RMBCString(path), 1);
        startWriting(dropped);
    }
    EXPECT_EQ(ReadFileBytes(path), kGoldenFile);
    {
        RChunkStorage failing(RMBCString(path), 1);
        startWriting(failing);
        // The complete file needs 16 + 16 + 8000 = 8032 bytes, so a limit of 4000 makes Close fail
        // partway.
        const CFileSizeLimit limited(4000);
        EXPECT_EQ(CodeOf([&] { failing.Close(); }), kCannotOpenOrWrite);
    }
    EXPECT_EQ(ReadFileBytes(path), kGoldenFile);
    // The old file is the sole entry, so neither the dropped nor the failed attempt has left a
    // partial file beside it.
    EXPECT_EQ(FolderEntries(folder.File("")), std::vector<std::string>{"project"});

    RChunkStorage written(RMBCString(path), 1);
    startWriting(written);
    written.Close();
    EXPECT_EQ(ReadFileBytes(path).size(), 16u + 16u + 8000u);
}
} // namespace
