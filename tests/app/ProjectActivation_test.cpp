// What an active project adds to the main window and takes away again: the
// panel items at the end of the Add menu and the status bar's panel buttons,
// for each panel count, across windows and across a type change that changes
// the panel count.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/menus/RMenu.h"
#include "platform/menus/Menus.h"
#include "projects/RProject.h"
#include "tests/app/EndToEndFixture.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Project type numbers, which are keys into the project-info table and not positions in a list of
// this file.
constexpr EProjType kSignType = 0;
constexpr EProjType kGreetingCardType = 11;
constexpr EProjType kPostCardType = 20;
constexpr EProjType kPostCardWithAddressType = 76;
constexpr EProjType kLabel5160Type = 43;
constexpr EProjType kRoundLabelType = 146;

using YMenuSnapshot = std::vector<std::pair<UINT, std::string>>;

// Every check is a difference against m_Before, the menu as it stood before a project was opened,
// so the tests do not depend on what else the Add menu holds.
class ProjectActivationTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can rely on a
        // started application and a non-empty snapshot.
        ASSERT_TRUE(m_fStarted);
        m_Before = PanelMenu();
        ASSERT_FALSE(m_Before.empty());
    }

    // Opens a project of the type through the application. A panelCount above 0 replaces the count
    // in a copy of the record, so the shared table keeps its own; 0 leaves the record as it is.
    // Gives null when no document was made.
    RCorvaneDocument* NewProject(EProjType type, int panelCount = 0)
    {
        RProjInfo record = *RProjInfoTable::TheProjInfoTable().GetProjInfo(type);
        if (panelCount > 0)
            record.m_PanelCount = static_cast<std::uint16_t>(panelCount);
        RCorvaneDocument* document = m_Application.CreateProjectDocument(RProjectParams(type, 0, 0, record));
        if (document != nullptr)
            document->InitialUpdate();
        return document;
    }

    // Submenu 2 of the application menu: ids (0 for a separator) and texts.
    YMenuSnapshot PanelMenu() const
    {
        YMenuSnapshot items;
        const RMenu menu = m_Application.GetApplicationMenu().GetSubMenu(2);
        // A menu that cannot be read gives an empty list, which SetUp's check for a non-empty
        // snapshot turns into a failure.
        if (auto all = GetMenuItems(menu.GetHandle()))
            for (const RMenuItemInfo& item : *all)
                items.emplace_back(item.IsSeparator() ? 0u : item.id, item.text);
        return items;
    }

    // The menu's items past those it had before any project.
    YMenuSnapshot Added() const
    {
        YMenuSnapshot now = PanelMenu();
        // A menu shorter than before would put the start past the end of the list. The marker pair
        // equals none of the expected lists, so the comparison fails with a readable text.
        if (now.size() < m_Before.size())
            return {{~0u, "items lost"}};
        return YMenuSnapshot(now.begin() + static_cast<std::ptrdiff_t>(m_Before.size()), now.end());
    }

    // Visible panel buttons, in panel order.
    std::vector<int> ShownButtons()
    {
        std::vector<int> shown;
        // Reads the style bit of the button itself. IsWindowVisible would also ask its parents and
        // so depend on whether the frame is shown.
        for (int panel = 0; panel < 3; ++panel)
            if ((m_pFrame->GetStatusBar()->GetPanelButton(panel)->GetStyle() & WS_VISIBLE) != 0)
                shown.push_back(panel);
        return shown;
    }

    // The modified flag is cleared first so that no unsaved change is left to ask about. Treat the
    // document pointer as dead afterwards.
    void Close(RCorvaneDocument* document)
    {
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }

    YMenuSnapshot m_Before;
};

const YMenuSnapshot kTwoPanelItems{{0, ""}, {8274, "&Front"}, {8275, "&Back"}};
// The order follows the panels and not the command ids: 8276, the inside, stands between 8274 and
// 8275.
const YMenuSnapshot kThreePanelItems{{0, ""}, {8274, "&Front"}, {8276, "&Inside"}, {8275, "&Back"}};

// One row of the table below: the project to open, then the exact menu items and button positions
// it should add.
struct RActivationCase
{
    const char* name;
    EProjType type;
    int panelCount; // 0: the record's own
    YMenuSnapshot added;
    std::vector<int> buttons;
};

class ProjectActivationByPanelCount : public ProjectActivationTest,
                                      public ::testing::WithParamInterface<RActivationCase>
{
};

