/*
 * Tests the packer that turns a resource source text into a library. One half packs a source with
 * the full range of statements, reads the bytes back through the library reader and decodes each
 * template, so packer and decoders are checked against each other. The other half feeds small
 * faulty sources and compares the whole error message, line number included. Both work in scratch
 * folders, because file statements are resolved against a folder given to the packer. The last
 * test ties the packer's menu nesting limit to the decoder's.
 */
#include "platform/resources/ResourceSource.h"

#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ToolbarTemplate.h"
#include "tests/platform/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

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

// A source with every kind of resource, and the files it names.
constexpr std::string_view kEverySource = R"(# Every kind of resource
STRINGTABLE
    7821 "Resource.dll"
    10345 "Line one\nLine\ttwo \"quoted\" back\\slash"  # trailing comment
    2 "Grüße – 日本"
END

DIALOG 1001 10 20 200 -5
    CAPTION "Text # not a comment"
    FONT 8 "DejaVu Sans"
    STYLE 0x80C80880
    EXSTYLE 0x00000100
    CONTROL Button 1 140 7 50 14 0x50010001 "OK"
    CONTROL "Edit" 1004 7 7 -1 -32768 0x50810080 0x00000200 ""
    CONTROL Static -1 7 30 60 8 0x50000000 "&Name:"
END

DIALOG EFFECTS_PAGE 0 0 10 10
END

MENU 200
    POPUP "&File"
        ITEM 57600 "&New\tCtrl+N"
        ITEM 57601 "&Open..." MF_GRAYED
        SEPARATOR
        POPUP "Recent" MF_DISABLED
            ITEM 57616 "1" MF_CHECKED MF_DISABLED
        END
    END
    ITEM 14115 "Circle" MF_MENUBREAK
    ITEM 14116 "Square" MF_MENUBARBREAK
END

TOOLBAR 128 128 16 15
    BUTTON 57600
    SEPARATOR
    BUTTON 57603
END
TOOLBAR MAIN_BAR "TOOL_IMAGES" 24 22
END

BITMAP 128 "bitmaps/toolbar.png"
BITMAP TOOL_IMAGES "tool images.png"
CURSOR 300 "cursors/hand.png" 5 -1
ANIMATION 400 "search.png" 12 80
DATA CROPPATH 14115 "crop/circle.bin"
DATA "CONFIG_DATA" PROJECT_CONFIG "config.bin"
DATA 10 7 "config.bin"
)";

// Writes the files that kEverySource names before a test and removes them after it. Each test
// packs the source again, so no library is shared between tests.
class EverySource : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("designer-source-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // WriteFile creates the subfolder too. The payloads differ so that a mix-up between two
        // images would show in the byte comparison.
        WriteFile(folder_ / "bitmaps/toolbar.png", FakePng("toolbar"));
        WriteFile(folder_ / "tool images.png", FakePng("tools"));
        WriteFile(folder_ / "cursors/hand.png", FakePng("hand"));
        WriteFile(folder_ / "search.png", FakePng("frames"));
        // The length is given because the first byte is NUL; a view built from the bare literal
        // would be empty.
        WriteFile(folder_ / "crop/circle.bin", std::string_view("\x00\x01\x02", 3));
        WriteFile(folder_ / "config.bin", "key=value\n");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Packed by the packer's code and read back by the loader's.
    ResourceLibrary Packed() { return Read(Pack(kEverySource, folder_)); }

    // Returns a copy of one resource's bytes. The type goes through FromWin, so both RT_ constants
    // and plain text types work, but it must be a valid one because the result is dereferenced at
    // once. A missing resource fails the test and gives an empty vector, which lets the caller run
    // on to its own checks.
    static std::vector<std::byte> Data(const ResourceLibrary& library, LPCSTR type, const ResourceName& name)
    {
        const auto data = library.Find(*ResourceName::FromWin(type), name);
        EXPECT_TRUE(data) << "missing resource";
        return data ? std::vector<std::byte>(data->begin(), data->end()) : std::vector<std::byte>{};
    }

    fs::path folder_;
};

// Each string is a resource of its own, found under its own id, and holds the bare UTF-8 bytes
// without length or terminator. The source is a raw literal, so the packer sees the backslashes
// and has to resolve them; the literals expected here hold the real characters.
TEST_F(EverySource, StringsRoundTripWithEscapes)
{
    const ResourceLibrary library = Packed();
    EXPECT_EQ(Data(library, RT_STRING, Id(7821)), Bytes("Resource.dll"));
    EXPECT_EQ(Data(library, RT_STRING, Id(10345)), Bytes("Line one\nLine\ttwo \"quoted\" back\\slash"));
    EXPECT_EQ(Data(library, RT_STRING, Id(2)), Bytes("Grüße – 日本"));
}

