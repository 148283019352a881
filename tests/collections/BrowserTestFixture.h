// What a browser's dialog-script test stands on: the program's resource
// library, a settings store and a program folder of its own, the component
// servers, and the runner that plays the scripts of the modal dialogs.
#pragma once

#include "collections/BrowserCategory.h"
#include "framework/resources/RResourceManager.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/system/StoreRoot.h"
#include "tests/collections/ItemComponentFixtures.h"

#include <gtest/gtest.h>

class RBrowserTest : public testing::Test
{
protected:
    RBrowserTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        SetStoreRoot(m_Folder.Path() + "/store/");
        EXPECT_TRUE(m_Library) << "Resource.dll is not in the program folder";
        m_SavedResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Library);
        RResourceManager::GetResourceManager().AddResourceFile(m_Library);
        SetRememberedBrowserCategory(0);
    }
    ~RBrowserTest() override
    {
        m_Runner.CheckAllUsed();
        PumpPostedMessages();
        RResourceManager::GetResourceManager().RemoveResourceFile(m_Library);
        AfxSetResourceHandle(m_SavedResources);
        FreeLibrary(m_Library);
        SetStoreRoot(m_SavedStore);
    }

    ScopedServers m_Servers;
    // Loaded from the program folder, before the collections take it over.
    HMODULE m_Library = LoadLibrary("Resource.dll");
    RTestFolder m_Folder;
    std::string m_SavedStore = StoreRoot();
    RInstalledCollections m_Installed;
    RFixedComponentInfo m_Info;
    RScriptedModalRunner m_Runner;
    HINSTANCE m_SavedResources{};
};
