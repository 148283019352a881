/*
 * Turns small text manifests into collections and checks the built bytes from two sides. The
 * manifest text goes through ParseManifest and BuildCollection; the result is then either opened
 * with the search classes, as a reader would, or cut into chunks that can be compared one by one.
 * The damage test uses both ways: it builds the same manifest with and without a damage, compares
 * the chunk lists, then writes the damaged bytes to a file and walks it for the error code. Tests
 * that need files keep them in a folder of their own, which has to be filled before the build that
 * reads it.
 */
#include "collections/CollectionTags.h"
#include "collections/ItemDataRecord.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "collections/RReadymadeSearchCollection.h"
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

// Equality takes in both the path and the bytes, so comparing two lists of entries finds a chunk
// that is gone as well as one that has changed.
struct RChunkEntry
{
    // A top chunk has its tag alone, such as INDX; a nested one has the parent's tag in front,
    // such as INDX/INAL. The damage table names chunks in the same form.
    std::string path;
    std::vector<std::uint8_t> data;
    friend bool operator==(const RChunkEntry&, const RChunkEntry&) = default;
};


// The entries follow the order of the tag lists below, not the order in the bytes, so two builds
// can be compared index by index. A chunk with a tag outside these lists is not compared at all.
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
            // A chunk that is not there is left out without an error, and its children are not
            // looked for. The missing-chunk damages rely on this, since they show as a shorter
            // list.
            continue;
        }
        // The size is that of the chunk the cursor stands on, so Find has to succeed before it is
        // asked.
        std::vector<std::uint8_t> data(cursor.GetCurrentChunkSize());
        cursor.Read(static_cast<std::uint32_t>(data.size()), data.data());
        out.push_back({tag, data});
        for (const char* child : inner)
        {
            const char childName[5] = {child[0], child[1], child[2], child[3], 0};
            // Each child is sought from a copy, so finding or reading one does not move the place
            // where the search for the next begins.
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
        // The graphics are walked first and the categories after them. The first YException ends
        // the walk, so a damaged index hides whatever is wrong in the categories.
        RGraphicCategorySearchCollection graphics(&storage);
        graphics.Open();
        while (graphics.Next())
        {
            RChunkCursor cursor(storage);
            const RItemDataRecord record = ReadItemDataRecord(cursor, graphics.GetDataPosition());
            // Only records with a preview or of item type 11 have their image lengths checked,
            // against the full size of the stream that holds the storage. This is the step that
            // reaches into the item data and not just the index.
            if (record.previewLength != 0 || record.itemType == 11)
            {
                CheckImageDataLengths(record, graphics.GetDataPosition(), storage.GetDataParent()->GetSize());
            }
        }
        RSearchGraphicCollectionCategories categories(&storage);
        categories.Open();
        // The body is empty because only the reading done by Next matters: a record it cannot read
        // ends the loop with an exception.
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
    // The ready-mades' manifest names project files that the build makes.
    for (const char* sample : {"graphics", "backdrops", "lines", "borders", "frames", "edgemasks", "fullmasks"})
    {
        SCOPED_TRACE(sample);
        const RManifest manifest = ParseManifest(Sample(sample));
        // The manifest is parsed anew for the second build, so neither the parser nor the builder
        // may let anything that varies between runs into the bytes.
        const std::vector<std::uint8_t> first = BuildCollection(manifest, {});
        EXPECT_EQ(BuildCollection(ParseManifest(Sample(sample)), {}), first);
        EXPECT_LT(first.size(), 4096u);
    }
}

