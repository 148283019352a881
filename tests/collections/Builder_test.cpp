#include "collections/ItemDataRecord.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "framework/storage/RBufferStream.h"
#include "tests/collections/CollectionFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Every manifest of the sample collections, and one with an image last for
// the image damages.
std::string Sample(const std::string& name)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(std::string(DESIGNER_TEST_SOURCE_DIR) + "/../resources/collections/" + name + ".txt");
    return std::string(bytes.begin(), bytes.end());
}

const char* const kImageLast = "collection 0 40\ncategory CTGR 100 1 \"Animals\"\n"
                               "item \"Cat\" id 1 cat 100\nsize 10 10\n"
                               "item \"Photo\" id 2 cat 100\npicture 8 8 #ff0000 rect 2 2 4 4 #0000ff\n";

struct RChunkEntry
{
    std::string path;
    std::vector<std::uint8_t> data;
    friend bool operator==(const RChunkEntry&, const RChunkEntry&) = default;
};


std::vector<RChunkEntry> Chunks(const std::vector<std::uint8_t>& bytes)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RChunkStorage storage(stream, 0);
    std::vector<RChunkEntry> out;
    // Walk by tags the builder uses, nested where they nest.
    const char* const tags[] = {"DATA", "CLHD", "INDX", "CONT"};
    const char* const inner[] = {"INAL", "IPRM", "IKRM", "ITBK", "NAMS", "GKWC", "CTGR", "GTFT", "CTFT"};
    for (const char* tag : tags)
    {
        const char name[5] = {tag[0], tag[1], tag[2], tag[3], 0};
        RChunkCursor cursor(storage);
        if (!cursor.Find(MakeChunkTag(name)))
        {
            continue;
        }
        std::vector<std::uint8_t> data(cursor.GetCurrentChunkSize());
        cursor.Read(static_cast<std::uint32_t>(data.size()), data.data());
        out.push_back({tag, data});
        for (const char* child : inner)
        {
            const char childName[5] = {child[0], child[1], child[2], child[3], 0};
            RChunkCursor nested = cursor;
            if (nested.Find(MakeChunkTag(childName)))
            {
                std::vector<std::uint8_t> childData(nested.GetCurrentChunkSize());
                nested.Read(static_cast<std::uint32_t>(childData.size()), childData.data());
                out.push_back({std::string(tag) + "/" + child, childData});
            }
        }
    }
    return out;
}

// What a reader makes of a collection: a clean result or 0xF009.
YException OpenAndWalk(RChunkStorage& storage)
{
    try
    {
        RGraphicCategorySearchCollection graphics(&storage);
        graphics.Open();
        while (graphics.Next())
        {
            RChunkCursor cursor(storage);
            const RItemDataRecord record = ReadItemDataRecord(cursor, graphics.GetDataPosition());
            if (record.previewLength != 0 || record.itemType == 11)
            {
                CheckImageDataLengths(record, graphics.GetDataPosition(), storage.GetDataParent()->GetSize());
            }
        }
        RSearchGraphicCollectionCategories categories(&storage);
        categories.Open();
        while (categories.Next())
        {
        }
    }
    catch (YException code)
    {
        return code;
    }
    return kNoError;
}
} // namespace

TEST(CollectionBuilderTest, SameManifestGivesTheSameBytes)
{
    for (const char* sample : {"graphics", "backdrops", "lines", "borders", "frames", "edgemasks", "fullmasks", "readymades"})
    {
        SCOPED_TRACE(sample);
        const RManifest manifest = ParseManifest(Sample(sample));
        const std::vector<std::uint8_t> first = BuildCollection(manifest, {});
        EXPECT_EQ(BuildCollection(ParseManifest(Sample(sample)), {}), first);
        EXPECT_LT(first.size(), 4096u);
    }
}

TEST(CollectionBuilderTest, IndexIsInNameOrderUnlessUnsorted)
{
    RTestFolder folder;
    const std::string manifest = GraphicsManifest(5, {"zebra", "Apple", "\xC3\x89" "clair", "mango"}); // UTF-8 in, cp1252 stored;
    RBuildOptions unsorted;
    unsorted.fUnsorted = true;
    for (bool fSorted : {true, false})
    {
        auto storage = BuildAndOpen(folder, fSorted ? "s.col" : "u.col", manifest, fSorted ? RBuildOptions{} : unsorted);
        RGraphicCategorySearchCollection collection(storage.get());
        collection.Open();
        std::vector<std::string> names;
        while (collection.Next())
        {
            names.emplace_back(collection.GetName());
        }
        EXPECT_EQ(names, fSorted ? (std::vector<std::string>{"Apple", "\xC9" "clair", "mango", "zebra"})
                                 : (std::vector<std::string>{"zebra", "Apple", "\xC9" "clair", "mango"}));
    }
}