// Covers the sign and quoting rules: a negative height survives, and a # inside quotes belongs to
// the caption instead of starting a comment.
TEST_F(EverySource, DialogRoundTrips)
{
    const ResourceLibrary library = Packed();
    const auto dialog = DialogTemplate::Decode(Data(library, RT_DIALOG, Id(1001)));
    ASSERT_TRUE(dialog);
    DialogTemplate expected;
    expected.x = 10;
    expected.y = 20;
    expected.cx = 200;
    expected.cy = -5;
    expected.caption = "Text # not a comment";
    expected.pointSize = 8;
    expected.faceName = "DejaVu Sans";
    expected.style = 0x80C80880;
    expected.dwExtendedStyle = 0x100;
    // The fields stand in another order than in a CONTROL statement: style and extended style come
    // first, the id after the rectangle. Left out, the extended style is 0, as for Button and
    // Static. The id -1 is stored in 16 bits and comes back as 0xFFFF, while -32768 is the lowest
    // coordinate that fits a signed 16-bit field.
    expected.items = {
        {0x50010001, 0, 140, 7, 50, 14, 1, "Button", "OK"},
        {0x50810080, 0x200, 7, 7, -1, -32768, 1004, "Edit", ""},
        {0x50000000, 0, 7, 30, 60, 8, 0xFFFF, "Static", "&Name:"},
    };
    EXPECT_EQ(*dialog, expected);

    // A dialog with no caption, font, style or controls is still a valid template, and its name is
    // found in any case.
    const auto empty = DialogTemplate::Decode(Data(library, RT_DIALOG, Text("effects_page")));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.empty());
    EXPECT_EQ(empty->cx, 10);
}

TEST_F(EverySource, MenuRoundTripsWithStateBreaksAndNesting)
{
    using M = MenuItemTemplate;
    const ResourceLibrary library = Packed();
    const auto menu = MenuTemplate::Decode(Data(library, RT_MENU, Id(200)));
    ASSERT_TRUE(menu);
    MenuTemplate expected;
    // Popups and separators carry id 0, and several flags after one item are combined. The two
    // break flags are written as the numbers 0x40 and 0x20, which pins the stored bits
    // independently of the constants in MenuItemTemplate.
    expected.items = {
        {M::kPopup,
         0,
         "&File",
         {
             {0, 57600, "&New\tCtrl+N", {}},
             {M::kGrayed, 57601, "&Open...", {}},
             {M::kSeparator, 0, "", {}},
             {M::kPopup | M::kDisabled, 0, "Recent", {{M::kChecked | M::kDisabled, 57616, "1", {}}}},
         }},
        {0x40, 14115, "Circle", {}},
        {0x20, 14116, "Square", {}},
    };
    EXPECT_EQ(*menu, expected);
}

TEST_F(EverySource, ToolbarsRoundTrip)
{
    const ResourceLibrary library = Packed();
    const auto toolbar = ToolbarTemplate::Decode(Data(library, RT_TOOLBAR, Id(128)));
    ASSERT_TRUE(toolbar);
    // A separator is stored as button id 0, which is why the refused sources include a BUTTON 0.
    // The first field names the bitmap, not the toolbar; here both happen to be 128.
    EXPECT_EQ(*toolbar, (ToolbarTemplate{Id(128), 16, 15, {57600, 0, 57603}}));
    const auto named = ToolbarTemplate::Decode(Data(library, RT_TOOLBAR, Text("MAIN_BAR")));
    ASSERT_TRUE(named);
    // Here the toolbar and its bitmap have different names, and the button list may be empty.
    EXPECT_EQ(*named, (ToolbarTemplate{Text("TOOL_IMAGES"), 24, 22, {}}));
}

// Bitmaps are stored as the unchanged PNG file. Cursors and animations put two numbers in front of
// the image, so they are decoded before comparing; the cursor's -1 shows that its numbers are
// signed.
TEST_F(EverySource, ImagesRoundTrip)
{
    const ResourceLibrary library = Packed();
    EXPECT_EQ(Data(library, RT_BITMAP, Id(128)), FakePng("toolbar"));
    EXPECT_EQ(Data(library, RT_BITMAP, Text("TOOL_IMAGES")), FakePng("tools"));
    EXPECT_EQ(CursorResource::Decode(Data(library, RT_CURSOR, Id(300))),
              (CursorResource{5, -1, FakePng("hand")}));
    EXPECT_EQ(AnimationResource::Decode(Data(library, RT_ANIMATION, Id(400))),
              (AnimationResource{12, 80, FakePng("frames")}));
}

