/*
 * Tests the Win32-style resource calls against two modules: the program, whose resources are
 * registered from packed bytes, and a packed library loaded from the program folder. The fixture
 * sets up both before each test, and the tests then ask for handles, strings, templates and
 * enumerations by module. The current resource module is global state that some tests switch; the
 * base fixture puts it back.
 */
#include "platform/resources/Resources.h"

#include "tests/platform/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace resource_test;

// Id 10345 exists in both sources with different texts, which shows which module answered. Ids 500
// and 7821 exist only here.
constexpr std::string_view kProgramSource = R"(
STRINGTABLE
    7821 "Resource.dll"
    10345 "Program's own message"
    500 "Only in the program"
END
MENU 300
    ITEM 1 "Program menu"
END
)";

// The SHADOW entries are out of order on purpose for the enumeration test. The last line puts four
// plain bytes under type 4, the number behind RT_MENU, so that loading menu 101 meets data that is
// no menu.
constexpr std::string_view kResourceSource = R"(
STRINGTABLE
    10345 "Library's message"
    600 "Grüße"
    601 ""
END
DIALOG 100 0 0 120 60
    CAPTION "Effects"
    FONT 8 "DejaVu Sans"
    CONTROL Button 1 5 5 40 14 0x50010001 "OK"
END
MENU 13005
    ITEM 14115 "Circle"
    ITEM 14116 "Heart" MF_MENUBREAK
END
DATA SHADOW 4702 "shadow.bin"
DATA SHADOW 4700 "shadow.bin"
DATA SHADOW SOFT "shadow.bin"
DATA SHADOW 4701 "shadow.bin"
DATA CROPPATH 14115 "shadow.bin"
DATA 4 101 "shadow.bin"
)";

class Resources : public ProgramFolderTest
{
protected:
    // The order matters: the base class creates the program folder, shadow.bin must be there
    // before the source naming it is packed, and the packed file must exist before LoadLibrary
    // looks for it.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(ModuleTable::RegisterProgramResources(Pack(kProgramSource)));
        WriteFile(Folder() / "shadow.bin", std::string_view("\x01\x00\x02\x00", 4));
        PackLibrary("Resource.dll", kResourceSource);
        library_ = LoadLibrary("Resource.dll");
        ASSERT_TRUE(library_);
    }

    // The library is released before the base class resets the module table and deletes the
    // folder.
    void TearDown() override
    {
        FreeLibrary(library_);
        ProgramFolderTest::TearDown();
    }

    // The returned length leaves out the terminator. A missing string gives length 0, so here it
    // looks the same as an empty one.
    static std::string String(HINSTANCE module, UINT id)
    {
        char buffer[256];
        const int length = LoadString(module, id, buffer, sizeof buffer);
        return std::string(buffer, length);
    }

    // Must hold a loaded module when a test ends, since TearDown frees it.
    HMODULE library_;
};

// FindResource takes the name before the type, the reverse of ResourceLibrary::Find. Both are
// matched in any case, while id 0 and an empty name find nothing.
TEST_F(Resources, FindSizeLoadAndLock)
{
    const HRSRC resource = FindResource(library_, MAKEINTRESOURCE(4701), "shadow");
    ASSERT_TRUE(resource);
    EXPECT_EQ(SizeofResource(library_, resource), 4u);
    const HGLOBAL data = LoadResource(library_, resource);
    ASSERT_TRUE(data);
    const void* bytes = LockResource(data);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "\x01\x00\x02\x00", 4), 0);

    EXPECT_FALSE(FindResource(library_, MAKEINTRESOURCE(4703), "SHADOW"));
    EXPECT_FALSE(FindResource(library_, MAKEINTRESOURCE(4701), "GLOW"));
    EXPECT_FALSE(FindResource(library_, MAKEINTRESOURCE(0), "SHADOW"));
    EXPECT_FALSE(FindResource(library_, "", "SHADOW"));
    EXPECT_TRUE(FindResource(library_, "soft", "SHADOW"));
    // A handle of one module means nothing to another.
    EXPECT_EQ(SizeofResource(AfxGetInstanceHandle(), resource), 0u);
    EXPECT_FALSE(LoadResource(AfxGetInstanceHandle(), resource));
    EXPECT_EQ(SizeofResource(library_, HRSRC()), 0u);
    EXPECT_EQ(LockResource(HGLOBAL()), nullptr);
}

