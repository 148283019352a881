// A right click in the page as a user makes it: the panel's menu shows at the
// click, the component clicked on becomes the selection, and the command
// chosen reaches it through the main window.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/components/RComponentDocument.h"
#include "framework/views/RWindowView.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/menus/CMenu.h"
#include "platform/menus/PopupTracking.h"
#include "platform/window/Window.h"
#include "projects/RPanelView.h"
#include "tests/app/EndToEndFixture.h"

namespace
{
constexpr YCommandId kAddTextCommand = 8352;
constexpr YCommandId kDeleteCommand = 8109;
constexpr EProjType kCardType = 11; // a side-fold card

class PageContextMenuTest : public EndToEndTest
{
protected:
    // The script installed by the test holds references to locals of the test body, which are gone
    // by the time the fixture is destroyed. Emptying it here keeps a later popup from calling into
    // them, also when an assertion ended the test early.
    ~PageContextMenuTest() override { SetPopupScript({}); }
};

TEST_F(PageContextMenuTest, ARightClickOnAComponentSelectsItAndItsMenuDeletesIt)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = m_Application.CreateProjectDocument(
        RProjectParams(kCardType, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(kCardType)));
    ASSERT_NE(document, nullptr);
    document->InitialUpdate();
    // The qualified call skips any override and asks the base class for the window's view, while
    // the plain GetActiveView() below gives the panel's view.
    auto* window = dynamic_cast<RWindowView*>(document->RDocument::GetActiveView());
    ASSERT_TRUE(window != nullptr && window->GetCWnd() != nullptr);
    RView* panelView = document->GetActiveView();
    const RComponentCollection& components = panelView->GetRDocument()->GetComponentCollection();
    SendCommand(kAddTextCommand);
    ASSERT_EQ(components.Count(), 1u);
    RComponentDocument* text = components.GetAt(0);
    // The selection is emptied first, so that a selected component seen by the script can come
    // from the click alone.
    panelView->GetSelection()->UnselectAll();

    const RRealPoint centre = text->GetBoundingRect().GetCenterPoint() * panelView->GetViewTransform();
    POINT click{static_cast<LONG>(centre.x), static_cast<LONG>(centre.y)};
    bool selectedWhenShown = false;
    bool deleteOffered = false;
    SetPopupScript(
        [&](HMENU popup) -> std::optional<UINT>
        {
            selectedWhenShown = panelView->GetSelection()->IsSelected(text);
            // For a command the menu lacks, GetMenuState returns all bits set, so a missing item
            // counts as not offered, just like a greyed one.
            deleteOffered = (GetMenuState(popup, kDeleteCommand, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
            return kDeleteCommand;
        });
    const HWND hwnd = window->GetCWnd()->GetSafeHwnd();
    ::SendMessage(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(click.x, click.y));
    ::SendMessage(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(click.x, click.y));
    PumpPostedMessages();

    EXPECT_TRUE(selectedWhenShown);
    EXPECT_TRUE(deleteOffered);
    // The mouse messages carry client coordinates but the popup point is compared in screen
    // coordinates, so the click is converted in place after both messages are sent.
    ClientToScreen(hwnd, &click);
    EXPECT_EQ(LastScriptedPopupPoint().x, click.x);
    EXPECT_EQ(LastScriptedPopupPoint().y, click.y);
    EXPECT_EQ(components.Count(), 0u);
}
} // namespace
