/*
 * Builds a small resource library in memory, registers it as the program's resources and checks
 * how RResourceManager finds strings, typed data, bitmaps and cursors in it. The fixture builds
 * the library anew and has its own manager for each test. A failed lookup gives an empty or null
 * result, and FindResourceString is what tells a missing string from an empty one. Two tests go
 * beyond plain lookup: the list of module files searched before the program, and the manager as
 * source of the framework's texts.
 */
#include "framework/resources/RResourceManager.h"

#include "framework/core/StringSource.h"
#include "framework/images/RBitmapImage.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/imaging/PixelCodec.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::vector<std::byte> Bytes(const std::string& text)
{
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    return std::vector<std::byte>(data, data + text.size());
}

// Encodes an opaque red image, three pixels wide and two high, hence the 6 pixels; the bitmap test
// checks that width and colour.
std::vector<std::byte> RedPng()
{
    RPixelImage image;
    image.width = 3;
    image.height = 2;
    image.pixels.assign(6, 0xFFFF0000u);
    return EncodePixels(image, EImageFormat::kPng).data;
}

// Registers a program library with a few resources for one test.
class ProgramResources : public testing::Test
{
protected:
    // Types 6, 2 and 1 are the Windows numbers for strings, bitmaps and cursors. A string is
    // stored whole under its own id, and the bitmap entry holds PNG data. Id 101 is present but
    // empty, while 102 is left out, so that tests can tell the two apart.
    void SetUp() override
    {
        ResourceLibraryBuilder builder;
        builder.Add(ResourceName::FromId(6), ResourceName::FromId(100), Bytes("Hundred"));
        builder.Add(ResourceName::FromId(6), ResourceName::FromId(101), Bytes(""));
        builder.Add(ResourceName::FromText("PATH"), ResourceName::FromId(7), Bytes("outline"));
        builder.Add(ResourceName::FromText("CROPPATH"), ResourceName::FromId(14115), Bytes("shape"));
        builder.Add(ResourceName::FromId(2), ResourceName::FromId(13127), RedPng());
        builder.Add(ResourceName::FromId(1), ResourceName::FromId(13100),
                    CursorResource{3, 4, RedPng()}.Encode());
        const std::vector<std::byte> library = builder.Write();
        ASSERT_TRUE(ModuleTable::RegisterProgramResources(library));
    }
    RResourceManager manager;
};

TEST_F(ProgramResources, StringsMissingAndEmptyAreToldApart)
{
    EXPECT_EQ(manager.GetResourceString(100), RMBCString("Hundred"));
    ASSERT_TRUE(manager.FindResourceString(101));
    EXPECT_TRUE(manager.FindResourceString(101)->IsEmpty());
    EXPECT_FALSE(manager.FindResourceString(102));
    EXPECT_TRUE(manager.GetResourceString(102).IsEmpty());
    // Resource ids are 16-bit and start at 1, so 0 and 0x10000 lie just outside at either end.
    EXPECT_FALSE(manager.FindResourceString(0));
    EXPECT_FALSE(manager.FindResourceString(0x10000));
}

TEST_F(ProgramResources, TypedResourcesByPackedTypeOrName)
{
    // The first letter goes into the lowest byte, so "HTAP" packs to another number and finds
    // nothing. A shorter name leaves the upper bytes zero, and unpacking leaves them out.
    constexpr std::uint32_t kPath = PackResourceType("PATH");
    static_assert(kPath == (std::uint32_t('P') | std::uint32_t('A') << 8 | std::uint32_t('T') << 16 |
                            std::uint32_t('H') << 24));
    EXPECT_EQ(UnpackResourceType(kPath), "PATH");
    EXPECT_EQ(UnpackResourceType(std::uint32_t('A') | std::uint32_t('B') << 8), "AB");
    const auto data = manager.GetResource(kPath, 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data()), data.size()), "outline");
    EXPECT_EQ(manager.GetResourceSize(kPath, 7), 7u);
    // Eight letters do not fit into a packed 32-bit type, so this one is looked up by its text.
    EXPECT_EQ(manager.GetResource("CROPPATH", 14115).size(), 5u);
    EXPECT_TRUE(manager.GetResource(kPath, 8).empty());
    EXPECT_TRUE(manager.GetResource(PackResourceType("HTAP"), 7).empty());
}

TEST_F(ProgramResources, BitmapsAndCursors)
{
    const HBITMAP bitmap = manager.GetResourceBitmap(13127);
    ASSERT_TRUE(bitmap);
    // The caller owns the bitmap it receives and has to delete it.
    DeleteObject(bitmap);
    EXPECT_FALSE(manager.GetResourceBitmap(13128));
    const auto cursor = manager.GetResourceCursor(13100);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotX, 3);
    EXPECT_FALSE(manager.GetResourceCursor(13101));

    // Bitmap images load through the process's manager.
    RBitmapImage placeholder;
    ASSERT_TRUE(placeholder.Initialize(YResourceId(13127)));
    EXPECT_EQ(placeholder.GetWidthInPixels(), 3u);
    EXPECT_EQ(placeholder.GetPixelColor(1, 1), RSolidColor(255, 0, 0));
    // An id that does not exist makes Initialize fail, even on an image that has already loaded
    // one.
    EXPECT_FALSE(placeholder.Initialize(YResourceId(13128)));
}

TEST_F(ProgramResources, ResourceFileListKeepsOneEntryNewestFirst)
{
    const HMODULE a(HMODULE(0x51));
    const HMODULE b(HMODULE(0x52));
    manager.AddResourceFile(a);
    manager.AddResourceFile(b);
    // Adding a file that is already listed moves it to the front and makes no second entry, so the
    // list goes from b, a to a, b.
    manager.AddResourceFile(a);
    EXPECT_EQ(manager.GetResourceFiles(), (std::vector<HMODULE>{a, b}));
    manager.RemoveResourceFile(a);
    EXPECT_EQ(manager.GetResourceFiles(), (std::vector<HMODULE>{b}));
    // Modules that hold nothing are passed over on the way to the program's.
    EXPECT_EQ(manager.GetResourceString(100), RMBCString("Hundred"));
}

TEST_F(ProgramResources, BecomesTheSourceOfFrameworkTexts)
{
    // The string source is shared by the whole process, so the previous one is kept and put back
    // before the fixture's manager goes away.
    const RStringSource previous = SetStringSource(RStringSource());
    manager.InstallAsStringSource();
    EXPECT_EQ(LoadFrameworkString(100), RMBCString("Hundred"));
    EXPECT_FALSE(FindFrameworkString(102));
    SetStringSource(previous);
}
} // namespace