TEST(CollectionBuilderTest, AReadyMadeHoldsItsProjectFileAndIsKnownByItsType)
{
    RTestFolder folder;
    RBufferStream project;
    {
        RChunkStorage storage(project, 1);
        storage.AddChunk(MakeChunkTag("IKD5"));
        storage << static_cast<std::uint32_t>(5);
        storage.Close();
    }
    const std::vector<std::uint8_t> file(project.GetBuffer(), project.GetBuffer() + project.GetBufferSize());
    WriteBytes(folder.File("card.prj"), file);
    // The ids are 1 * 65536 + 1 and 2 * 65536 + 1, well apart from the project types 11 and 0, so
    // the checks below can tell which of the two the index holds.
    const std::string manifest = "collection 3 33\n"
                                 "item Card id 65537 projtype 11 theme 7\nproject card.prj\nheadline \"Hi\"\n"
                                 "item Sign id 131073 projtype 0\n"
                                 "kit 1 65537 Card\nkit 1 131073 Sign\n";
    EXPECT_EQ(ParseManifest(manifest).items[0].headline, "Hi");
    RBuildOptions options;
    options.projectFolder = folder.Path();
    auto storage = BuildAndOpen(folder, "r.col", manifest, options);
    RArray<RChunkStorage*> collections;
    collections.Append(storage.get());

    RCollectionSearcher<RReadymadeSearchCollection> readyMades(collections);
    RReadymadeSearchCriteria criteria;
    criteria.m_ProjectType = 11;
    readyMades.SetCriteria(criteria);
    const RArray<SearchResult>& found = readyMades.Search(0);
    ASSERT_EQ(found.Count(), 1);
    const std::vector<std::uint8_t> bytes = ReadBytes(folder.File("r.col"));
    const std::uint32_t position = found[0].dataPosition;
    // Stops the test before the reads below could run past the end of the file's bytes.
    ASSERT_LE(position + 24 + file.size(), bytes.size());
    EXPECT_EQ(LoadLittleU16(bytes.data() + position + 8), 11u) << "the own id is the type";
    // The length field leaves out the storage header, yet the copy that starts at offset 24 is the
    // whole project file with its header. A reader has to add the header size to get the full
    // length.
    EXPECT_EQ(LoadLittleU32(bytes.data() + position + 16), file.size() - RChunkStorage::GetHeaderSizeInStream());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + position + 24, bytes.begin() + position + 24 + file.size()),
              file);

    RCollectionSearcher<RReadymadeKitSearchCollection> kits(collections);
    RReadymadeKitSearchCriteria kit;
    kit.m_KitId = 1;
    kits.SetCriteria(kit);
    const RArray<SearchResult>& members = kits.Search(0);
    ASSERT_EQ(members.Count(), 2);
    // Kit members also come back with their project types, 11 and 0, in place of the manifest's
    // 65537 and 131073, and in the order of the kit lines.
    EXPECT_EQ(members[0].id, 11u);
    EXPECT_EQ(members[1].id, 0u);

    options.projectFolder = folder.File("nowhere");
    // The same manifest text was parsed without error above, so the exception comes from the
    // build, which cannot find card.prj in that folder.
    EXPECT_THROW(BuildCollection(ParseManifest(manifest), options), std::runtime_error);
}

TEST(CollectionBuilderTest, AReadyMadesThumbnailSizeIsReadAndBounded)
{
    // No b.prj exists here: parsing does not open the project, it only takes down the statements.
    const RManifest manifest =
        ParseManifest("collection 3 33\nitem Banner id 65537 projtype 21\nproject b.prj\nthumbnail 400 100\n");
    EXPECT_EQ(manifest.items[0].thumbnailWidth, 400);
    EXPECT_EQ(manifest.items[0].thumbnailHeight, 100);
    EXPECT_EQ(ParseManifest("collection 3 33\nitem Card id 1 projtype 11\n").items[0].thumbnailWidth, 0)
        << "without the statement the project keeps its own thumbnail";
    // In turn a width of zero, a height one above 512, a missing height and a width that is no
    // number.
    for (const char* bad : {"thumbnail 0 100", "thumbnail 400 513", "thumbnail 400", "thumbnail wide 100"})
    {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseManifest(std::string("collection 3 33\nitem Banner id 1 projtype 21\n") + bad + "\n"),
                     std::runtime_error);
    }
    EXPECT_THROW(ParseManifest("collection 3 33\nthumbnail 400 100\n"), std::runtime_error) << "no item yet";
}

TEST(CollectionBuilderTest, IndexIsInNameOrderUnlessUnsorted)
{
    RTestFolder folder;
    // The literal is split after the escape because the c of "clair" is a hex digit and would
    // otherwise be read as part of it.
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
        // The accented name sorts as an E, between Apple and mango. By its stored byte, 0xC9, it
        // would come after zebra, whose z is 0x7A. The unsorted build keeps the manifest's order.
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
        // Matched as the start of a path, so CONT also takes away CONT/NAMS, CONT/CTGR and the
        // other children.
        const char* missingChunk;
        // The end is exclusive: 4, 8 lets bytes 4 to 7 differ. An end far beyond the chunk's size
        // frees everything from the start onwards.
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
    // A damage added to the builder without a row in this table fails here.
    EXPECT_EQ(std::size(cases), GetDamageNames().size());
    const RManifest manifest = ParseManifest(kImageLast);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.damage);
        RBuildOptions clean;
        if (test.fReferenced)
        {
            // Set before the options are copied, so the clean and the damaged build both refer to
            // outside images and differ in the damage alone.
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
            // The loop pairs the entries by index, which needs lists of equal length.
            ASSERT_EQ(result.size(), source.size());
            for (std::size_t i = 0; i < source.size(); ++i)
            {
                if (source[i].path != test.changedChunk)
                {
                    EXPECT_EQ(result[i], source[i]) << source[i].path;
                    continue;
                }
                // The damage must really have changed the chunk; otherwise a damage that does
                // nothing would pass the byte checks below.
                EXPECT_NE(result[i].data, source[i].data);
                // A damage may change the chunk's length, so only the bytes both versions have are
                // compared.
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
