/*
 * Checks the resource library format from both sides: a builder writes a small library, the reader
 * loads it, and the tests look at lookup, enumeration order and what the builder refuses or
 * merges. The damage tests start from the same well-formed bytes, cut or overwrite them in memory,
 * and expect the reader to return no library and one exact error. They patch fixed offsets, so the
 * helpers here repeat the header and directory layout by hand and must change along with the
 * format.
 */
#include "platform/resources/ResourceLibrary.h"

#include "tests/platform/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace resource_test;

ResourceName Id(WORD id)
{
    return ResourceName::FromId(id);
}
ResourceName Text(std::string_view text)
{
    return ResourceName::FromText(text);
}

// The damage table depends on this content: it needs four entries and at least one text name.
// Directory order is not the order of these calls; within type 6, id 10 sorts ahead of 7821
// although it is added later.
std::vector<std::byte> SampleLibrary()
{
    ResourceLibraryBuilder builder;
    EXPECT_TRUE(builder.Add(Id(6), Id(7821), Bytes("Resource.dll")));
    EXPECT_TRUE(builder.Add(Text("CROPPATH"), Id(14115), Bytes("circle")));
    EXPECT_TRUE(builder.Add(Text("CONFIG_DATA"), Text("PROJECT_CONFIG"), Bytes("config")));
    EXPECT_TRUE(builder.Add(Id(6), Id(10), Bytes("")));
    return builder.Write();
}

// Writes the lowest byte first, so 0x10001 becomes 01 00 01 00. The vector is not grown, so offset
// + 3 must already lie inside it.
void PutU32(std::vector<std::byte>& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::byte>(value >> (8 * i));
}

// Reads what PutU32 writes. Starting from the highest byte lets each shift make room for the next
// lower one: 01 00 01 00 passes through 0, 1 and 0x100 to 0x10001.
std::uint32_t GetU32(const std::vector<std::byte>& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint32_t>(bytes[offset + i]);
    return value;
}

// Directory entry i starts at 20 + 16 i: type, name, data offset, data size.
constexpr std::size_t Entry(std::size_t index)
{
    // Entry(3) is 68; adding 4, 8 or 12 reaches that entry's name, data offset or data size.
    return 20 + 16 * index;
}

TEST(ResourceLibrary, ReadsBackWhatTheBuilderWrote)
{
    const ResourceLibrary library = Read(SampleLibrary());
    auto text = [&library](const ResourceName& type, const ResourceName& name)
    {
        const auto data = library.Find(type, name);
        // Keeps an empty resource apart from an absent one: 6/10 gives an empty string, 6/7822
        // gives the marker.
        return data ? std::string(reinterpret_cast<const char*>(data->data()), data->size()) : "<missing>";
    };
    EXPECT_EQ(text(Id(6), Id(7821)), "Resource.dll");
    EXPECT_EQ(text(Id(6), Id(10)), "");
    EXPECT_EQ(text(Text("croppath"), Id(14115)), "circle");
    EXPECT_EQ(text(Text("Config_Data"), Text("project_config")), "config");
    EXPECT_EQ(text(Id(6), Id(7822)), "<missing>");
    // A text made of digits is not the number: "14115" must not find the entry stored under id
    // 14115.
    EXPECT_EQ(text(Text("CROPPATH"), Text("14115")), "<missing>");
    for (const ResourceEntry& entry : library.Entries())
        EXPECT_EQ(entry.offset % 4, 0u);
}

