/*
 * Checks how a store descriptor becomes a place: names are cut to eight characters, kind and scope
 * choose a file path or a registry key, and the folders above a file are created. The tests are
 * independent of each other, and those that need a Windows folder or real directories use a
 * scratch folder of their own.
 */
#include "launchers/webaccess/store/StoreLocation.h"

#include "platform/system/Registry.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

TEST(StoreLocationTest, NamesAreShortenedToEightCharacters)
{
    // Longer names share eight characters among their words: two words give four each, four words
    // two each, and three words four, two and two. A blank counts towards the first word's four,
    // as in "Big " + "Co" + "Lt". A name that already fits is kept, with an underscore for its
    // blank.
    const struct
    {
        const char* name;
        const char* shortened;
    } cases[] = {
        {"Alpha Beta", "AlphBeta"},
        {"Alpha Beta Gamma Delta", "AlBeGaDe"},
        {"Big Co Ltd", "Big CoLt"},
        {"Kettleridge Software", "KettSoft"},
        {"The Inkhaven Family", "The InFa"},
        {"Big Co", "Big_Co"},
        {"Eightchr", "Eightchr"},
        {"A Bcdefghij", "A Bcde"}, // a short first word gives no more than its blank
    };
    for (const auto& test : cases)
        EXPECT_EQ(ShortenStoreName(test.name), test.shortened) << test.name;
}

// Fills in the two names already shortened, so the expected paths depend on kind, scope and file
// name alone.
StoreDescriptor Descriptor(std::uint32_t kind, std::uint32_t scope, const char* fileName,
                           const char* extra = "")
{
    StoreDescriptor descriptor;
    descriptor.kind = kind;
    descriptor.scope = scope;
    descriptor.nameCount = 2;
    std::strcpy(descriptor.names[0], "KettSoft");
    std::strcpy(descriptor.names[1], "The InFa");
    std::strcpy(descriptor.fileName, fileName);
    std::strcpy(descriptor.extraSubKey, extra);
    return descriptor;
}

TEST(StoreLocationTest, DescriptorsGiveTheirFileOrKey)
{
    CScratchFolder scratch;
    const std::string windows = scratch.Root();
    // Scopes 1 and 2 lie below the Windows folder, while 3 gives a relative path. An unknown scope
    // such as 7 drops both the scope folder and SOFTWARE. A file name without an extension gains
    // .INI; a registry key loses it and takes the extra key at its end. The registry has no place
    // for scope 3.
    const struct
    {
        StoreDescriptor descriptor;
        std::optional<std::string> path;
        HKEY root;
    } cases[] = {
        {Descriptor(kStoreKindFile, 1, "NIMBREL.INI"),
         windows + "KRSTORE/SCOPEUSR/SOFTWARE/KettSoft/The InFa/NIMBREL.INI", HKEY()},
        {Descriptor(kStoreKindFile, 2, "NIMBREL.INI"),
         windows + "KRSTORE/SCOPELOC/SOFTWARE/KettSoft/The InFa/NIMBREL.INI", HKEY()},
        {Descriptor(kStoreKindFile, 3, "NIMBREL.INI"),
         "KRSTORE/SCOPENET/SOFTWARE/KettSoft/The InFa/NIMBREL.INI", HKEY()},
        {Descriptor(kStoreKindFile, 7, "NIMBREL.INI"), "KRSTORE/KettSoft/The InFa/NIMBREL.INI", HKEY()},
        {Descriptor(kStoreKindFile, 1, "NIMBREL"),
         windows + "KRSTORE/SCOPEUSR/SOFTWARE/KettSoft/The InFa/NIMBREL.INI", HKEY()},
        {Descriptor(kStoreKindRegistry, 1, "NIMBREL.INI"), "SOFTWARE\\KettSoft\\The InFa\\NIMBREL",
         HKEY_CURRENT_USER},
        {Descriptor(kStoreKindRegistry, 2, "NIMBREL.INI", "Extra\\Key"),
         "SOFTWARE\\KettSoft\\The InFa\\NIMBREL\\Extra\\Key", HKEY_LOCAL_MACHINE},
        {Descriptor(kStoreKindRegistry, 3, "NIMBREL.INI"), std::nullopt, HKEY()},
    };
    for (const auto& test : cases)
    {
        // Path and root start with wrong values, so a call that leaves either untouched fails.
        // File rows expect an empty root, which means that it has to be cleared.
        char path[512] = "stale";
        HKEY root{0x1234u};
        const bool located = LocateStore(test.descriptor, path, sizeof path, root);
        ASSERT_EQ(located, test.path.has_value()) << test.descriptor.kind << " " << test.descriptor.scope;
        if (!located)
            continue;
        EXPECT_EQ(path, *test.path);
        EXPECT_EQ(root, test.root) << path;
    }
    // Eight bytes cannot hold the path, and the call must fail rather than return a shortened one.
    char small[8];
    HKEY root;
    EXPECT_FALSE(LocateStore(Descriptor(kStoreKindFile, 1, "NIMBREL.INI"), small, sizeof small, root));
}

TEST(StoreLocationTest, FoldersAreMadeWithTheirParents)
{
    CScratchFolder scratch;
    const std::string base = scratch.Path();
    // 3 is the answer when there is no local folder to make; 0 means that the folders are there,
    // whether new or old.
    EXPECT_EQ(CreateStoreFolders("NIMBREL.INI"), 3u) << "no folder part";
    EXPECT_EQ(CreateStoreFolders("//server/share/NIMBREL.INI"), 3u) << "a network share";

    const std::string deep = base + "one/two/three/NIMBREL.INI";
    EXPECT_EQ(CreateStoreFolders(deep.c_str()), 0u);
    // The struct keyword is needed because stat is also the name of the function called below.
    struct stat facts
    {
    };
    ASSERT_EQ(::stat((base + "one/two/three").c_str(), &facts), 0);
    EXPECT_TRUE(S_ISDIR(facts.st_mode));
    // Only the owner may enter the new folder.
    EXPECT_EQ(facts.st_mode & 0777, 0700u);
    EXPECT_EQ(CreateStoreFolders(deep.c_str()), 0u) << "an existing folder";

    std::ofstream(base + "file") << "x";
    EXPECT_NE(CreateStoreFolders((base + "file/below/NIMBREL.INI").c_str()), 0u) << "a file on the path";
    // A regular file in the middle of a path counts as "not found" here, so exists gives false
    // instead of throwing.
    EXPECT_FALSE(fs::exists(base + "file/below"));
}
} // namespace
