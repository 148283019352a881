/*
 * Opens installed collection files by type and shares them through a count per type. The first
 * opening scans both folders and keeps the files whose header names the wanted type; later
 * openings return the same storages without a new scan, so files added meanwhile stay unseen until
 * the type has been fully closed. Image folders belong to an open collection, found by its storage
 * pointer, and are known only after UpdateImageByReferencePathPrefix has run for it.
 */
#include "framework/collections/RCollectionManager.h"

#include "platform/system/FileFind.h"
#include "platform/system/Files.h"

#include <algorithm>
#include <filesystem>

namespace
{
constexpr YChunkTag kTagCLHD = MakeChunkTag("CLHD");

// The "*.col" files of a folder, in name order.
std::vector<std::string> FindCollectionFiles(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile((folder + "*.col").c_str(), &data);
    // A missing folder or one without matches simply gives an empty list.
    if (search == INVALID_HANDLE_VALUE)
    {
        return names;
    }
    do
    {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        {
            names.emplace_back(data.cFileName);
        }
    } while (FindNextFile(search, &data));
    FindClose(search);
    // The search promises no order of its own, so the names are sorted.
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
    {
        name = folder + name;
    }
    return names;
}

// The collection type in the header's second u32.
std::uint32_t ReadCollectionType(RChunkStorage& storage)
{
    storage.SelectRootChunk();
    // Both u32 values must be present, although only the second is used. The exception reaches
    // OpenCollectionsOfType, which counts the file as damaged.
    if (storage.Start(kTagCLHD, 0).End() || storage.GetCurrentChunkSize() < 8)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    std::uint8_t bytes[8];
    storage.Read(sizeof bytes, bytes);
    storage.SelectRootChunk();
    // Low byte first: bytes 4 to 7 holding 5, 0, 0, 0 give 5, kBorderCollection.
    return static_cast<std::uint32_t>(bytes[4]) | (static_cast<std::uint32_t>(bytes[5]) << 8) |
           (static_cast<std::uint32_t>(bytes[6]) << 16) | (static_cast<std::uint32_t>(bytes[7]) << 24);
}

std::unique_ptr<RChunkStorage> OpenStorage(const std::string& path, bool fWritable)
{
    if (fWritable)
    {
        try
        {
            return std::make_unique<RChunkStorage>(RMBCString(path), 2);
        }
        catch (YException)
        {
            // A file the user cannot write is still read.
        }
    }
    // A failure here is not caught and goes on to the caller.
    return std::make_unique<RChunkStorage>(RMBCString(path), 0);
}
} // namespace

RCollectionManager& RCollectionManager::TheCollectionManager()
{
    static RCollectionManager manager;
    return manager;
}

RArray<RChunkStorage*>& RCollectionManager::OpenCollectionsOfType(CollectionType type, std::uint32_t* pStatus)
{
    // Map entries keep their address when other types are added, so the returned reference holds
    // until this type is erased.
    ROpenType& open = m_Types[type];
    // The count rises even when nothing is found, so an opening with a failure status still needs
    // its matching close.
    if (open.openCount++ == 0)
    {
        bool fAnyOfType = false;
        struct RFolder
        {
            std::string path;
            bool fWritable;
        };
        const RFolder folders[] = {{ProgramFolder() + "Collections/", false},
                                   {UserDataFolder() + "collections/", true}};
        for (const RFolder& folder : folders)
        {
            for (const std::string& path : FindCollectionFiles(folder.path))
            {
                try
                {
                    std::unique_ptr<RChunkStorage> storage = OpenStorage(path, folder.fWritable);
                    // A file of another type closes again here and does not affect the status.
                    if (ReadCollectionType(*storage) != type)
                    {
                        continue;
                    }
                    // The raw pointer stays good when the vector grows, because only the owning
                    // pointers move, not the storages.
                    open.storages.Append(storage.get());
                    open.collections.push_back({std::move(storage), path, {}});
                }
                catch (...)
                {
                    // A damaged file may be of any type: it counts as installed.
                    fAnyOfType = true;
                }
            }
        }
        // One damaged file and no match gives kNoCollectionsOpened; nothing but files of other
        // types gives kNoCollectionsInstalled.
        open.status = !open.collections.empty() ? kCollectionsOpened
                      : fAnyOfType               ? kNoCollectionsOpened
                                                 : kNoCollectionsInstalled;
    }
    if (pStatus)
    {
        *pStatus = open.status;
    }
    return open.storages;
}

void RCollectionManager::CloseCollectionsOfType(CollectionType type)
{
    const auto found = m_Types.find(type);
    if (found == m_Types.end())
    {
        return;
    }
    // The last close erases the entry, which destroys its storages and ends every pointer handed
    // out for the type.
    if (--found->second.openCount == 0)
    {
        m_Types.erase(found);
    }
}

RCollectionManager::ROpenCollection* RCollectionManager::FindCollection(RChunkStorage* pCollection)
{
    return const_cast<ROpenCollection*>(std::as_const(*this).FindCollection(pCollection));
}

const RCollectionManager::ROpenCollection* RCollectionManager::FindCollection(RChunkStorage* pCollection) const
{
    for (const auto& [type, open] : m_Types)
    {
        for (const ROpenCollection& collection : open.collections)
        {
            if (collection.storage.get() == pCollection)
            {
                return &collection;
            }
        }
    }
    return nullptr;
}

void RCollectionManager::UpdateImageByReferencePathPrefix(RChunkStorage* pCollection)
{
    ROpenCollection* pOpen = FindCollection(pCollection);
    if (!pOpen)
    {
        return;
    }
    // Cleared first, so a folder that has disappeared leaves no old prefix behind.
    pOpen->imagePrefix.clear();
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::canonical(std::filesystem::absolute(pOpen->path + ".images", error), error);
    if (!error && std::filesystem::is_directory(folder, error))
    {
        // The closing slash lets a file name be appended directly.
        pOpen->imagePrefix = folder.string() + "/";
    }
}

bool RCollectionManager::GetImageByReferencePathPrefix(RChunkStorage* pCollection, RMBCString& prefix) const
{
    const ROpenCollection* pOpen = FindCollection(pCollection);
    // On false, prefix keeps the caller's value.
    if (!pOpen || pOpen->imagePrefix.empty())
    {
        return false;
    }
    prefix = RMBCString(pOpen->imagePrefix);
    return true;
}
