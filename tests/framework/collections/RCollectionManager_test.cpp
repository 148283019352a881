/*
 * Tests a shared manager that finds collection files in the program and user folders, opens those
 * of a requested type and reports a status. Openings are counted per type, so a type opened twice
 * hands out the same storages until it has been closed as often. The manager outlives each test,
 * which is why the tests pair openings with closes. The last test follows the path prefix for
 * images kept in a folder beside a collection.
 */
#include "framework/collections/RCollectionManager.h"

#include "platform/system/Files.h"
#include "tests/framework/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Writes a minimal collection file: a header chunk of nine 32-bit values, of which the second is
// the type and the last seven are zero.
void WriteCollection(const std::string& path, std::uint32_t type)
{
    RChunkStorage storage(RMBCString(path), 1);
    storage.AddChunk(MakeChunkTag("CLHD"));
    const std::uint32_t header[9] = {77, type};
    storage.Write(sizeof header, header);
    storage.Close();
}

// Points the global program and user folders at temporary ones for one test. Member order matters:
// the old folders are saved before the constructor body changes them, and temp must exist before
// program and user are built from it.
struct RFolders
{
    RFolders()
    {
        std::filesystem::create_directories(program + "/Collections");
        std::filesystem::create_directories(user + "/collections");
        SetProgramFolder(program + "/");
        SetUserDataFolder(user + "/");
    }
    // Restores the globals before the temp member is destroyed, so they do not go on naming the
    // temporary folders.
    ~RFolders()
    {
        SetProgramFolder(savedProgram);
        SetUserDataFolder(savedUser);
    }
    std::string savedProgram = ProgramFolder();
    std::string savedUser = UserDataFolder();
    TempFolder temp;
    std::string program = temp.File("program");
    std::string user = temp.File("user");
};
} // namespace

TEST(RCollectionManagerTest, StatusByType)
{
    RFolders folders;
    RCollectionManager& manager = RCollectionManager::TheCollectionManager();
    // Starts at a value none of the checks expect, so a call that left the status unwritten would
    // be noticed.
    std::uint32_t status = 99;
    EXPECT_EQ(manager.OpenCollectionsOfType(kGraphicCollection, &status).Count(), 0);
    EXPECT_EQ(status, kNoCollectionsInstalled);
    manager.CloseCollectionsOfType(kGraphicCollection);

    // Three bytes cannot form a collection, but the file is there, so the status moves from none
    // installed to none opened.
    WriteFileBytes(folders.program + "/Collections/bad.col", {1, 2, 3});
    EXPECT_EQ(manager.OpenCollectionsOfType(kGraphicCollection, &status).Count(), 0);
    EXPECT_EQ(status, kNoCollectionsOpened);
    manager.CloseCollectionsOfType(kGraphicCollection);

    // Three of the files below count: b.col and both a.col files, as equal names in the two
    // folders do not hide each other. The border collection has another type and d.txt another
    // extension.
    WriteCollection(folders.user + "/collections/a.col", kGraphicCollection);
    WriteCollection(folders.program + "/Collections/b.col", kGraphicCollection);
    WriteCollection(folders.program + "/Collections/a.col", kGraphicCollection);
    WriteCollection(folders.program + "/Collections/c.col", kBorderCollection);
    WriteCollection(folders.program + "/Collections/d.txt", kGraphicCollection);
    RArray<RChunkStorage*>& graphics = manager.OpenCollectionsOfType(kGraphicCollection, &status);
    EXPECT_EQ(status, kCollectionsOpened);
    EXPECT_EQ(graphics.Count(), 3);
    manager.CloseCollectionsOfType(kGraphicCollection);
    EXPECT_EQ(manager.OpenCollectionsOfType(kBorderCollection, &status).Count(), 1);
    manager.CloseCollectionsOfType(kBorderCollection);
}

TEST(RCollectionManagerTest, TypeOpenedTwiceSharesItsStorages)
{
    RFolders folders;
    WriteCollection(folders.program + "/Collections/a.col", kLineCollection);
    RCollectionManager& manager = RCollectionManager::TheCollectionManager();
    RArray<RChunkStorage*>& first = manager.OpenCollectionsOfType(kLineCollection);
    RArray<RChunkStorage*>& second = manager.OpenCollectionsOfType(kLineCollection);
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.Count(), 1);
    RChunkStorage* pShared = first[0];
    // Two openings less one close leave one, so the storages stay open; the third opening makes
    // two again, and two closes then bring the count to zero.
    manager.CloseCollectionsOfType(kLineCollection);
    std::uint32_t status = 99;
    RArray<RChunkStorage*>& third = manager.OpenCollectionsOfType(kLineCollection, &status);
    EXPECT_EQ(third[0], pShared); // still open: one opening remains
    EXPECT_EQ(status, kCollectionsOpened);
    manager.CloseCollectionsOfType(kLineCollection);
    manager.CloseCollectionsOfType(kLineCollection);
    manager.CloseCollectionsOfType(kLineCollection); // one close too many changes nothing
}

TEST(RCollectionManagerTest, ImagePrefixOnlyWhileTheFolderExists)
{
    RFolders folders;
    const std::string path = folders.program + "/Collections/photos.col";
    WriteCollection(path, kGraphicCollection);
    RCollectionManager& manager = RCollectionManager::TheCollectionManager();
    RChunkStorage* pCollection = manager.OpenCollectionsOfType(kGraphicCollection)[0];
    RMBCString prefix;
    manager.UpdateImageByReferencePathPrefix(pCollection);
    EXPECT_FALSE(manager.GetImageByReferencePathPrefix(pCollection, prefix));

    // The folder's name is the collection's path with ".images" added. Creating or removing it
    // takes effect through the update call, which therefore comes before each query.
    std::filesystem::create_directory(path + ".images");
    manager.UpdateImageByReferencePathPrefix(pCollection);
    ASSERT_TRUE(manager.GetImageByReferencePathPrefix(pCollection, prefix));
    // The prefix is compared in canonical form because the temporary path may run through symbolic
    // links; the final slash lets a file name be appended directly.
    EXPECT_EQ(prefix.ToStdString(), std::filesystem::canonical(path + ".images").string() + "/");
    EXPECT_EQ(prefix.ToStdString().front(), '/');

    std::filesystem::remove(path + ".images");
    manager.UpdateImageByReferencePathPrefix(pCollection);
    EXPECT_FALSE(manager.GetImageByReferencePathPrefix(pCollection, prefix));
    manager.CloseCollectionsOfType(kGraphicCollection);
    RCollectionCDLockManager::UnlockAllDrives();
}