TEST_F(Resources, NullModuleIsTheProgram)
{
    const HRSRC resource = FindResource(HMODULE(), MAKEINTRESOURCE(500), RT_STRING);
    ASSERT_TRUE(resource);
    // The size is that of the text alone, 19 bytes, with no terminator counted.
    EXPECT_EQ(SizeofResource(HMODULE(), resource), std::strlen("Only in the program"));
    EXPECT_EQ(String(HINSTANCE(), 500), "Only in the program");
}

// Loads the same file twice and frees the second load first, which must leave library_ usable.
// Once library_ is freed too, its old handles have to fail quietly with 0, null or an empty
// string.
TEST_F(Resources, HandlesDieWithTheirModule)
{
    const HMODULE extra = LoadLibrary("Resource.dll");
    FreeLibrary(extra);
    const HRSRC resource = FindResource(library_, MAKEINTRESOURCE(4700), "SHADOW");
    ASSERT_TRUE(resource);
    FreeLibrary(library_);
    EXPECT_EQ(SizeofResource(library_, resource), 0u);
    // The data handle is built from the resource's id, because LoadResource can no longer supply
    // one after the module is gone.
    EXPECT_EQ(LockResource(HGLOBAL(resource.id)), nullptr);
    EXPECT_FALSE(FindResource(library_, MAKEINTRESOURCE(4700), "SHADOW"));
    EXPECT_EQ(String(library_, 10345), "");
    // Loaded again so that TearDown has a module to free.
    library_ = LoadLibrary("Resource.dll");
}

// The buffer size includes the terminator, and a cut never splits a UTF-8 character. With size 6
// there is room for 5 bytes: G, r and ü take 4, ß would need 6, so the answer is 4. An id of
// 0x10000 + 600 must not be cut to 16 bits and answer as 600.
TEST_F(Resources, LoadStringCopiesTruncatesAndTerminates)
{
    struct Case
    {
        UINT id;
        int bufferMax;
        int answer;
        std::string text;
    };
    // "Grüße" is G r ü(2) ß(2) e: 7 bytes.
    const Case cases[] = {
        {600, 8, 7, "Grüße"},       {600, 7, 6, "Grüß"}, {600, 6, 4, "Grü"},
        {600, 4, 2, "Gr"},          {600, 2, 1, "G"},    {600, 1, 0, ""},
        {601, 16, 0, ""},           {9999, 16, 0, ""},   {0, 16, 0, ""},
        {0x10000 + 600, 16, 0, ""},
    };
    for (const Case& c : cases)
    {
        // One byte more than the call is told about, all filled with x: the extra byte reveals an
        // overrun, and the filling proves that a missing string still gets its terminator.
        std::vector<char> buffer(c.bufferMax + 1, 'x');
        EXPECT_EQ(LoadString(library_, c.id, buffer.data(), c.bufferMax), c.answer)
            << c.id << "/" << c.bufferMax;
        EXPECT_EQ(std::string(buffer.data()), c.text) << c.id << "/" << c.bufferMax;
        EXPECT_EQ(buffer[c.bufferMax], 'x') << "wrote past the buffer";
    }
    // With size 0 there is no room even for a terminator, so nothing may be written.
    char untouched = 'x';
    EXPECT_EQ(LoadString(library_, 600, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(LoadString(library_, 600, nullptr, 16), 0);
}

TEST_F(Resources, ModuleSwitchChangesWhichLibraryAnswers)
{
    // At start the program is its own resource module.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(String(AfxGetResourceHandle(), 10345), "Program's own message");
    EXPECT_EQ(String(AfxGetInstanceHandle(), 7821), "Resource.dll");

    AfxSetResourceHandle(library_);
    EXPECT_EQ(AfxGetResourceHandle(), library_);
    EXPECT_EQ(String(AfxGetResourceHandle(), 10345), "Library's message");
    // Reading a string asks only the module given; it does not fall back to the program.
    EXPECT_EQ(String(AfxGetResourceHandle(), 500), "");
    EXPECT_EQ(String(AfxGetInstanceHandle(), 10345), "Program's own message");

    AfxSetResourceHandle(AfxGetInstanceHandle());
    EXPECT_EQ(String(AfxGetResourceHandle(), 10345), "Program's own message");
}

TEST_F(Resources, FindResourceHandleTriesTheCurrentModuleThenTheProgram)
{
    AfxSetResourceHandle(library_);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(13005), RT_MENU), library_);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(10345), RT_STRING), library_);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(300), RT_MENU), AfxGetInstanceHandle());
    // Found in neither module, so the current one is returned; the result alone does not prove
    // that the resource exists.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(999), RT_MENU), library_);
    AfxSetResourceHandle(AfxGetInstanceHandle());
    // With the program as current module the library is no longer searched, although it is still
    // loaded and has this menu.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(13005), RT_MENU), AfxGetInstanceHandle());
}

