/*
 * Checks the lookups and rules that describe a component, and how references to its source are
 * kept. The first tests map type and subtype numbers to names and graphic kinds, and compute
 * display sizes from a name, a kind and a thumbnail flag. The next writes a browser context record
 * to a stream and reads it back, fixing its byte layout. The last builds a real folder to show
 * which image names may be joined to it.
 */
#include "collections/ComponentTypes.h"
#include "collections/RBrowserContextData.h"
#include "collections/ReferencedImage.h"
#include "framework/storage/RBufferStream.h"
#include "tests/collections/CollectionFixtures.h"

#include <gtest/gtest.h>

TEST(ComponentTypesTest, TypeNamesAndGraphicKinds)
{
    // The subtype can decide the name: type 11 is "Backgrounds" with subtype 7 but "IKD Photo"
    // with 0.
    const struct
    {
        std::uint32_t type, subtype;
        const char* name;
    } names[] = {{0, 0, "SquareGraphic"}, {17, 0, "IKD Photo"},  {11, 7, "Backgrounds"}, {11, 0, "IKD Photo"},
                 {4, 1, "MiniBorder"},    {5, 1, "VerticalLine"}, {5, 0, "HorizontalLine"}, {13, 0, "Backdrop"},
                 {22, 0, "Animation"},    {0, 1, "IKD Photo"}};
    for (const auto& test : names)
    {
        EXPECT_EQ(GetComponentTypeName(test.type, test.subtype), RMBCString(test.name)) << test.type;
    }
    // The second number matters for type 3, where 3, 4 and 7 give 7, 8 and 9. The same 7 under
    // type 13 gives 6.
    const struct
    {
        std::uint32_t type;
        std::uint8_t kind;
        std::uint32_t expected;
    } kinds[] = {{3, 3, 7}, {3, 4, 8}, {3, 7, 9}, {3, 1, 6}, {13, 7, 6}, {8, 0, 3}, {22, 0, 15}, {17, 0, 0}, {6, 0, 10}};
    for (const auto& test : kinds)
    {
        EXPECT_EQ(GetGraphicKind(test.type, test.kind), test.expected) << test.type << "/" << int(test.kind);
    }
    // Fails when a row is added to or dropped from the table, a reminder to look at the cases
    // above as well.
    EXPECT_EQ(kComponentTypeTable.size(), 27u);
}

TEST(ComponentTypesTest, Sizes)
{
    // A backdrop's longer side is cut to four times the shorter: 10x2 becomes 8x2, while 3x2
    // stays. With kind 1 the natural size is taken instead. A border is cut to 1.3 times its
    // shorter side, and a zero side leaves the size alone. Lines lose half their length, 6 to 3,
    // only as thumbnails.
    const struct
    {
        const char* name;
        std::uint8_t kind;
        bool fThumbnail;
        RSize<float> size, natural, expected;
    } cases[] = {
        {"Backdrop", 3, false, {10, 2}, {}, {8, 2}},
        {"Backdrop", 3, false, {1, 10}, {}, {1, 4}},
        {"Backdrop", 7, false, {3, 2}, {}, {3, 2}},
        {"Backdrop", 1, false, {10, 2}, {14400, 11520}, {14400, 11520}},
        {"Backdrop", 4, false, {10, 0}, {}, {10, 0}}, // zero height: kept, no division
        {"Border", 0, false, {4, 1}, {}, {1.3f, 1}},
        {"Border", 0, false, {1, 4}, {}, {1, 1.3f}},
        {"Border", 0, false, {0, 4}, {}, {0, 4}},
        {"HorizontalLine", 0, true, {6, 0.25f}, {}, {3, 0.25f}},
        {"VerticalLine", 0, true, {2, 2}, {}, {2, 1}},
        {"HorizontalLine", 0, false, {6, 0.25f}, {}, {6, 0.25f}},
        {"SquareGraphic", 0, true, {2, 3}, {}, {2, 3}},
    };
    for (const auto& test : cases)
    {
        const RSize<float> size = ComputeComponentSize(RMBCString(test.name), test.kind, test.fThumbnail, test.size, test.natural);
        EXPECT_TRUE(size == test.expected) << test.name << " " << size.width << "x" << size.height;
    }
}

TEST(BrowserContextDataTest, BaseFormIsFifteenBytes)
{
    RBrowserContextData data;
    data.m_CollectionId = 0x01020304;
    data.m_ItemId = 0x0A0B0C0D;
    data.m_Category = 305;
    data.m_Option = 2;
    RBufferStream stream;
    data.Write(stream);
    // Asserted first, since the byte comparison below means little with a wrong length.
    ASSERT_EQ(stream.GetSize(), RBrowserContextData::kBaseFormSize);
    const std::vector<std::uint8_t> bytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
    // Numbers are stored low byte first: category 305 is 0x0131 and appears as 0x31, 0x01.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A, 0x31, 0x01, 2, 0, 0, 0, 0}));
    // Writing left the position at the end, so reading has to start over from the front.
    stream.SeekAbsolute(0);
    RBrowserContextData back;
    back.Read(stream);
    EXPECT_EQ(back.m_CollectionId, data.m_CollectionId);
    EXPECT_EQ(back.m_ItemId, data.m_ItemId);
    EXPECT_EQ(back.m_Category, 305);
    EXPECT_EQ(back.m_Option, 2u);
    std::unique_ptr<RBrowserContextData> owned = std::make_unique<RBrowserContextData>();
    // Checked at compile time: deleting a derived record through a base pointer, as unique_ptr
    // does, needs a virtual destructor.
    static_assert(std::has_virtual_destructor_v<RBrowserContextData>);
}

TEST(ReferencedImageTest, RefusesNamesThatLeaveTheFolder)
{
    RTestFolder folder;
    // Resolves links in the temporary directory's own path, so the only link a case can meet is
    // the one made below.
    const std::string prefix = std::filesystem::canonical(folder.Path()).string() + "/";
    std::filesystem::create_directory(prefix + "sub");
    // The name "link" looks harmless as text; that it leads out of the folder shows only on disk.
    std::filesystem::create_symlink("/etc", prefix + "link");
    // cat.png is accepted although no such file exists. The name with a zero byte needs its
    // explicit length, or it would end after the "a". The last name is one byte over the usual
    // 255-byte limit for a file name.
    const struct
    {
        std::string name;
        bool fAccepted;
    } cases[] = {{"cat.png", true},  {"../x", false},       {"/etc/passwd", false}, {"..", false},
                 {".", false},       {"", false},           {"a\\b", false},        {std::string("a\0b", 3), false},
                 {"sub/x", false},   {"link", false},       {std::string(256, 'a'), false}};
    for (const auto& test : cases)
    {
        const auto joined = JoinReferencedImagePath(prefix, test.name);
        EXPECT_EQ(joined.has_value(), test.fAccepted) << test.name;
        if (joined)
        {
            EXPECT_EQ(*joined, prefix + test.name);
        }
    }
    // The same file name was accepted above, so the refusal comes from the relative prefix.
    EXPECT_FALSE(JoinReferencedImagePath("relative/", "cat.png"));
}
