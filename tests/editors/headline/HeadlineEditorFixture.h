// The headline editor's tests: the real headline type from the text server,
// the templates and texts of the built resource library, and the scripted
// modal runner, whose failures fail the test.
#pragma once

#include "editors/RHeadlineDlg.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/resources/RResourceManager.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class RHeadlineEditorFixture : public testing::Test
{
protected:
    // The runner reports through this callback, so a script that goes wrong inside a modal dialog
    // becomes a failure of the running test.
    RHeadlineEditorFixture() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        m_Library = LoadLibrary("Resource.dll");
        // Read before the handle is replaced below, so that the destructor can put it back.
        m_PreviousResources = AfxGetResourceHandle();
        if (m_Library)
        {
            RResourceManager::GetResourceManager().AddResourceFile(m_Library);
            AfxSetResourceHandle(HINSTANCE(m_Library.id));
        }
        else
            ADD_FAILURE() << "Resource.dll is not in the program folder";
    }
    ~RHeadlineEditorFixture() override
    {
        // A script still queued here means that a dialog the test expected never opened.
        m_Runner.CheckAllUsed();
        if (m_Library)
        {
            // Undoes the set-up while the module is still loaded: the handle and the manager must
            // stop referring to the library before it is freed.
            AfxSetResourceHandle(m_PreviousResources);
            RResourceManager::GetResourceManager().RemoveResourceFile(m_Library);
            FreeLibrary(m_Library);
        }
    }

    // Passes ownership on only after the cast succeeds. A component without the headline interface
    // gives null, and whatever was found instead is freed.
    static std::unique_ptr<RHeadlineInterface> Headline(RComponentDocument& component)
    {
        std::unique_ptr<RInterface> found = component.GetInterface(kHeadlineInterfaceId);
        auto* headline = dynamic_cast<RHeadlineInterface*>(found.get());
        if (headline == nullptr)
            return nullptr;
        found.release();
        return std::unique_ptr<RHeadlineInterface>(headline);
    }
    static RHeadlineData DataOf(RComponentDocument& component)
    {
        std::unique_ptr<RHeadlineInterface> headline = Headline(component);
        // The data is copied into the result before the interface that supplied it is destroyed on
        // return. A component that is no headline gives default data, not a failure.
        return headline ? *headline->GetHeadlineData() : RHeadlineData();
    }
    static RHeadlineDlg& Editor(CDialog& dialog) { return static_cast<RHeadlineDlg&>(dialog); }

    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    HMODULE m_Library{};
    HINSTANCE m_PreviousResources{};
};
