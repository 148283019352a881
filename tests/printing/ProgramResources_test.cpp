// The merge lists read their texts from the program's resource library, so
// every printing test runs with the built library beside the tests loaded
// into the resource manager, as start-up does.
#include "framework/resources/RResourceManager.h"
#include "platform/resources/Modules.h"

#include <gtest/gtest.h>

namespace
{
class RProgramResources : public testing::Environment
{
public:
    void SetUp() override
    {
        // Not fatal: a fatal failure here would skip every test, and a
        // skipped run passes.
        m_Library = LoadLibrary("Resource.dll");
        if (!m_Library)
        {
            ADD_FAILURE() << "Resource.dll is not in the program folder";
            return;
        }
        RResourceManager::GetResourceManager().AddResourceFile(m_Library);
    }

    void TearDown() override
    {
        if (!m_Library)
            return;
        RResourceManager::GetResourceManager().RemoveResourceFile(m_Library);
        FreeLibrary(m_Library);
    }

private:
    HMODULE m_Library{};
};

testing::Environment* const gProgramResources = testing::AddGlobalTestEnvironment(new RProgramResources);
} // namespace
