/*
 * Checks the calendar project from its panel geometry to its commands and menu items. A new
 * project places a calendar on its panel and, where there is room above, a title headline whose
 * text comes from the calendar's date; a project being read from a file makes neither. The tests
 * look up these components by type in the panel's document and reach their dates, texts and day
 * notes through typed interfaces. Clearing the notes is checked together with its undo, and the
 * menu items across activation and deactivation.
 */
#include "projects/RCalendarProject.h"

#include "framework/application/RStandaloneApplication.h"
#include "framework/components/RComponentDocument.h"
#include "framework/resources/RResourceManager.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/documents/RDocument.h"
#include "projects/RCalendarPanel.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CFrameWnd.h"
#include "projects/RPanelView.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{

// In these cases the header is the difference between the sides, at most 3600: 14000 - 12240 gives
// 1760, while A4's 4932 is cut to 3600. The calendar starts 180 below the header and the headline
// ends 180 above that line, both 360 in from the sides. So a header of 1760 gives 1940 and 1580.
// On a square panel the headline's bottom of -180 lies above its top of 360, which means there is
// no title.
TEST(CalendarPanelLayout, TheTitleTakesWhatIsLeftAboveTheCalendar)
{
    const struct
    {
        LONG width, height, header;
        RIntRect calendar, headline;
    } cases[] = {
        {12240, 15840, 3600, {360, 3780, 11880, 15480}, {360, 360, 11880, 3420}}, // Letter tall
        {12240, 14000, 1760, {360, 1940, 11880, 13640}, {360, 360, 11880, 1580}},
        {15840, 12240, 3600, {360, 3780, 15480, 11880}, {360, 360, 15480, 3420}}, // Letter wide
        {11906, 16838, 3600, {360, 3780, 11546, 16478}, {360, 360, 11546, 3420}}, // A4 tall
        {16838, 11906, 3600, {360, 3780, 16478, 11546}, {360, 360, 16478, 3420}}, // A4 wide
        {10000, 10000, 0, {360, 180, 9640, 9640}, {360, 360, 9640, -180}},         // square: no title
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(RCalendarPanel::GetHeaderHeight(c.width, c.height), c.header) << c.width << "x" << c.height;
        EXPECT_EQ(RCalendarPanel::GetCalendarRect(c.width, c.height), c.calendar) << c.width << "x" << c.height;
        EXPECT_EQ(RCalendarPanel::GetHeadlineRect(c.width, c.height), c.headline) << c.width << "x" << c.height;
    }
}

class CalendarProjectTest : public ProjectTest
{
protected:
    static RProjInfo CalendarRecord(EProjType type, float width, float height)
    {
        RProjInfo record = MakeRecord(width, height);
        record.m_Category = 3;
        record.m_ProjectType = type;
        return record;
    }
    static RDocument& Components(RProject& project)
    {
        return *project.GetPanel(0)->GetPanelView()->GetRDocument();
    }
    // Returns the first component of the type in the document's order, or null, which the tests
    // also use to show that a component is absent.
    static RComponentDocument* FindType(RProject& project, const char* type)
    {
        const RComponentCollection& all = Components(project).GetComponentCollection();
        for (std::size_t i = 0; i < all.Count(); ++i)
            if (all.GetAt(i)->GetComponentType() == RMBCString(type))
                return all.GetAt(i);
        return nullptr;
    }
    // Puts a text on one day. The day goes both into the contents and into the call, and the
    // calendar takes over the contents.
    static void Note(RComponentDocument& calendar, int day, const char* text)
    {
        auto contents = std::make_unique<RCellContents>();
        contents->dayIndex = day;
        contents->text = RMBCString(text);
        GetTypedInterface<RCalendarCellInterface>(calendar, kCalendarCellInterfaceId)->SetCellContents(day, std::move(contents));
    }
    // False as well for a component without a cell interface, so a test may ask it of the title
    // headline too.
    static bool HasNote(RComponentDocument& calendar, int day)
    {
        const auto cells = GetTypedInterface<RCalendarCellInterface>(calendar, kCalendarCellInterfaceId);
        return cells != nullptr && cells->GetCellContents(day) != nullptr;
    }