TEST(ResourceLibrary, EnumeratesNamesFirstThenIdsAscending)
{
    ResourceLibraryBuilder builder;
    for (WORD id : {4702, 4700, 4701})
        builder.Add(Text("SHADOW"), Id(id), Bytes("x"));
    builder.Add(Text("SHADOW"), Text("zeta"), Bytes("x"));
    builder.Add(Text("SHADOW"), Text("ALPHA"), Bytes("x"));
    builder.Add(Text("GLOW"), Id(4800), Bytes("x"));
    const ResourceLibrary library = Read(builder.Write());

    std::vector<std::string> order;
    for (const ResourceEntry& entry : library.EntriesOfType(Text("shadow")))
        order.push_back(entry.name.IsId() ? std::to_string(entry.name.Id()) : entry.name.Text());
    // The name added as "zeta" comes back in upper case, and both texts stand before the numbers
    // whatever the order of the Add calls.
    EXPECT_EQ(order, (std::vector<std::string>{"ALPHA", "ZETA", "4700", "4701", "4702"}));
    EXPECT_EQ(library.EntriesOfType(Text("GLOW")).size(), 1u);
    EXPECT_TRUE(library.EntriesOfType(Text("HEADLINE")).empty());
}

TEST(ResourceLibrary, BuilderRefusesDuplicatesAndInvalidNames)
{
    ResourceLibraryBuilder builder;
    EXPECT_TRUE(builder.Add(Text("CRDT"), Text("Credits"), Bytes("a")));
    EXPECT_FALSE(builder.Add(Text("crdt"), Text("CREDITS"), Bytes("b")));
    EXPECT_FALSE(builder.Add(Id(0), Id(1), Bytes("c")));
    EXPECT_FALSE(builder.Add(Id(10), Text(""), Bytes("c")));
    // The explicit length keeps the NUL inside the name; without it the string would be just "A".
    EXPECT_FALSE(builder.Add(Id(10), Text(std::string("A\0B", 3)), Bytes("c")));
}

TEST(ResourceLibrary, EmptyLibraryReads)
{
    const auto read = ResourceLibrary::Read(ResourceLibraryBuilder().Write());
    ASSERT_TRUE(read.library);
    EXPECT_TRUE(read.library->Entries().empty());
}

struct Damage
{
    // Becomes the suffix of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::function<void(std::vector<std::byte>&)> apply;
    LibraryError error;
};

class DamagedLibrary : public testing::TestWithParam<Damage>
{
};

TEST_P(DamagedLibrary, FailsToLoad)
{
    std::vector<std::byte> bytes = SampleLibrary();
    GetParam().apply(bytes);
    const auto read = ResourceLibrary::Read(bytes);
    EXPECT_FALSE(read.library);
    EXPECT_EQ(read.error, GetParam().error);
}