struct Enumerated
{
    std::vector<std::string> names;
    // 0 means no stop, because the count is at least 1 by the time it is compared.
    std::size_t stopAfter = 0;
    HMODULE module;
};

// The collector travels through the LONG_PTR parameter as a pointer and must outlive the
// enumeration. A name is either a number carried in the pointer value or real text, so it has to
// be tested before it is read as a string.
BOOL CALLBACK_Collect(HMODULE module, LPCSTR, LPSTR name, LONG_PTR param)
{
    auto& seen = *reinterpret_cast<Enumerated*>(param);
    seen.module = module;
    seen.names.push_back(IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<std::uintptr_t>(name))
                                              : name);
    // False ends the enumeration: with stopAfter 2 the second name is still recorded, then the
    // calls stop.
    return seen.names.size() != seen.stopAfter;
}

TEST_F(Resources, EnumeratesNamesThenIdsAscendingUntilStopped)
{
    Enumerated all;
    EXPECT_TRUE(EnumResourceNames(library_, "SHADOW", CALLBACK_Collect, reinterpret_cast<LONG_PTR>(&all)));
    EXPECT_EQ(all.names, (std::vector<std::string>{"SOFT", "4700", "4701", "4702"}));
    EXPECT_EQ(all.module, library_);

    Enumerated stopped;
    stopped.stopAfter = 2;
    EXPECT_FALSE(
        EnumResourceNames(library_, "SHADOW", CALLBACK_Collect, reinterpret_cast<LONG_PTR>(&stopped)));
    EXPECT_EQ(stopped.names, (std::vector<std::string>{"SOFT", "4700"}));

    // A type without entries and an unknown module both return false, the same answer as a stopped
    // run, and the callback is not called.
    Enumerated none;
    EXPECT_FALSE(EnumResourceNames(library_, "GLOW", CALLBACK_Collect, reinterpret_cast<LONG_PTR>(&none)));
    EXPECT_FALSE(
        EnumResourceNames(HMODULE(0xFFFFFF), "SHADOW", CALLBACK_Collect, reinterpret_cast<LONG_PTR>(&none)));
    EXPECT_TRUE(none.names.empty());
}

// Each loader asks only the module it is given, and a null module means the program. A template
// that is absent and data that does not decode both give an empty result.
TEST_F(Resources, TemplatesLoadFromTheirModule)
{
    const auto dialog = LoadDialogTemplate(library_, MAKEINTRESOURCE(100));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption, "Effects");
    ASSERT_EQ(dialog->items.size(), 1u);
    EXPECT_EQ(dialog->items[0].className, "Button");
    EXPECT_FALSE(LoadDialogTemplate(AfxGetInstanceHandle(), MAKEINTRESOURCE(100)));
    EXPECT_FALSE(LoadDialogTemplate(library_, MAKEINTRESOURCE(101)));

    const auto menu = LoadMenuTemplate(library_, MAKEINTRESOURCE(13005));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(menu->items[1].flags, MenuItemTemplate::kMenuBreak);
    EXPECT_EQ(menu->items[1].id, 14116);
    EXPECT_TRUE(LoadMenuTemplate(HINSTANCE(), MAKEINTRESOURCE(300)));
    // Data under a template's type that is not a template.
    EXPECT_FALSE(LoadMenuTemplate(library_, MAKEINTRESOURCE(101)));
}

// A failed registration must leave the resources registered by SetUp in place.
TEST_F(Resources, ProgramResourcesMustBeALibrary)
{
    EXPECT_FALSE(ModuleTable::RegisterProgramResources(Bytes("not a library")));
    EXPECT_EQ(String(AfxGetInstanceHandle(), 7821), "Resource.dll");
}
} // namespace
