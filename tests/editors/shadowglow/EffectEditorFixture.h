// The effect editors' tests: the real component servers, the templates,
// presets and pictures of the built resource library, and the scripted
// modal runner, whose failures fail the test.
#pragma once

#include "framework/resources/RResourceManager.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

class REffectEditorFixture : public testing::Test
{
protected:
    REffectEditorFixture() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        m_Library = LoadLibrary("Resource.dll");
        m_PreviousResources = AfxGetResourceHandle();
        if (!m_Library)
        {
            ADD_FAILURE() << "Resource.dll is not in the program folder";
            return;
        }
        RResourceManager::GetResourceManager().AddResourceFile(m_Library);
        AfxSetResourceHandle(HINSTANCE(m_Library.id));
    }
    ~REffectEditorFixture() override
    {
        m_Runner.CheckAllUsed();
        if (!m_Library)
            return;
        AfxSetResourceHandle(m_PreviousResources);
        RResourceManager::GetResourceManager().RemoveResourceFile(m_Library);
        FreeLibrary(m_Library);
    }

    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    HMODULE m_Library{};
    HINSTANCE m_PreviousResources{};
};
