// Fixtures of the tests that turn collection items into components: the real
// component servers, a program folder whose Collections/ holds built
// collections opened through the collection manager, and a component
// information with fixed answers.
#pragma once

#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "framework/collections/RCollectionManager.h"
#include "platform/system/Files.h"
#include "tests/collections/CollectionFixtures.h"
#include "tests/components/ServerTestSupport.h"

#include <filesystem>
#include <string>

class RFixedComponentInfo : public IComponentInfo
{
public:
    RRealSize GetMaxObjectSize(const RMBCString&) override { return {31680, 31680}; }
    RRealSize GetMinObjectSize(const RMBCString&, bool) override { return {101, 101}; }
    RRealSize GetDefaultObjectSize(const RMBCString& type) override
    {
        return type == RMBCString("Border") ? RRealSize(5760, 1440) : defaultSize;
    }
    RComponentAttributes GetDefaultObjectAttributes(const RMBCString&) override { return {}; }
    RDocument* GetTopLevelDocument() override { return nullptr; }

    RRealSize defaultSize{2880, 1440};
};

// A program folder for the collection manager; its graphic collections are
// opened for the fixture's lifetime once Open is called.
class RInstalledCollections
{
public:
    RInstalledCollections() : m_SavedProgram(ProgramFolder()), m_SavedUser(UserDataFolder())
    {
        std::filesystem::create_directories(m_Folder.File("program/Collections"));
        std::filesystem::create_directories(m_Folder.File("user/collections"));
        SetProgramFolder(m_Folder.File("program/"));
        SetUserDataFolder(m_Folder.File("user/"));
    }
    ~RInstalledCollections()
    {
        if (m_fOpen)
        {
            RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kGraphicCollection);
        }
        SetProgramFolder(m_SavedProgram);
        SetUserDataFolder(m_SavedUser);
    }

    std::string CollectionPath(const std::string& name) const
    {
        return m_Folder.File("program/Collections/" + name);
    }
    std::string ImageFolder(const std::string& name) const { return CollectionPath(name) + ".images"; }

    // Builds the manifest into Collections/name; fReferenced writes its
    // pictures into the collection's image folder.
    void Install(const std::string& name, const std::string& manifest, bool fReferenced = false,
                 const std::string& damage = "")
    {
        RBuildOptions options;
        if (fReferenced)
        {
            std::filesystem::create_directories(ImageFolder(name));
            options.referencedImageFolder = ImageFolder(name);
        }
        options.damage = damage;
        WriteBytes(CollectionPath(name), BuildCollection(ParseManifest(manifest), options));
    }

    RArray<RChunkStorage*>& Open()
    {
        m_fOpen = true;
        return RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kGraphicCollection);
    }

private:
    RTestFolder m_Folder;
    std::string m_SavedProgram;
    std::string m_SavedUser;
    bool m_fOpen = false;
};

// Every item of the collections, in name order.
class RAllItems
{
public:
    explicit RAllItems(RArray<RChunkStorage*>& collections) : m_Searcher(collections)
    {
        m_Searcher.SetCriteria(RGraphicCategorySearchCriteria());
        m_pResults = &m_Searcher.Search(0);
    }
    const SearchResult& ByName(const std::string& name) const
    {
        for (int i = 0; i < m_pResults->Count(); ++i)
        {
            if (name == (*m_pResults)[i].name)
            {
                return (*m_pResults)[i];
            }
        }
        throw std::runtime_error("no item " + name);
    }
    RArray<SearchResult>& Results() { return *m_pResults; }

private:
    RCollectionSearcher<RGraphicCategorySearchCollection> m_Searcher;
    RArray<SearchResult>* m_pResults;
};