// The type may be bare, quoted or a number, and type 10 is the one RT_RCDATA stands for. The NUL
// bytes in the first file must come through uncut.
TEST_F(EverySource, CustomDataRoundTrips)
{
    const ResourceLibrary library = Packed();
    EXPECT_EQ(Data(library, "CROPPATH", Id(14115)), Bytes(std::string_view("\x00\x01\x02", 3)));
    EXPECT_EQ(Data(library, "CONFIG_DATA", Text("PROJECT_CONFIG")), Bytes("key=value\n"));
    EXPECT_EQ(Data(library, RT_RCDATA, Id(7)), Bytes("key=value\n"));
}

// Compares the written bytes of two runs, so anything that varies between runs, such as a time or
// an unordered container's order, would fail here.
TEST_F(EverySource, PackingIsRepeatableAndListsItsInputs)
{
    const SourcePackResult first = PackResourceSource(kEverySource, folder_);
    const SourcePackResult second = PackResourceSource(kEverySource, folder_);
    ASSERT_TRUE(first.library && second.library);
    EXPECT_EQ(first.library->Write(), second.library->Write());
    // Counts file statements, not distinct files: two bitmaps, a cursor, an animation and three
    // DATA lines make 7, although config.bin is named twice.
    EXPECT_EQ(first.inputs.size(), 7u);
    // Inputs are listed in source order as canonical paths, so the expected path must be resolved
    // as well in case the temporary folder is reached through a link.
    EXPECT_EQ(first.inputs.front(), fs::canonical(folder_ / "bitmaps/toolbar.png"));
}

TEST_F(EverySource, FileVariantNamesTheSourceInItsErrors)
{
    // Only the path of the source is passed on, so its file statements are resolved against the
    // folder the source lies in.
    WriteFile(folder_ / "main.rc", kEverySource);
    EXPECT_TRUE(PackResourceSourceFile(folder_ / "main.rc").library);
    // The fault is on the third line: the string with id 2 has a number where its text should be.
    WriteFile(folder_ / "bad.rc", "STRINGTABLE\n  1 \"a\"\n  2 3\nEND\n");
    const SourcePackResult bad = PackResourceSourceFile(folder_ / "bad.rc");
    EXPECT_FALSE(bad.library);
    // The text variant starts its messages with the line number; the file variant puts the path
    // and a colon in front.
    EXPECT_EQ(bad.error, (folder_ / "bad.rc").string() + ":3: a quoted text was expected");
}

struct BadSource
{
    const char* name;
    const char* source;
    // Compared as a whole, so rewording a message in the packer means changing it here too.
    const char* error;
};

class RefusedSource : public testing::TestWithParam<BadSource>
{
protected:
    // Builds a folder with a PNG, a text file and a link to a file next to the folder. The outside
    // file's name begins with the folder's own name, so a check that compared paths as plain text
    // prefixes would take the link's target for something inside.
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("designer-refused-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::create_directories(folder_ / "inner");
        WriteFile(folder_ / "inner/image.png", FakePng("x"));
        WriteFile(folder_ / "inner/text.txt", "not a png");
        WriteFile(folder_.parent_path() / (folder_.filename().string() + "-outside.bin"), "secret");
        // With an error code the call does not throw where links cannot be made, so the cases that
        // need no link still run.
        std::error_code error;
        fs::create_symlink(folder_.parent_path() / (folder_.filename().string() + "-outside.bin"),
                           folder_ / "inner/link.bin", error);
    }
    // The outside file is a sibling of the folder and needs its own removal; remove_all deletes
    // the link itself but does not follow it.
    void TearDown() override
    {
        fs::remove_all(folder_);
        fs::remove(folder_.parent_path() / (folder_.filename().string() + "-outside.bin"));
    }

    fs::path folder_;
};

