// Fixture of the start-up tests: a scratch settings store, the machine facts
// of a machine that passes every check, dialogs and message boxes run by
// script, and the texts of the program's strings to compare alerts with.
#pragma once

#include "app/RCorvaneApplication.h"
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/RProjInfoTable.h"
#include "framework/config/ProgramConfigurations.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/gdi/Fonts.h"
#include "platform/shell/CDocument.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/system/Files.h"
#include "platform/system/SystemFacts.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline RSystemFacts PassingFacts()
{
    RSystemFacts facts;
    facts.majorVersion = 4;
    facts.minorVersion = 0;
    facts.processorType = PROCESSOR_INTEL_PENTIUM;
    facts.temporaryPath = "/tmp/";
    facts.temporaryFreeBytes = 1ull << 32;
    facts.screenWidth = 1024;
    facts.screenHeight = 768;
    facts.colourDepth = 32;
    return facts;
}

// The text of a string of a library beside the tests, or of the program's own table.
inline std::string LibraryString(const char* library, UINT id)
{
    const HMODULE module = library ? LoadLibrary(library) : HMODULE();
    char text[1024] = {};
    LoadString(module, id, text, sizeof text);
    if (module)
        FreeLibrary(module);
    return text;
}

inline std::string ResourceString(UINT id)
{
    return LibraryString("Resource.dll", id);
}

// A test's projects close without the question about their changes.
inline void DiscardChanges(const RStandaloneApplication& application)
{
    for (CDocument* document : application.GetDocumentList())
        document->SetModifiedFlag(FALSE);
}

class StartupTest : public testing::Test
{
protected:
    StartupTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        // A default font that is installed, so only the tests of the font
        // check see its notice.
        const std::vector<std::string> families = GetInstalledFontFamilies();
        if (!families.empty())
        {
            RCorvaneUserPreferences preferences;
            preferences.SetStringValue(RCorvaneUserPreferences::kDefaultFont, families.front());
        }
    }

    ~StartupTest() override
    {
        m_Runner.CheckAllUsed();
        RApplication::m_gsApplicationGlobals.m_fAuthoring = false;
        SetProgramFolder(m_ProgramFolder);
    }

    // The picker shown at start-up is closed without a project.
    void QueueClosedPicker() { m_Runner.Queue(1705, RDialogScript().End(IDCANCEL)); }

    void AnswerAlerts(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            m_Runner.QueueMessageBoxAnswer(IDOK);
    }

    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const RRecordedMessageBox& box : m_Runner.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    const std::string m_ProgramFolder = ProgramFolder();
    CScratchFolder m_Scratch;
    std::optional<RScopedSystemFacts> m_Facts{std::in_place, PassingFacts()};
    RScriptedModalRunner m_Runner;
};

// The program started as it starts, its picker closed without a project.
class StartedProgramTest : public StartupTest
{
protected:
    StartedProgramTest()
    {
        QueueClosedPicker();
        m_fStarted = m_Application.InitInstance() != FALSE;
        m_pFrame = dynamic_cast<RCorvaneMainframe*>(m_Application.m_pMainWnd);
    }
    ~StartedProgramTest() override
    {
        DiscardChanges(m_Application);
        if (m_pFrame)
            m_pFrame->CloseAllDocuments();
        m_Application.ExitInstance();
    }

    // A new project of the shipped type in its project window, as the picker leaves it.
    RCorvaneDocument* NewProject(EProjType type)
    {
        RCorvaneDocument* document = m_Application.CreateProjectDocument(
            RProjectParams(type, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(type)));
        if (document)
            document->InitialUpdate();
        return document;
    }

    RCorvaneApplication m_Application;
    bool m_fStarted = false;
    RCorvaneMainframe* m_pFrame = nullptr;
};
