// Dialog tests: a program resource module holding the test's templates and
// strings, and the scripted modal runner, whose failures fail the test.
#pragma once

#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dialog_test
{
inline DialogItemTemplate Item(const char* className, WORD id, DWORD style, const char* text = "")
{
    DialogItemTemplate item;
    item.className = className;
    item.id = id;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = 4;
    // Gives each id its own row, 14 units apart for a height of 12: id 1 lands at 18 and id 2 at
    // 32. Ids that differ by a multiple of 16 share a row and overlap.
    item.y = static_cast<SHORT>(4 + 14 * (id % 16));
    item.cx = 60;
    item.cy = 12;
    item.text = text;
    return item;
}

inline DialogTemplate Dialog(DWORD style, std::vector<DialogItemTemplate> items, const char* caption = "Test")
{
    DialogTemplate dialog;
    dialog.style = style;
    dialog.x = 10;
    dialog.y = 10;
    dialog.cx = 200;
    dialog.cy = 150;
    dialog.caption = caption;
    // A non-zero size gives the dialog a font by default; a test for the fontless case has to
    // clear it.
    dialog.pointSize = 8;
    dialog.faceName = "Sans";
    dialog.items = std::move(items);
    return dialog;
}

// Copies the characters without a terminating null, so the entry's size is the text's length.
inline std::vector<std::byte> Text(const std::string& text)
{
    const auto bytes = std::as_bytes(std::span(text.data(), text.size()));
    return {bytes.begin(), bytes.end()};
}

class RDialogFixture : public testing::Test
{
protected:
    RDialogFixture() : m_runner([](const std::string& message) { ADD_FAILURE() << message; }) {}

    // Unused scripts are reported first, while the test can still fail. Then focus is dropped and
    // posted messages are drained, and an empty library replaces the published one so that no
    // template carries over into the next test.
    ~RDialogFixture() override
    {
        m_runner.CheckAllUsed();
        SetFocus(HWND());
        PumpPostedMessages();
        ModuleTable::RegisterProgramResources(ResourceLibraryBuilder().Write());
    }

    void AddDialog(const ResourceName& name, const DialogTemplate& dialog)
    {
        m_library.Add(ResourceName::FromId(5), name, dialog.Encode());
    }
    void AddString(WORD id, const std::string& text)
    {
        // Each string is an entry of its own under its id, and becomes visible to the program only
        // after Publish.
        m_library.Add(ResourceName::FromId(6), ResourceName::FromId(id), Text(text));
    }
    // Makes the added entries the program's own resources.
    void Publish() { ASSERT_TRUE(ModuleTable::RegisterProgramResources(m_library.Write())); }

    RScriptedModalRunner& Runner() { return m_runner; }
    ResourceLibraryBuilder& Library() { return m_library; }

private:
    ResourceLibraryBuilder m_library;
    RScriptedModalRunner m_runner;
};
} // namespace dialog_test