// Many values sit just past a limit. 19 bytes is one short of the 20-byte header. If the names
// start at 84, right after four entries, the count case writes (84 - 20) / 16 + 1 = 5, a directory
// that would run into them. 0x10001 would turn into 1 if cut to 16 bits. A size of 0xFFFFFFF0
// added to an offset of 0x80 wraps to 0x70 in 32 bits, so a plain 32-bit sum would seem in range.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedLibrary,
    testing::Values(
        Damage{"empty_file", [](auto& b) { b.clear(); }, LibraryError::kTruncatedHeader},
        Damage{"truncated_header", [](auto& b) { b.resize(19); }, LibraryError::kTruncatedHeader},
        Damage{"bad_magic", [](auto& b) { b[0] = std::byte{'X'}; }, LibraryError::kBadMagic},
        Damage{"unknown_version", [](auto& b) { b[4] = std::byte{2}; }, LibraryError::kBadVersion},
        Damage{"unknown_flags", [](auto& b) { b[6] = std::byte{1}; }, LibraryError::kBadVersion},
        Damage{"truncated_directory", [](auto& b) { b.resize(Entry(3) + 5); },
               LibraryError::kTruncatedDirectory},
        Damage{"huge_count", [](auto& b) { PutU32(b, 8, 0xFFFFFFFF); }, LibraryError::kTruncatedDirectory},
        Damage{"count_one_too_many", [](auto& b) { PutU32(b, 8, (GetU32(b, 12) - 20) / 16 + 1); },
               LibraryError::kNamesPastEnd},
        Damage{"names_past_end", [](auto& b) { PutU32(b, 16, static_cast<std::uint32_t>(b.size())); },
               LibraryError::kNamesPastEnd},
        Damage{"names_inside_directory", [](auto& b) { PutU32(b, 12, 20); }, LibraryError::kNamesPastEnd},
        Damage{"name_reference_past_names", [](auto& b) { PutU32(b, Entry(0), 0x80000000u | 0xFFFF); },
               LibraryError::kBadName},
        Damage{"zero_id", [](auto& b) { PutU32(b, Entry(0) + 4, 0); }, LibraryError::kBadName},
        Damage{"id_above_16_bits", [](auto& b) { PutU32(b, Entry(0) + 4, 0x10001); }, LibraryError::kBadName},
        Damage{"lower_case_name", [](auto& b) { b[GetU32(b, 12) + 2] = std::byte{'c'}; },
               LibraryError::kBadName},
        Damage{"empty_name", [](auto& b) { b[GetU32(b, 12)] = b[GetU32(b, 12) + 1] = std::byte{0}; },
               LibraryError::kBadName},
        Damage{"entry_past_end", [](auto& b) { PutU32(b, Entry(1) + 12, 0xFFFFFFF0); },
               LibraryError::kEntryPastEnd},
        Damage{"entry_offset_past_end", [](auto& b) { PutU32(b, Entry(2) + 8, 0xFFFFFFFC); },
               LibraryError::kEntryPastEnd},
        Damage{"entry_inside_directory", [](auto& b) { PutU32(b, Entry(3) + 8, 4); },
               LibraryError::kEntryPastEnd},
        Damage{"duplicate_entry",
               [](auto& b)
               {
                   // Copies type and name only. Entry 1 keeps its own data offset and size, so the
                   // repeated key is the one thing wrong; equal neighbours count as out of order.
                   for (int i = 0; i < 8; ++i)
                       b[Entry(1) + i] = b[Entry(0) + i];
               },
               LibraryError::kOutOfOrder},
        Damage{"entries_out_of_order",
               [](auto& b)
               {
                   // Swaps whole entries, so each key keeps its data and only the order is broken.
                   for (int i = 0; i < 16; ++i)
                       std::swap(b[Entry(2) + i], b[Entry(3) + i]);
               },
               LibraryError::kOutOfOrder}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Holds only while the last bytes of the sample belong to something the reader checks; a file
// ending in spare bytes could lose them and still load.
TEST(ResourceLibrary, EveryTruncationOfAFileThatEndsInDataFails)
{
    const std::vector<std::byte> bytes = SampleLibrary();
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        const auto read = ResourceLibrary::Read(std::vector<std::byte>(bytes.begin(), bytes.begin() + size));
        EXPECT_FALSE(read.library) << "cut at " << size;
    }
}
TEST(ResourceLibraryBuilder, MergingTakesAllOrNothing)
{
    ResourceLibraryBuilder first;
    ASSERT_TRUE(first.Add(Id(6), Id(10001), Bytes("DejaVu Sans")));
    ResourceLibraryBuilder second;
    ASSERT_TRUE(second.Add(Id(6), Id(28000), Bytes("Sign")));
    ASSERT_TRUE(first.Merge(second));
    EXPECT_TRUE(first.Contains(Id(6), Id(10001)));
    EXPECT_TRUE(first.Contains(Id(6), Id(28000)));

    // One entry already there refuses the whole merge.
    ResourceLibraryBuilder clashing;
    // The new entry goes in before the clashing one, so a merge that copied as it went could
    // already have taken 28001 when it met 10001.
    ASSERT_TRUE(clashing.Add(Id(6), Id(28001), Bytes("Certificate")));
    ASSERT_TRUE(clashing.Add(Id(6), Id(10001), Bytes("Other")));
    EXPECT_FALSE(first.Merge(clashing));
    EXPECT_FALSE(first.Contains(Id(6), Id(28001)));
}
} // namespace