// Closing has to bring back the very snapshot taken in SetUp, so a leftover separator fails as
// surely as a leftover item.
TEST_P(ProjectActivationByPanelCount, AddsItsPanelChoicesAndTakesExactlyThoseAway)
{
    const RActivationCase& test = GetParam();
    RCorvaneDocument* document = NewProject(test.type, test.panelCount);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->GetProject()->IsActive());
    EXPECT_EQ(Added(), test.added);
    EXPECT_EQ(ShownButtons(), test.buttons);

    Close(document);
    EXPECT_EQ(PanelMenu(), m_Before);
    EXPECT_TRUE(ShownButtons().empty());
}

// Four panels are the odd row: the separator is added, but no item follows it and no button shows.
// One panel and the label types add nothing at all. The last argument turns the row's name into
// the test's name, which has to be made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Projects, ProjectActivationByPanelCount,
    ::testing::Values(RActivationCase{"OnePanel", kSignType, 0, {}, {}},
                      RActivationCase{"TwoPanels", kPostCardWithAddressType, 0, kTwoPanelItems, {0, 1}},
                      RActivationCase{"ThreePanels", kGreetingCardType, 0, kThreePanelItems, {0, 1, 2}},
                      RActivationCase{"FourPanels", kSignType, 4, {{0, ""}}, {}},
                      RActivationCase{"LabelSheet", kLabel5160Type, 0, {}, {}},
                      RActivationCase{"RoundLabels", kRoundLabelType, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectActivationTest, EachPanelButtonsPromptNamesThePanelItsMenuItemNames)
{
    // The buttons stand front, inside, back: each prompt must say which.
    const auto lower = [](std::string text)
    {
        // The menu text marks its access key with an ampersand and the prompt spells the word in a
        // sentence, so both are compared without ampersands and in lower case: "&Front" becomes
        // "front".
        std::erase(text, '&');
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    for (const auto& [command, menuText] : kThreePanelItems)
    {
        // The separator has no command and so no prompt.
        if (command == 0)
            continue;
        // The part before the line break is the prompt and the rest the tooltip. Without a break,
        // find gives npos and substr keeps the whole text.
        const std::string prompt = lower(ResourceString(command).substr(0, ResourceString(command).find('\n')));
        EXPECT_NE(prompt.find(lower(menuText)), std::string::npos) << command << ": " << prompt;
    }
}

TEST_F(ProjectActivationTest, TwoWindowsActivatedInTurnLeaveTheMenuAsItWas)
{
    RCorvaneDocument* card = NewProject(kGreetingCardType);
    RCorvaneDocument* postCard = NewProject(kPostCardWithAddressType);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(postCard, nullptr);
    // Opening the second project deactivates the first, whose three items must be gone before the
    // two of the post card are counted.
    EXPECT_FALSE(card->GetProject()->IsActive());
    EXPECT_EQ(Added(), kTwoPanelItems);

    Close(postCard);
    // Closing the active window hands activation back, and the card's items are added anew.
    EXPECT_TRUE(card->GetProject()->IsActive());
    EXPECT_EQ(Added(), kThreePanelItems);
    Close(card);
    EXPECT_EQ(PanelMenu(), m_Before);
}

TEST_F(ProjectActivationTest, ATypeChangeThatChangesThePanelCountChangesTheChoices)
{
    // A post card whose own record has one side, turned into the two-sided kind.
    RCorvaneDocument* document = NewProject(kPostCardType, 1);
    ASSERT_NE(document, nullptr);
    RProject* project = document->GetProject();
    // With one panel nothing is added, so what appears after the change comes from the change
    // alone.
    ASSERT_TRUE(Added().empty());

    project->ChangeProjectType(kPostCardWithAddressType);
    ASSERT_EQ(project->GetProjectType(), kPostCardWithAddressType);
    EXPECT_EQ(Added(), kTwoPanelItems);
    EXPECT_EQ(ShownButtons(), (std::vector<int>{0, 1}));

    project->ChangeProjectType(kPostCardType);
    // Going back to the plain post card type does not bring back the single panel set at the
    // start: the count stays two and so do the items.
    EXPECT_EQ(Added(), kTwoPanelItems) << "the same panel count keeps its items";
    Close(document);
    EXPECT_EQ(PanelMenu(), m_Before);
}

TEST_F(ProjectActivationTest, ShowsTheLabelBarForRoundLabelsToo)
{
    RCorvaneDocument* document = NewProject(kRoundLabelType);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(m_pFrame->GetLabelNavigatorDialogBar()->IsShownFor(document->GetProject()));
    Close(document);
    // The bar must let go of the project when its document closes, or it would keep a pointer to a
    // project that is gone.
    EXPECT_EQ(m_pFrame->GetLabelNavigatorDialogBar()->GetProject(), nullptr);
}
} // namespace
