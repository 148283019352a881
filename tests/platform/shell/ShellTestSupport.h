// Shell tests: the program's menu 200 and the strings of frame 200 and
// document template 201 as program resources, and the scripted modal runner.
#pragma once

#include "platform/resources/MenuTemplate.h"
#include "platform/shell/CDocTemplate.h"
#include "platform/shell/CDocument.h"
#include "platform/shell/CMDIFrameWnd.h"
#include "platform/shell/CView.h"
#include "platform/shell/CWinApp.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <string>
#include <vector>

namespace shell_test
{
// The same number names both the frame's menu and its string, and LoadFrame finds the two by it.
inline constexpr UINT kMainFrame = 200;
inline constexpr UINT kDocumentTemplate = 201;

inline MenuItemTemplate Command(WORD id, const char* text)
{
    MenuItemTemplate item;
    item.id = id;
    item.text = text;
    return item;
}

// Puts the commands into a single File popup and adds a separator after them, so the popup has one
// item more than was passed in and is not empty even without commands.
inline MenuTemplate MainMenu(std::vector<MenuItemTemplate> commands)
{
    MenuItemTemplate popup;
    popup.flags = MenuItemTemplate::kPopup;
    popup.text = "&File";
    popup.items = std::move(commands);
    MenuItemTemplate separator;
    separator.flags = MenuItemTemplate::kSeparator;
    popup.items.push_back(separator);
    MenuTemplate menu;
    menu.items.push_back(popup);
    return menu;
}

class RBlankView : public CView
{
public:
    void OnDraw(CDC*) override {}
};

class RShellFixture : public dialog_test::RDialogFixture
{
protected:
    explicit RShellFixture(std::vector<MenuItemTemplate> commands = {})
    {
        AddMenu(kMainFrame, MainMenu(std::move(commands)));
        // Only the part before the line break becomes the frame's caption, "Designer".
        AddString(kMainFrame, "Designer\nextra");
        // The first part is empty and the second names new documents, which are therefore titled
        // "Picture1", "Picture2" and so on.
        AddString(kDocumentTemplate, "\nPicture\n");
        Publish();
    }

    void AddMenu(WORD id, const MenuTemplate& menu)
    {
        // Adds to the library without publishing, so a test that calls this itself has to call
        // Publish afterwards.
        Library().Add(ResourceName::FromId(4), ResourceName::FromId(id), menu.Encode());
    }
};
} // namespace shell_test