    ScopedServers m_Servers;
};

// The project is made as new, so it creates its own components: a calendar with the fixed unique
// id that the user cannot delete, and the title.
TEST_F(CalendarProjectTest, ANewMonthlyCalendarGetsItsCalendarAndATitleInItsPattern)
{
    RCalendarProject& project = MakeProject<RCalendarProject>(CalendarRecord(4, 8.5f, 11.0f));
    ASSERT_NE(dynamic_cast<RCalendarPanel*>(project.GetPanel(0)), nullptr);
    RComponentDocument* calendar = FindType(project, "Monthly Calendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetComponentAttributes().GetUniqueId(), RCalendarPanel::kCalendarUniqueId);
    EXPECT_FALSE(calendar->GetComponentAttributes().IsDeletable());

    RComponentDocument* headline = FindType(project, "Headline");
    ASSERT_NE(headline, nullptr) << "the monthly pattern names a title";
    // The expected title is formatted from the calendar's own date, so the test holds in whatever
    // month it runs.
    RMBCString expected;
    GetTypedInterface<RCalendarDateInterface>(*calendar, kCalendarDateInterfaceId)
        ->GetDateTime()
        .FormatString(RMBCString("%B %Y"), expected);
    RMBCString shown;
    GetTypedInterface<RHeadlineInterface>(*headline, kHeadlineInterfaceId)->GetText(shown);
    EXPECT_EQ(shown, expected);

    // A fixed date pins down the pattern itself, which the comparison above could not do, since
    // both of its sides use the same formatting.
    const RDate march(RDate::GetDaysSinceBase(3, 14, 2001), 3, 14, 2001);
    RMBCString title;
    EXPECT_EQ(RDateTime(march, RTime()).FormatString(RMBCString("%B %Y"), title), RMBCString("March 2001"));
}

TEST_F(CalendarProjectTest, AProjectReadFromAFileAndASquarePanelMakeNoTitle)
{
    auto read = std::make_unique<RCalendarProject>(
        &m_Document, RProjectParams(4, 0, 0, CalendarRecord(4, 8.5f, 11.0f)));
    // Built by hand because MakeProject passes 0 here, which makes a new project. With 1 the panel
    // stays empty until its components are read.
    read->Initialize(&Printer(), 1, false);
    EXPECT_EQ(Components(*read).GetComponentCollection().Count(), 0u) << "its components come from the file";

    // Equal sides leave a header of 0, so the calendar is made without a title.
    RCalendarProject& square = MakeProject<RCalendarProject>(CalendarRecord(3, 6.0f, 6.0f));
    EXPECT_NE(FindType(square, "Yearly Calendar"), nullptr);
    EXPECT_EQ(FindType(square, "Headline"), nullptr) << "no room above the calendar";
}

// Two calendars with a note each show that the command reaches every calendar on the panel, and
// that a single undo brings both notes back.
TEST_F(CalendarProjectTest, ClearingTheDaysOfEveryCalendarIsOneUndoStep)
{
    RCalendarProject& project = MakeProject<RCalendarProject>(CalendarRecord(4, 8.5f, 11.0f));
    RDocument& components = Components(project);
    // The project made the first calendar itself; this adds the second.
    components.AddComponent(m_Servers.Make(RMBCString("Monthly Calendar"), 4000, 3000));
    std::vector<RComponentDocument*> calendars;
    for (std::size_t i = 0; i < components.GetComponentCollection().Count(); ++i)
        if (components.GetComponentCollection().GetAt(i)->GetComponentType() == RMBCString("Monthly Calendar"))
            calendars.push_back(components.GetComponentCollection().GetAt(i));
    ASSERT_EQ(calendars.size(), 2u);
    Note(*calendars[0], 3, "Dentist");
    Note(*calendars[1], 9, "Party");

    project.OnCalendarCellCommand();
    // The extra component is the title headline, so clearing neither adds nor removes components.
    ASSERT_EQ(components.GetComponentCollection().Count(), calendars.size() + 1);
    // Asks the document for its components again and tries both days on each, so a note would be
    // found on whichever calendar it was left.
    for (std::size_t i = 0; i < components.GetComponentCollection().Count(); ++i)
        for (int day : {3, 9})
            EXPECT_FALSE(HasNote(*components.GetComponentCollection().GetAt(i), day));

    m_Document.GetUndoManager().UndoAction();
    // The pointers collected before the command are used again, so after the undo these same
    // objects must carry the notes.
    EXPECT_TRUE(HasNote(*calendars[0], 3));
    EXPECT_TRUE(HasNote(*calendars[1], 9));
}

// Type 7 starts with no components. With nothing to clear, the command must not leave an empty
// step for the user to undo.
TEST_F(CalendarProjectTest, ClearingAPanelWithoutCalendarsRecordsNothing)
{
    RCalendarProject& project = MakeProject<RCalendarProject>(CalendarRecord(7, 8.5f, 11.0f));
    ASSERT_EQ(Components(project).GetComponentCollection().Count(), 0u);
    project.OnCalendarCellCommand();
    EXPECT_FALSE(m_Document.GetUndoManager().CanUndo());
}

// Runs through three calendar types with an Edit menu one item longer each time, so the two items
// must go at the end whatever the menu's length. The text of the date item depends on the type:
// 19503 for type 4, 19502 for types 3 and 6.
TEST_F(CalendarProjectTest, TheEditMenuGetsTheTwoItemsWhileActiveAndIsLeftAsItWas)
{
    RStandaloneApplication application;
    CWnd window;
    ASSERT_TRUE(
        window.CreateEx(0, FrameWindowClass(), "Main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, HWND(), HMENU()));
    application.m_pMainWnd = &window;
    const HMENU bar = CreateMenu();
    ASSERT_TRUE(SetMenu(window.GetSafeHwnd(), bar));
    const HMENU file = CreatePopupMenu();
    const HMENU edit = CreatePopupMenu();
    AppendMenu(bar, MF_STRING, file, "File");
    AppendMenu(bar, MF_STRING, edit, "Edit");
    const auto itemsOf = [edit]
    {
        std::vector<UINT> items;
        for (int i = 0; i < GetMenuItemCount(edit); ++i)
            items.push_back(GetMenuItemID(edit, i));
        return items;
    };
    const auto textOf = [edit](UINT command)
    {
        char text[64] = {};
        GetMenuString(edit, command, text, sizeof text, MF_BYCOMMAND);
        return std::string(text);
    };
    const RResourceManager& strings = RResourceManager::GetResourceManager();
    for (const auto& [type, count, dateText] : {std::tuple{EProjType(4), 11, 19503u}, std::tuple{EProjType(3), 12, 19502u},
                                                std::tuple{EProjType(6), 13, 19502u}})
    {
        // Only adds items and never empties the menu, so the counts in the table have to rise. The
        // first round adds 8600 to 8610, and each later one a single item more.
        while (GetMenuItemCount(edit) < count)
            AppendMenu(edit, MF_STRING, std::uintptr_t(8600 + GetMenuItemCount(edit)), "Item");
        const std::vector<UINT> before = itemsOf();
        RCalendarProject& project = MakeProject<RCalendarProject>(CalendarRecord(type, 8.5f, 11.0f));
        project.Activate(true);
        std::vector<UINT> expected = before;
        expected.push_back(RCalendarProject::kCalendarCellCommand);
        expected.push_back(RCalendarProject::kChangeMonthYearCommand);
        EXPECT_EQ(itemsOf(), expected) << "type " << type;
        // The text is compared with the resource string itself, so a reworded string needs no
        // change here.
        EXPECT_EQ(textOf(RCalendarProject::kChangeMonthYearCommand),
                  strings.GetResourceString(dateText).ToStdString())
            << "type " << type;
        // Must leave the menu as it was before the next round, which takes its own starting list
        // from the same menu.
        project.Activate(false);
        EXPECT_EQ(itemsOf(), before) << "type " << type;
    }
    window.DestroyWindow();
    application.m_pMainWnd = nullptr;
}

} // namespace
