// The installed collections: "*.col" files in the program folder's
// "Collections/" (opened read-only) and the user data folder's "collections/"
// (opened read-write), each folder in name order. Opening a type again shares
// the open storages; they close when every opening of the type has closed.
#pragma once

#include "framework/collections/CollectionType.h"
#include "framework/storage/RChunkStorage.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RArray.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// OpenCollectionsOfType's status: at least one opened; none installed;
// installed but none could be opened (damaged files are skipped).
inline constexpr std::uint32_t kCollectionsOpened = 0;
inline constexpr std::uint32_t kNoCollectionsInstalled = 1;
inline constexpr std::uint32_t kNoCollectionsOpened = 2;

class RCollectionManager
{
public:
    static RCollectionManager& TheCollectionManager();

    // The open collections of the type, owned by the manager, valid until the
    // matching CloseCollectionsOfType.
    RArray<RChunkStorage*>& OpenCollectionsOfType(CollectionType type, std::uint32_t* pStatus = nullptr);
    void CloseCollectionsOfType(CollectionType type);

    // Finds the collection's image folder again: "<file name>.images/" beside
    // the file, absolute and canonical, kept only while it exists.
    void UpdateImageByReferencePathPrefix(RChunkStorage* pCollection);
    // The folder found by the last update; false when there is none.
    bool GetImageByReferencePathPrefix(RChunkStorage* pCollection, RMBCString& prefix) const;

private:
    struct ROpenCollection
    {
        std::unique_ptr<RChunkStorage> storage;
        std::string path;
        std::string imagePrefix;
    };
    struct ROpenType
    {
        std::uint32_t openCount = 0;
        std::uint32_t status = kNoCollectionsInstalled;
        std::vector<ROpenCollection> collections;
        RArray<RChunkStorage*> storages;
    };

    ROpenCollection* FindCollection(RChunkStorage* pCollection);
    const ROpenCollection* FindCollection(RChunkStorage* pCollection) const;

    std::map<std::uint32_t, ROpenType> m_Types;
};

// Drive locks held while collections on a disc are in use; this system
// holds none, so there is nothing to release.
class RCollectionCDLockManager
{
public:
    static void UnlockAllDrives() {}
};