TEST(CollectionBuilderTest, DamagedFixturesDifferInTheirDamageOnlyAndFailCleanly)
{
    RTestFolder folder;
    const std::string images = folder.File("ref.col.images");
    std::filesystem::create_directory(images);
    const struct
    {
        const char* damage;
        const char* changedChunk; // null: the chunk is missing
        const char* missingChunk;
        std::size_t fieldStart, fieldEnd; // the bytes of the changed chunk that may differ
        bool fReferenced;
        // What opening and walking it answers: damage that the walk does not read is not found.
        YException code = kCollectionIndexUnreadable;
    } cases[] = {
        {"missing-CLHD", nullptr, "CLHD", 0, 0, false},
        {"missing-INDX", nullptr, "INDX", 0, 0, false},
        {"missing-CONT", nullptr, "CONT", 0, 0, false},
        {"missing-NAMS", nullptr, "CONT/NAMS", 0, 0, false},
        {"missing-INAL", nullptr, "INDX/INAL", 0, 0, false},
        {"missing-CTGR", nullptr, "CONT/CTGR", 0, 0, false},
        {"missing-GKWC", nullptr, "CONT/GKWC", 0, 0, false, kNoError},
        {"negative-record-size", "INDX/INAL", nullptr, 4, 8, false},
        {"short-record-size", "INDX/INAL", nullptr, 4, 8, false},
        {"count-past-data", "INDX/INAL", nullptr, 0, 4, false},
        {"keyword-offset-past-block", "INDX/INAL", nullptr, 8, 100000, false, kNoError},
        {"category-count-past-data", "CONT/CTGR", nullptr, 0, 4, false},
        {"name-offset-out-of-range", "INDX/INAL", nullptr, 8, 12, false},
        {"unterminated-name", "CONT/NAMS", nullptr, 0, 1000, false, kNoError},
        {"unterminated-category-name", "CONT/CTGR", nullptr, 0, 1000, false},
        {"embedded-size-past-end", "DATA", nullptr, 0, 100000, false},
        {"referenced-name-parent", "DATA", nullptr, 0, 100000, true, kNoError},
        {"referenced-name-absolute", "DATA", nullptr, 0, 100000, true, kNoError},
    };
    EXPECT_EQ(std::size(cases), GetDamageNames().size());
    const RManifest manifest = ParseManifest(kImageLast);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.damage);
        RBuildOptions clean;
        if (test.fReferenced)
        {
            clean.referencedImageFolder = images;
        }
        RBuildOptions damaged = clean;
        damaged.damage = test.damage;
        const std::vector<RChunkEntry> source = Chunks(BuildCollection(manifest, clean));
        const std::vector<std::uint8_t> bytes = BuildCollection(manifest, damaged);
        const std::vector<RChunkEntry> result = Chunks(bytes);
        if (test.missingChunk)
        {
            std::vector<RChunkEntry> expected;
            for (const RChunkEntry& entry : source)
            {
                if (entry.path.rfind(test.missingChunk, 0) != 0)
                {
                    expected.push_back(entry);
                }
            }
            EXPECT_EQ(result, expected);
        }
        else
        {
            ASSERT_EQ(result.size(), source.size());
            for (std::size_t i = 0; i < source.size(); ++i)
            {
                if (source[i].path != test.changedChunk)
                {
                    EXPECT_EQ(result[i], source[i]) << source[i].path;
                    continue;
                }
                EXPECT_NE(result[i].data, source[i].data);
                const std::size_t common = std::min(result[i].data.size(), source[i].data.size());
                for (std::size_t b = 0; b < common; ++b)
                {
                    if (b < test.fieldStart || b >= test.fieldEnd)
                    {
                        EXPECT_EQ(result[i].data[b], source[i].data[b]) << b;
                    }
                }
            }
        }
        const std::string path = folder.File(std::string(test.damage) + ".col");
        WriteBytes(path, bytes);
        RChunkStorage storage(RMBCString(path), 0);
        const YException code = OpenAndWalk(storage);
        EXPECT_EQ(code, test.code) << std::hex << code;
    }
}
