/*
 * Drives the command that changes a calendar project's month or year, with scripted dialogs in
 * place of a user. Each test makes a calendar with a known date, queues a script for the dialog it
 * expects, runs the command and then reads the date back through the calendar's date interface. A
 * script has to be queued before the command, because the modal dialog opens and closes inside
 * that call. The fixture loads the resource libraries the dialogs need and puts the resource
 * handle back afterwards.
 */
#include "projects/RCalendarDateDialogs.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/documents/RDocument.h"
#include "framework/resources/RResourceManager.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "projects/RCalendarProject.h"
#include "projects/RPanelView.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

namespace
{

// Builds the date and time from plain numbers, filling the derived fields as well: the days since
// the base date, and the minutes since midnight, which are 14 * 60 + 35 = 875 for 14:35.
RDateTime At(int year, int month, int day, int hour, int minute)
{
    return RDateTime(RDate(RDate::GetDaysSinceBase(month, day, year), std::uint8_t(month), std::uint8_t(day),
                           std::uint16_t(year)),
                     RTime(std::uint32_t(hour * 60 + minute), std::uint8_t(hour), std::uint8_t(minute), 0));
}

// Command 8151 on a calendar project, its dialogs scripted, with both
// resource libraries of the build loaded as the program loads them.
class ChangeMonthYearTest : public ProjectTest
{
protected:
    ChangeMonthYearTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        m_Resources = LoadLibrary("Resource.dll");
        m_Picker = LoadLibrary("Picker.dll");
        if (!m_Resources || !m_Picker)
            ADD_FAILURE() << "the resource libraries are not in the program folder";
        RResourceManager::GetResourceManager().AddResourceFile(m_Resources);
        AfxSetResourceHandle(HINSTANCE(m_Resources.id));
    }
    // A script still queued means that an expected dialog never opened, and is reported here. The
    // resource handle is put back before the libraries are freed, so that it never names an
    // unloaded one.
    ~ChangeMonthYearTest() override
    {
        m_Runner.CheckAllUsed();
        AfxSetResourceHandle(m_Previous);
        RResourceManager::GetResourceManager().RemoveResourceFile(m_Resources);
        FreeLibrary(m_Picker);
        FreeLibrary(m_Resources);
    }

    // Makes a one-panel calendar project of the given type and takes the date interface from the
    // first component that offers one. The fixture keeps that interface, so the reference stays
    // good until m_pDates is reset.
    RCalendarDateInterface& Calendar(EProjType type, const RDateTime& start)
    {
        RProjInfo record = MakeRecord(8.5f, 11.0f);
        record.m_Category = 3;
        record.m_ProjectType = type;
        m_pProject = &MakeProject<RCalendarProject>(record);
        const RComponentCollection& all =
            m_pProject->GetPanel(0)->GetPanelView()->GetRDocument()->GetComponentCollection();
        // The search runs only while m_pDates is null, so a second call needs it reset first, or
        // it would return the earlier project's calendar.
        for (std::size_t i = 0; i < all.Count() && m_pDates == nullptr; ++i)
        {
            std::unique_ptr<RInterface> found = all.GetAt(i)->GetInterface(kCalendarDateInterfaceId);
            m_pDates.reset(dynamic_cast<RCalendarDateInterface*>(found.get()));
            // After a successful cast both pointers hold the same object, so the first gives it
            // up. If the cast fails, found still owns the object and deletes it.
            if (m_pDates != nullptr)
                found.release();
        }
        EXPECT_NE(m_pDates, nullptr);
        m_pDates->SetDateTime(start, 0);
        return *m_pDates;
    }
    // Acts as the user would: selects the date in the calendar control, then sends the dialog the
    // change notice it would get from a click, because setting the selection by message does not
    // send one. The day is 1, which every month has.
    static void Choose(CDialog& dialog, int year, int month)
    {
        SYSTEMTIME chosen{};
        chosen.wYear = WORD(year);
        chosen.wMonth = WORD(month);
        chosen.wDay = 1;
        dialog.GetDlgItem(RCalendarDateDlg::kCalendarControl)
            ->SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&chosen));
        NMSELCHANGE change{};
        change.nmhdr.hwndFrom = dialog.GetDlgItem(RCalendarDateDlg::kCalendarControl)->GetSafeHwnd();
        change.nmhdr.idFrom = RCalendarDateDlg::kCalendarControl;
        change.nmhdr.code = MCN_SELCHANGE;
        change.stSelStart = chosen;
        dialog.SendMessage(WM_NOTIFY, RCalendarDateDlg::kCalendarControl, reinterpret_cast<LPARAM>(&change));
    }

    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    HMODULE m_Resources{};
    HMODULE m_Picker{};
    // Initialized before the constructor's body runs, so it holds the handle from before the
    // fixture set its own.
    HINSTANCE m_Previous = AfxGetResourceHandle();
    RCalendarProject* m_pProject = nullptr;
    std::unique_ptr<RCalendarDateInterface> m_pDates;
};

