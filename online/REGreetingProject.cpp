/*
 * Adds the greeting command to the first pull-down menu while this project is active and takes it
 * out again afterwards. The command map routes the chosen command to OnOnlineGreeting, which runs
 * the send dialog; the dialog in turn asks this project for its picture through GetPreviewBitmap.
 */
#include "online/REGreetingProject.h"

#include "framework/application/RStandaloneApplication.h"
#include "framework/menus/RMenu.h"
#include "framework_templates/RCommandUI.h"
#include "online/ROnlineGreetingsDialog.h"
#include "platform/shell/CWinApp.h"
#include "printing/RPrintCommand.h"
#include "projects/RPanel.h"

namespace
{
// Without the expected application object an empty RMenu comes back, so callers test IsValid()
// before using it.
RMenu FirstPullDown()
{
    const auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
    return application != nullptr ? application->GetApplicationMenu().GetSubMenu(0) : RMenu();
}
} // namespace

const REGreetingProject::YCommandMap REGreetingProject::m_CommandMap{
    YCommandMap::HandleCommand(kOnlineGreetingCommand, &REGreetingProject::OnOnlineGreeting),
    YCommandMap::UpdateCommand(kAlwaysDisabledCommand, &REGreetingProject::OnUpdateAlwaysDisabled),
};

REGreetingProject::REGreetingProject(RCorvaneDocument* document, const RProjectParams& params)
    : RProject(document, params)
{
}

void REGreetingProject::ActivateProjectUI()
{
    RProject::ActivateProjectUI();
    RMenu menu = FirstPullDown();
    // Once, however often the project is activated without a deactivation.
    if (!menu.IsValid() || menu.GetIndexFromCommand(kOnlineGreetingCommand) >= 0)
        return;
    // The program's File menu has no 8010: the command goes after Print there.
    int anchor = menu.GetIndexFromCommand(kAnchorCommand);
    if (anchor < 0)
        anchor = menu.GetIndexFromCommand(kFilePrintCommand);
    // With neither anchor present the item goes last. Otherwise it follows the anchor: an anchor
    // at index 4 puts it at 5.
    if (anchor < 0)
        menu.AppendItem(kOnlineGreetingCommand, kOnlineGreetingMenuText);
    else
        menu.InsertItemByIndex(anchor + 1, kOnlineGreetingCommand, kOnlineGreetingMenuText);
}

void REGreetingProject::DeactivateProjectUI()
{
    RProject::DeactivateProjectUI();
    RMenu menu = FirstPullDown();
    // Removal goes by command, not position, so it does not matter where the item was inserted.
    if (menu.IsValid())
        menu.RemoveItemByCommand(kOnlineGreetingCommand);
}

// The caller owns the bitmap and has to handle null, the answer when there is no first panel.
RBitmapImage* REGreetingProject::GetPreviewBitmap(const RIntSize& max, const RColor& background,
                                                  std::uint32_t depth)
{
    RPanel* panel = GetPanel(0);
    return panel != nullptr ? panel->CreateBitmap(max, background, depth) : nullptr;
}

void REGreetingProject::OnOnlineGreeting()
{
    ROnlineGreetingsDialog dialog(this, nullptr);
    dialog.DoModal();
}

void REGreetingProject::OnUpdateAlwaysDisabled(RCommandUI& commandUI)
{
    commandUI.Disable();
}