TEST_P(RefusedSource, IsRefusedWithItsLine)
{
    const SourcePackResult packed = PackResourceSource(GetParam().source, folder_);
    EXPECT_FALSE(packed.library);
    EXPECT_EQ(packed.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RefusedSource,
    testing::Values(
        BadSource{"unknown_statement", "\nICON 1 \"a.ico\"", "2: unknown statement ICON"},
        BadSource{"missing_end", "STRINGTABLE\n 1 \"a\"", "1: block has no END"},
        BadSource{"nested_missing_end", "MENU 1\n POPUP \"a\"\n  ITEM 1 \"b\"\nEND", "1: block has no END"},
        BadSource{"duplicate_string", "STRINGTABLE\n 5 \"a\"\n 5 \"b\"\nEND", "3: resource is defined twice"},
        BadSource{"duplicate_name_any_case",
                  "BITMAP Logo \"inner/image.png\"\nBITMAP LOGO \"inner/image.png\"",
                  "2: resource is defined twice"},
        BadSource{"string_id_zero", "STRINGTABLE\n 0 \"a\"\nEND", "2: number 0 is out of range"},
        BadSource{"id_above_16_bits", "DATA CRDT 65536 \"inner/text.txt\"",
                  "1: number 65536 is out of range"},
        BadSource{"coordinate_too_large", "DIALOG 1 0 0 32768 10\nEND", "1: number 32768 is out of range"},
        BadSource{"unclosed_text", "STRINGTABLE\n 1 \"open\nEND", "2: text without its closing quote"},
        BadSource{"unknown_escape", "STRINGTABLE\n 1 \"a\\qb\"\nEND",
                  "2: unknown escape in text (use \\n, \\t, \\\\ or \\\")"},
        BadSource{"bad_number", "STRINGTABLE\n 12x \"a\"\nEND", "2: bad number \"12x\""},
        BadSource{"not_utf8", "STRINGTABLE\n 1 \"\xC3\x28\"\nEND", "2: text is not UTF-8"},
        BadSource{"unknown_menu_flag", "MENU 1\n ITEM 1 \"a\" MF_BOLD\nEND", "2: unknown menu flag MF_BOLD"},
        BadSource{"control_too_short", "DIALOG 1 0 0 9 9\n CONTROL Button 1 0 0 9 9 \"OK\"\nEND",
                  "2: CONTROL takes class, id, x, y, cx, cy, style, [extended style,] text"},
        BadSource{"toolbar_button_zero", "TOOLBAR 1 1 16 15\n BUTTON 0\nEND", "2: number 0 is out of range"},
        BadSource{"extra_value", "BITMAP 1 \"inner/image.png\" 2", "1: too many values"},
        BadSource{"parent_folder", "DATA CRDT 1 \"../secret.bin\"",
                  "1: file path must not leave the source's folder: ../secret.bin"},
        BadSource{"parent_inside_path", "DATA CRDT 1 \"inner/../../secret.bin\"",
                  "1: file path must not leave the source's folder: inner/../../secret.bin"},
        BadSource{"absolute_path", "DATA CRDT 1 \"/etc/passwd\"",
                  "1: file path must be relative to the source's folder: /etc/passwd"},
        BadSource{"backslash_path", "DATA CRDT 1 \"inner\\\\text.txt\"",
                  "1: file path must be relative to the source's folder: inner\\text.txt"},
        BadSource{"link_leaving_folder", "DATA CRDT 1 \"inner/link.bin\"",
                  "1: file path must not leave the source's folder: inner/link.bin"},
        BadSource{"missing_file", "DATA CRDT 1 \"inner/none.bin\"", "1: cannot read file inner/none.bin"},
        BadSource{"folder_as_file", "DATA CRDT 1 \"inner\"", "1: cannot read file inner"},
        BadSource{"bitmap_not_png", "BITMAP 1 \"inner/text.txt\"", "1: not a PNG file: inner/text.txt"},
        BadSource{"cursor_not_png", "CURSOR 1 \"inner/text.txt\" 0 0", "1: not a PNG file: inner/text.txt"},
        BadSource{"animation_without_frames", "ANIMATION 1 \"inner/image.png\" 0 80",
                  "1: number 0 is out of range"}),
    [](const testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

// The MENU itself counts as the first level, so a depth of 3 gives MENU, two POPUP lines, the item
// and three END lines. The source names no files, so any folder will do.
TEST(ResourceSource, MenusNestOnlyAsDeepAsTheDecoderReads)
{
    auto nested = [](int depth)
    {
        std::string source = "MENU 1\n";
        for (int level = 1; level < depth; ++level)
            source += "POPUP \"p\"\n";
        source += "ITEM 5 \"leaf\"\n";
        for (int level = 0; level < depth; ++level)
            source += "END\n";
        return source;
    };
    const SourcePackResult deepest = PackResourceSource(nested(MenuTemplate::kMaxDepth), ".");
    ASSERT_TRUE(deepest.library) << deepest.error;
    const ResourceLibrary library = Read(deepest.library->Write());
    // Decoding the deepest menu the packer accepts shows that its limit is no higher than the
    // decoder's.
    EXPECT_TRUE(MenuTemplate::Decode(*library.Find(*ResourceName::FromWin(RT_MENU), Id(1))));

    const SourcePackResult tooDeep = PackResourceSource(nested(MenuTemplate::kMaxDepth + 1), ".");
    EXPECT_FALSE(tooDeep.library);
    EXPECT_EQ(tooDeep.error, std::to_string(MenuTemplate::kMaxDepth + 1) + ": menu nests too deep");
}
} // namespace
