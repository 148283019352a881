// Helpers of the component model tests: a selection kept as a list, the
// test servers' program folder, and documents written to and read from
// bytes in memory.
#pragma once

#include "framework/actions/IComponentSelection.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentManager.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "platform/system/Files.h"

#include <algorithm>
#include <vector>

class RListSelection : public IComponentSelection
{
public:
    std::vector<RComponentDocument*> GetSelectedComponents() const override { return m_Components; }
    void UnselectAll() override { m_Components.clear(); }
    void Select(RComponentDocument* component) override { m_Components.push_back(component); }
    void Unselect(RComponentDocument* component) override { std::erase(m_Components, component); }

private:
    std::vector<RComponentDocument*> m_Components;
};

// Puts a manager into the application globals for the test's lifetime;
// with servers, the test servers' program folder is the program folder.
class ScopedComponentManager
{
public:
    explicit ScopedComponentManager(bool loadServers)
        : m_OldFolder(ProgramFolder()), m_pOld(RApplication::m_gsApplicationGlobals.m_pComponentManager)
    {
        if (loadServers)
        {
            SetProgramFolder(DESIGNER_TEST_PROGRAM_DIR);
            m_Loaded = m_Manager.LoadComponentServers();
        }
        RApplication::m_gsApplicationGlobals.m_pComponentManager = &m_Manager;
    }
    ~ScopedComponentManager()
    {
        RApplication::m_gsApplicationGlobals.m_pComponentManager = m_pOld;
        SetProgramFolder(m_OldFolder);
    }
    RComponentManager& operator*() { return m_Manager; }
    RComponentManager* operator->() { return &m_Manager; }
    int Loaded() const { return m_Loaded; }

private:
    std::string m_OldFolder;
    RComponentManager* m_pOld;
    RComponentManager m_Manager;
    int m_Loaded = 0;
};

inline std::vector<std::uint8_t> WriteToBytes(const RDocument& document)
{
    RBufferStream stream;
    {
        RChunkStorage storage(stream, 1);
        document.Write(storage, kWriteFile);
        storage.Close();
    }
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

inline void ReadFromBytes(RDocument& document, const std::vector<std::uint8_t>& bytes)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RChunkStorage storage(stream, 0);
    document.Read(storage, kReadFile);
}
