/*
 * Checks the module functions: what a name may open, how loads are counted, and what a handle
 * answers while loaded and after it is freed. Tests put files in a program folder and then load
 * them by name. Three kinds of module appear: resource libraries opened as data, one sockets
 * provider registered from code, and component servers, which are real shared objects loaded by
 * path. Handles are counted, so each successful load needs its own FreeLibrary.
 */
#include "platform/resources/Modules.h"

#include "tests/platform/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>

namespace
{
using namespace resource_test;

constexpr std::string_view kLibrarySource = "STRINGTABLE\n 1 \"one\"\nEND\n";

int FakeSocket()
{
    return 42;
}
int FakeClose()
{
    return 7;
}

class Modules : public ProgramFolderTest
{
};

TEST_F(Modules, BareNameOpensTheLibraryInTheProgramFolder)
{
    PackLibrary("Resource.dll", kLibrarySource);
    const HMODULE module = LoadLibrary("Resource.dll");
    ASSERT_TRUE(module);
    // Windows callers traditionally take a result of 32 or less from LoadLibrary as an error code,
    // so a real handle has to be above that.
    EXPECT_GT(module.id, 32u);
    char path[512];
    const DWORD length = GetModuleFileName(module, path, sizeof path);
    EXPECT_EQ(std::string(path, length), (Folder() / "Resource.dll").string());
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(Modules, BareNameNeverSearchesTheCurrentFolder)
{
    const fs::path elsewhere = Folder() / "elsewhere";
    fs::create_directories(elsewhere);
    // The file is a valid library in what becomes the current folder, so a search there would find
    // it and fail the test.
    WriteFile(elsewhere / "Picker.dll", Pack(kLibrarySource));
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere);
    const HMODULE module = LoadLibrary("Picker.dll");
    // The current folder belongs to the whole process, so it is put back before the check, ahead
    // of anything that relies on it.
    fs::current_path(previous);
    EXPECT_FALSE(module);
}

TEST_F(Modules, NamesThatAreNotBareFileNamesAreNotFound)
{
    PackLibrary("Resource.dll", kLibrarySource);
    fs::create_directories(Folder() / "sub");
    // With a good library at both places, the paths to them are refused for their form and not
    // because a file is absent.
    WriteFile(Folder() / "sub/Resource.dll", Pack(kLibrarySource));
    for (const char* name : {"sub/Resource.dll", "./Resource.dll", "sub\\Resource.dll", "..", ".",
                             "/usr/lib/x86_64-linux-gnu/libc.so.6", "WS2_32.DLL", "Missing.dll"})
    {
        EXPECT_FALSE(LoadLibrary(name)) << name;
    }
    const std::string absolute = (Folder() / "Resource.dll").string();
    EXPECT_FALSE(LoadLibrary(absolute.c_str()));
    EXPECT_FALSE(LoadLibrary(nullptr));
}

TEST_F(Modules, DamagedOrForeignFilesDoNotLoad)
{
    std::vector<std::byte> truncated = Pack(kLibrarySource);
    // One missing byte at the end is enough for the file to be rejected.
    truncated.resize(truncated.size() - 1);
    WriteFile(Folder() / "Truncated.dll", truncated);
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7f escape. The length is given so that the view covers exactly these 7 bytes.
    WriteFile(Folder() / "Code.so", std::string_view("\x7f"
                                                     "ELF\x02\x01\x01",
                                                     7));
    fs::create_directories(Folder() / "Folder.dll");
    for (const char* name : {"Truncated.dll", "Code.so", "Folder.dll"})
        EXPECT_FALSE(LoadLibrary(name)) << name;
}

TEST_F(Modules, LoadsAreCountedAndFreedHandlesStayDead)
{
    PackLibrary("Resource.dll", kLibrarySource);
    const HMODULE first = LoadLibrary("Resource.dll");
    // Opening as a data file gives the same handle and adds to the same count, which is now 2.
    const HMODULE second = LoadLibraryEx("Resource.dll", {}, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    // Module names match without regard to case.
    EXPECT_EQ(GetModuleHandle("RESOURCE.DLL"), first);
    EXPECT_TRUE(FreeLibrary(first));
    // One of the two loads is still held, so the module stays until the second FreeLibrary.
    EXPECT_EQ(GetModuleHandle("Resource.dll"), first);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_FALSE(GetModuleHandle("Resource.dll"));
    EXPECT_FALSE(FreeLibrary(first));
    char path[64] = "unchanged";
    EXPECT_EQ(GetModuleFileName(first, path, sizeof path), 0u);

    const HMODULE again = LoadLibrary("Resource.dll");
    EXPECT_TRUE(again);
    // A reloaded library gets a new handle, so an old one kept by mistake cannot reach it.
    EXPECT_NE(again, first);
    FreeLibrary(again);
}

TEST_F(Modules, ProgramModuleIsAlwaysThere)
{
    const HMODULE program = GetModuleHandle(nullptr);
    EXPECT_TRUE(program);
    EXPECT_EQ(program, ModuleTable::ProgramModule());
    // The program's own module is not counted like the others and cannot be freed.
    EXPECT_FALSE(FreeLibrary(program));
    char path[512];
    // A default-constructed handle stands for the program here, as the null name does for
    // GetModuleHandle.
    const DWORD length = GetModuleFileName(HMODULE(), path, sizeof path);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(fs::path(std::string(path, length)).parent_path(), Folder());
}

TEST_F(Modules, ModuleFileNameTruncatesAndTerminates)
{
    PackLibrary("Resource.dll", kLibrarySource);
    const HMODULE module = LoadLibrary("Resource.dll");
    const std::string full = (Folder() / "Resource.dll").string();
    const DWORD size = static_cast<DWORD>(full.size());
    struct Case
    {
        DWORD bufferSize;
        DWORD answer;
        std::string text;
    };
    // The text is cut to leave room for the terminator. With a full path of n characters, a buffer
    // of n + 1 holds it all and the answer is n. A buffer of n holds n - 1 characters and the
    // answer is again n, so an answer equal to the buffer size means the path was cut. A buffer of
    // 4 gives 3 characters.
    for (const Case& c : {Case{size + 1, size, full}, Case{size, size, full.substr(0, size - 1)},
                          Case{4, 4, full.substr(0, 3)}, Case{1, 1, ""}})
    {
        std::vector<char> buffer(c.bufferSize + 1, 'x');
        EXPECT_EQ(GetModuleFileName(module, buffer.data(), c.bufferSize), c.answer) << c.bufferSize;
        EXPECT_EQ(std::string(buffer.data()), c.text) << c.bufferSize;
    }
    // With a size of 0 there is no room even for a terminator, so nothing may be written.
    char untouched = 'x';
    EXPECT_EQ(GetModuleFileName(module, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'x');
    FreeLibrary(module);
}

TEST_F(Modules, SocketsNamesOpenOnlyTheRegisteredProvider)
{
    // Until a provider is registered, this name opens nothing.
    EXPECT_FALSE(LoadLibrary("WSOCK32.DLL"));
    ModuleTable::RegisterSocketsProvider({{"socket", reinterpret_cast<FARPROC>(&FakeSocket)},
                                          {"closesocket", reinterpret_cast<FARPROC>(&FakeClose)}});
    const HMODULE byName = LoadLibrary("wsock32.dll");
    const HMODULE byEmptyName = LoadLibrary("");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName, byEmptyName);
    EXPECT_EQ(GetModuleHandle("WSOCK32.DLL"), byName);

    const auto socketProc = reinterpret_cast<int (*)()>(GetProcAddress(byName, "socket"));
    ASSERT_NE(socketProc, nullptr);
    EXPECT_EQ(socketProc(), 42);
    // Function names, unlike module names, must match in case. Unknown names and lookups by number
    // also give null.
    EXPECT_EQ(GetProcAddress(byName, "Socket"), nullptr);
    EXPECT_EQ(GetProcAddress(byName, "initWinsock"), nullptr);
    EXPECT_EQ(GetProcAddress(byName, MAKEINTRESOURCE(1)), nullptr);
    // A data file is never the provider.
    EXPECT_FALSE(LoadLibraryEx("WSOCK32.DLL", {}, LOAD_LIBRARY_AS_DATAFILE));
    // The provider was loaded twice, so it takes two calls before its name is no longer found.
    FreeLibrary(byName);
    FreeLibrary(byEmptyName);
    EXPECT_FALSE(GetModuleHandle("WSOCK32.DLL"));
}

TEST_F(Modules, ConfiguredModuleNamesOpenNothing)
{
    // The names a shared settings file may hold for the sockets layer.
    PackLibrary("Resource.dll", kLibrarySource);
    // The file really is in the program folder, so the bare name thunk.so is refused for what it
    // contains and not for being absent.
    WriteFile(Folder() / "thunk.so", std::string_view("\x7f"
                                                      "ELF",
                                                      4));
    ModuleTable::RegisterSocketsProvider({{"socket", reinterpret_cast<FARPROC>(&FakeSocket)}});
    for (const char* name : {"WS2_32.DLL", "thunk.so", "/tmp/evil.so", "../thunk.so", "libc.so.6"})
        EXPECT_FALSE(LoadLibrary(name)) << name;
    // A resource library opens as data, and answers no functions.
    const HMODULE resources = LoadLibrary("Resource.dll");
    EXPECT_EQ(GetProcAddress(resources, "initWinsock"), nullptr);
    FreeLibrary(resources);
}

class ComponentServers : public ProgramFolderTest
{
protected:
    // A real shared object to stand for a component server: the maths
    // library this test links, copied under the program folder.
    static fs::path SharedObject()
    {
        Dl_info info{};
        // The typed pointer selects the double version among the overloads of std::cos.
        double (*cosine)(double) = &std::cos;
        // dladdr returns 0 when it cannot match the address to a loaded object. The empty path
        // then returned stops the calling test at its assertion.
        if (dladdr(reinterpret_cast<void*>(cosine), &info) == 0 || info.dli_fname == nullptr)
            return {};
        return info.dli_fname;
    }
};

TEST_F(ComponentServers, LoadByAbsolutePathUnderComponents)
{
    const fs::path object = SharedObject();
    ASSERT_FALSE(object.empty());
    fs::create_directories(Folder() / "Components");
    fs::copy_file(object, Folder() / "Components/maths.so");
    const HMODULE server = ModuleTable::LoadComponentServer(Folder() / "Components/maths.so");
    ASSERT_TRUE(server);
    // Loading the same path again returns the same handle and counts once more. That is why two
    // calls to FreeLibrary succeed below and the third fails.
    EXPECT_EQ(ModuleTable::LoadComponentServer(Folder() / "Components/maths.so"), server);
    const auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(server, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(server, "no_such_function"), nullptr);
    EXPECT_TRUE(FreeLibrary(server));
    EXPECT_TRUE(FreeLibrary(server));
    EXPECT_FALSE(FreeLibrary(server));
}

TEST_F(ComponentServers, AnyOtherLocationIsRefused)
{
    const fs::path object = SharedObject();
    ASSERT_FALSE(object.empty());
    fs::create_directories(Folder() / "Components/sub");
    fs::create_directories(Folder() / "Other");
    fs::copy_file(object, Folder() / "Other/maths.so");
    fs::copy_file(object, Folder() / "Components/sub/maths.so");
    fs::create_symlink(Folder() / "Other/maths.so", Folder() / "Components/link.so");
    // In turn: a relative path, a place outside Components, a way out through two dots, and a
    // single dot that is refused although the file lies inside. Then come a link whose target is
    // outside, the folder itself, a missing file and the library's original place.
    const fs::path cases[] = {
        "Components/sub/maths.so",
        Folder() / "Other/maths.so",
        Folder() / "Components/../Other/maths.so",
        Folder() / "Components/./sub/maths.so",
        Folder() / "Components/link.so",
        Folder() / "Components",
        Folder() / "Components/missing.so",
        object,
    };
    for (const fs::path& path : cases)
        EXPECT_FALSE(ModuleTable::LoadComponentServer(path)) << path;
    // Allowed below Components/, when nothing leaves it.
    const HMODULE nested = ModuleTable::LoadComponentServer(Folder() / "Components/sub/maths.so");
    EXPECT_TRUE(nested);
    FreeLibrary(nested);
}
} // namespace