// Choosing December and then February shows that the choice standing at OK counts. February 2001
// has 28 days, so the 31st becomes the 28th, and 14:35 drops to 14:00.
TEST_F(ChangeMonthYearTest, TheMonthDialogKeepsTheDayWithinTheChosenMonthAndTheFullHour)
{
    RCalendarDateInterface& calendar = Calendar(4, At(2001, 1, 31, 14, 35));
    m_Runner.Queue(RCalMonthMDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [this](CDialog& dialog)
                           {
                               auto& month = static_cast<RCalMonthMDlg&>(dialog);
                               // Picture ids run with the months from 25900 for January, so
                               // December is 25900 + 11.
                               EXPECT_EQ(month.GetPictureId(), 25900u) << "January";
                               EXPECT_EQ(AfxGetResourceHandle(), HINSTANCE(m_Picker.id));
                               Choose(dialog, 2001, 12);
                               EXPECT_EQ(month.GetPictureId(), 25911u) << "December";
                               Choose(dialog, 2001, 2);
                           })
                       .Click(IDOK));
    m_pProject->OnChangeMonthYear();
    EXPECT_EQ(calendar.GetDateTime(), At(2001, 2, 28, 14, 0));
    EXPECT_EQ(AfxGetResourceHandle(), HINSTANCE(m_Resources.id)) << "the picker's library is current no more";
    EXPECT_TRUE(m_Document.IsModified());

    m_Runner.Queue(RCalMonthMDlg::kTemplateId, RDialogScript().Click(IDCANCEL));
    m_pProject->OnChangeMonthYear();
    EXPECT_EQ(calendar.GetDateTime(), At(2001, 2, 28, 14, 0)) << "Cancel changes nothing";
}

// The calendar's title headline follows the new month, unless the user retitled it.
TEST_F(ChangeMonthYearTest, TheTitleFollowsTheNewMonthUnlessTheUserRetitledIt)
{
    Calendar(4, At(2001, 1, 14, 9, 0));
    const RComponentCollection& all = m_pProject->GetPanel(0)->GetPanelView()->GetRDocument()->GetComponentCollection();
    std::unique_ptr<RHeadlineInterface> title;
    for (std::size_t i = 0; i < all.Count() && title == nullptr; ++i)
        title = GetTypedInterface<RHeadlineInterface>(*all.GetAt(i), kHeadlineInterfaceId);
    ASSERT_NE(title, nullptr);
    // Written to match the calendar's date, so that the command takes it for the calendar's own
    // title. The new project's title was made before the date was set to January 2001.
    title->SetText(RMBCString("January 2001"));
    title->ApplyChanges();
    auto choose = [this](int month)
    {
        m_Runner.Queue(RCalMonthMDlg::kTemplateId,
                       RDialogScript().Do([month](CDialog& dialog) { Choose(dialog, 2001, month); }).Click(IDOK));
        m_pProject->OnChangeMonthYear();
    };
    choose(3);
    RMBCString shown;
    title->GetText(shown);
    EXPECT_EQ(shown, RMBCString("March 2001"));

    // This text no longer matches the month shown, so the next change must leave it alone.
    title->SetText(RMBCString("Our trip"));
    title->ApplyChanges();
    choose(4);
    title->GetText(shown);
    EXPECT_EQ(shown, RMBCString("Our trip"));
}

// Type 3 opens the year dialog. The 29th of February 2000 has no counterpart in 2001 and becomes
// the 28th, while the hour stays.
TEST_F(ChangeMonthYearTest, TheYearDialogMovesTheTwentyNinthOfFebruaryIntoACommonYear)
{
    RCalendarDateInterface& calendar = Calendar(3, At(2000, 2, 29, 9, 0));
    m_Runner.Queue(RCalYearMDlg::kTemplateId,
                   RDialogScript().Do([](CDialog& dialog) { Choose(dialog, 2001, 2); }).Click(IDOK));
    m_pProject->OnChangeMonthYear();
    EXPECT_EQ(calendar.GetDateTime(), At(2001, 2, 28, 9, 0));
}

TEST_F(ChangeMonthYearTest, WeeklyAndDailyCalendarsOpenNoDialog)
{
    for (EProjType type : {EProjType(5), EProjType(6)})
    {
        // Clears the interface from the round before, so that Calendar looks for the new project's
        // own.
        m_pDates.reset();
        RCalendarDateInterface& calendar = Calendar(type, At(2001, 3, 14, 8, 0));
        m_pProject->OnChangeMonthYear(); // an unscripted dialog would fail the test
        EXPECT_EQ(calendar.GetDateTime(), At(2001, 3, 14, 8, 0));
    }
}

} // namespace
