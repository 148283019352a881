// A calendar saved and opened again keeps its month and its days' texts, and
// opening it makes no second calendar or title.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "framework/documents/RDocument.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "tests/app/EndToEndFixture.h"

namespace
{
constexpr EProjType kMonthlyCalendar = 4;

using CalendarFileTest = EndToEndTest;

// Recognizes the calendar by the date interface it offers, not by its place in the collection.
// Gives the first such component on the first panel, or null if there is none; the document keeps
// ownership.
RComponentDocument* FindCalendar(RCorvaneDocument& document)
{
    const RComponentCollection& all =
        document.GetProject()->GetPanel(0)->GetPanelView()->GetRDocument()->GetComponentCollection();
    for (std::size_t i = 0; i < all.Count(); ++i)
        if (all.GetAt(i)->GetInterface(kCalendarDateInterfaceId) != nullptr)
            return all.GetAt(i);
    return nullptr;
}

// Counts everything on the first panel, so an extra title would show as well as an extra calendar.
int ComponentCount(RCorvaneDocument& document)
{
    return int(document.GetProject()->GetPanel(0)->GetPanelView()->GetRDocument()->GetComponentCollection().Count());
}

// Changes the month and one day's text, saves, closes, opens the file again and compares. Both
// changes differ from what a new calendar would have, so a reopened document that set itself up
// anew would be noticed.
TEST_F(CalendarFileTest, AMovedCalendarWithABoldDayReopensWithBothAndNoNewComponents)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = m_Application.CreateProjectDocument(RProjectParams(
        kMonthlyCalendar, 0, RPrinter::kLetter, *RProjInfoTable::TheProjInfoTable().GetProjInfo(kMonthlyCalendar)));
    ASSERT_NE(document, nullptr);
    document->InitialUpdate();
    RComponentDocument* calendar = FindCalendar(*document);
    ASSERT_NE(calendar, nullptr);
    // The date is given twice, as a day number and as month, day and year, and the two must name
    // the same day, here 1 March 2001.
    const RDateTime march(RDate(RDate::GetDaysSinceBase(3, 1, 2001), 3, 1, 2001), RTime());
    GetTypedInterface<RCalendarDateInterface>(*calendar, kCalendarDateInterfaceId)->SetDateTime(march, 1);
    const RMBCString bold("{\\rtf1\\ansi{\\b Trip}\\par}");
    auto note = std::make_unique<RCellContents>();
    // The same index as in the SetCellContents call below and in the lookup after reopening.
    note->dayIndex = 14;
    note->text = bold;
    // Ownership of the note passes to the calendar, so note is empty after this line.
    GetTypedInterface<RCalendarCellInterface>(*calendar, kCalendarCellInterfaceId)->SetCellContents(14, std::move(note));
    // Taken after the changes and just before saving, so it is the number the file should bring
    // back.
    const int components = ComponentCount(*document);

    const std::string path = m_Scratch.Path() + "march.gcl";
    ASSERT_TRUE(document->DoSave(RMBCString(path.c_str())));
    // Closes the original so that the next step has to read the file. The pointers document and
    // calendar are not to be used from here on.
    m_pFrame->CloseAllDocuments();
    // The cast gives null both when nothing was opened and when the document is of another kind;
    // the assertion covers the two.
    auto* reopened =
        dynamic_cast<RCorvaneDocument*>(m_Application.GetDocTemplates().front()->OpenDocumentFile(path.c_str()));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(ComponentCount(*reopened), components);
    RComponentDocument* read = FindCalendar(*reopened);
    ASSERT_NE(read, nullptr);
    const RDate date = GetTypedInterface<RCalendarDateInterface>(*read, kCalendarDateInterfaceId)->GetDateTime().GetDate();
    EXPECT_EQ(date.GetMonth(), 3);
    EXPECT_EQ(date.GetYear(), 2001);
    const RCellContents* day = GetTypedInterface<RCalendarCellInterface>(*read, kCalendarCellInterfaceId)->GetCellContents(14);
    // Null would mean that the day came back without contents; the comparison below needs them.
    ASSERT_NE(day, nullptr);
    // Compared as the whole RTF string, so the bold formatting has to survive along with the word.
    EXPECT_EQ(day->text, bold);
}
} // namespace
