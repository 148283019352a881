/*
 * Runs the daily, weekly and monthly day editors as modal dialogs and checks text formatting, font
 * sizes, the preview, the monthly mark and the graphic. Each test writes a script of steps that is
 * queued before the dialog opens and is played while it is up. The dialogs share one RCellContents
 * and one calendar query, which are inspected after closing: OK must store the edits there and
 * Cancel must leave them as they were. Within a script the checks read the dialog's controls and
 * its preview.
 */
#include "editors/REditDayDialogs.h"

#include "editors/dayprev/RDayPreviewController.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/text/RFontSizeInfo.h"
#include "framework/views/RComponentView.h"
#include "platform/controls/Rtf.h"
#include "tests/editors/headline/HeadlineEditorFixture.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kDay = 14;

// A day editor on the servers' monthly calendar, whose day 14 the test
// edits, with the program's templates and a document's sizes 8 to 72.
class DayEditorTest : public RHeadlineEditorFixture
{
protected:
    DayEditorTest()
        : m_Calendar(m_Servers.Make(RMBCString("Monthly Calendar"), 8000, 6000)),
          m_Sizes(8, 72, 12, {8, 10, 12, 14, 18, 24, 36, 72})
    {
        // The component hands over a general interface. release() passes its ownership on, so that
        // m_pCells holds the same object under its calendar type.
        std::unique_ptr<RInterface> found = m_Calendar->GetInterface(kCalendarCellInterfaceId);
        m_pCells.reset(dynamic_cast<RCalendarCellInterface*>(found.release()));
        m_pQuery = m_pCells->CreateQuery();
        m_Contents.dayIndex = kDay;
        m_Contents.calendar = m_Calendar.get();
    }

    // Works for each dialog class that has a kTemplateId. Contents, query and sizes are set and
    // the script is queued before DoModal, because that call returns only when the dialog has
    // closed.
    template <class TDialog>
    int Run(TDialog& dialog, RDialogScript script)
    {
        dialog.SetCellContents(&m_Contents);
        dialog.SetQuery(m_pQuery.get());
        dialog.SetReferenceSize(RIntSize(8000, 6000));
        dialog.SetFontSizeInfo(&m_Sizes);
        m_Runner.Queue(TDialog::kTemplateId, std::move(script));
        return dialog.DoModal();
    }

    // Scripts receive a plain CDialog. The cast holds because the dialogs passed to Run here are
    // day dialogs.
    static REditGenericDayDialog& Day(CDialog& dialog) { return static_cast<REditGenericDayDialog&>(dialog); }
    static CWnd& Text(CDialog& dialog) { return *Day(dialog).GetTextBox(); }
    static void Select(CDialog& dialog, LONG from, LONG to)
    {
        // The end position is not part of the selection: 0 to 3 in "Dentist" selects "Den".
        CHARRANGE range{from, to};
        Text(dialog).SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
    static int Check(CDialog& dialog, int id)
    {
        // Returns the button's state as it is, so a test can tell the third state from checked and
        // unchecked.
        return int(dialog.GetDlgItem(id)->SendMessage(BM_GETCHECK, 0, 0));
    }
    static std::string SizeText(CDialog& dialog)
    {
        char text[16] = {};
        GetWindowText(dialog.GetDlgItem(REditGenericDayDialog::kSizeBox)->GetSafeHwnd(), text, sizeof text);
        return text;
    }
    // The preview's text as plain characters.
    static std::u32string PreviewText(CDialog& dialog)
    {
        // The interface object is kept in found while its text is read. An empty string can mean
        // an empty preview or a view without a text interface.
        std::unique_ptr<RInterface> found =
            Day(dialog).GetPreview()->GetTextView()->GetInterface(kTextInterfaceId);
        const auto* text = dynamic_cast<RTextInterface*>(found.get());
        return text != nullptr ? PlainOf(text->GetText(kTextFlagRichText)) : std::u32string();
    }
    static std::u32string PlainOf(const RMBCString& rich)
    {
        std::u32string plain;
        // Text that cannot be read as RTF gives an empty string. Runs are joined without any mark
        // between paragraphs, so tests should compare single paragraphs.
        if (const std::optional<RRtfDocument> document = ReadRtf(rich.ToStdString()))
            for (const RRtfParagraph& paragraph : document->paragraphs)
                for (const RRtfRun& run : paragraph.runs)
                    plain += run.text;
        return plain;
    }
    static bool AllBold(const RMBCString& rich)
    {
        const std::optional<RRtfDocument> document = ReadRtf(rich.ToStdString());
        if (!document)
            return false;
        for (const RRtfParagraph& paragraph : document->paragraphs)
            for (const RRtfRun& run : paragraph.runs)
                if (!run.text.empty() && !run.format.bold)
                    return false;
        return true;
    }

    std::unique_ptr<RComponentDocument> m_Calendar;
    std::unique_ptr<RCalendarCellInterface> m_pCells;
    std::unique_ptr<RCalendarQuery> m_pQuery;
    RFontSizeInfo m_Sizes;
    RCellContents m_Contents;
};

TEST_F(DayEditorTest, APartlyBoldSelectionShowsTheThirdStateAndClicksMakeItAllBoldThenPlain)
{
    REditDailyDayDialog dialog(nullptr);
    const int result = Run(dialog, RDialogScript()
                                       .Do(
                                           [](CDialog& d)
                                           {
                                               // Bold on "Den" only leaves the full selection
                                               // mixed. The clicks then lead from mixed to all
                                               // bold, to plain and to bold again, so OK stores
                                               // bold text. The commands go to the dialog and not
                                               // to the button, so the button's state has to be set
                                               // by the dialog itself.
                                               Text(d).SetWindowText("Dentist");
                                               Select(d, 0, 3);
                                               d.SendMessage(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
                                               Select(d, 0, 7);
                                               EXPECT_EQ(Check(d, 1003), BST_INDETERMINATE);
                                               d.SendMessage(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
                                               EXPECT_EQ(Check(d, 1003), BST_CHECKED);
                                               d.SendMessage(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
                                               EXPECT_EQ(Check(d, 1003), BST_UNCHECKED);
                                               d.SendMessage(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
                                               EXPECT_EQ(PreviewText(d), U"Dentist") << "a format change shows at once";
                                           })
                                       .Click(IDOK));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(PlainOf(m_Contents.text), U"Dentist");
    EXPECT_TRUE(AllBold(m_Contents.text)) << m_Contents.text.ToStdString();
}

TEST_F(DayEditorTest, ASizeOutsideTheListShowsAsTypedAndOneOutsideTheRangeIsRefused)
{
    REditWeeklyDayDialog dialog(nullptr);
    // The answer must be waiting before the script runs, since the message box opens while the
    // dialog is modal.
    m_Runner.QueueMessageBoxAnswer(IDOK);
    const int result = Run(dialog, RDialogScript()
                                       .Do(
                                           [](CDialog& d)
                                           {
                                               Text(d).SetWindowText("Party");
                                               Select(d, 0, 5);
                                               CHARFORMAT format;
                                               format.dwMask = CFM_SIZE;
                                               // The height is in twentieths of a point, so 11
                                               // points are 220. The message goes to the text
                                               // control directly, past the dialog's own size box.
                                               format.yHeight = 11 * 20;
                                               Text(d).SendMessage(EM_SETCHARFORMAT, SCF_SELECTION,
                                                                   reinterpret_cast<LPARAM>(&format));
                                               // The new selection lies inside the changed text,
                                               // and the size box must now show that text's size
                                               // although 11 is not among the listed sizes.
                                               Select(d, 0, 4);
                                               EXPECT_EQ(SizeText(d), "11") << "not in the list: typed text";
                                           })
                                       .SetText(REditGenericDayDialog::kSizeBox, "999")
                                       .Click(IDOK)
                                       .Do([](CDialog& d) { EXPECT_TRUE(d.IsWindowVisible()) << "still open"; })
                                       .Click(IDCANCEL));
    // OK was refused because of 999, so the dialog stayed open and was ended by Cancel.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_Runner.MessageBoxes().size(), 1u) << "999 is past the document's largest size";
}

TEST_F(DayEditorTest, ATypedSizeIsCheckedWhenTheFocusMovesInsideTheDialogButNotToCancel)
{
    REditDailyDayDialog dialog(nullptr);
    m_Runner.QueueMessageBoxAnswer(IDOK);
    // Leaving the size box is what triggers the check. The text is set while the box has the
    // focus, then the focus moves to the control under test.
    const auto typeAndLeaveFor = [](CDialog& d, int next)
    {
        d.GetDlgItem(REditGenericDayDialog::kSizeBox)->SetFocus();
        d.GetDlgItem(REditGenericDayDialog::kSizeBox)->SetWindowText("999");
        d.GetDlgItem(next)->SetFocus();
    };
    // The same wrong size is left twice. Going to Cancel must raise no message, so the user can
    // always get out; going to the face box must raise the one for which an answer is queued.
    Run(dialog, RDialogScript()
                    .Do([&](CDialog& d) { typeAndLeaveFor(d, IDCANCEL); })
                    .Do([this](CDialog&) { EXPECT_EQ(m_Runner.MessageBoxes().size(), 0u) << "leaving for Cancel"; })
                    .Do([&](CDialog& d) { typeAndLeaveFor(d, REditGenericDayDialog::kFaceBox); })
                    .Do([this](CDialog&) { EXPECT_EQ(m_Runner.MessageBoxes().size(), 1u) << "leaving for the face box"; })
                    .Click(IDCANCEL));
    EXPECT_TRUE(m_Contents.text.IsEmpty()) << "Cancel stores nothing";
}

TEST_F(DayEditorTest, TypingReachesThePreviewOnTheNextTickAndLongTextArrivesWhole)
{
    REditDailyDayDialog dialog(nullptr);
    Run(dialog, RDialogScript()
                    .Do(
                        [](CDialog& d)
                        {
                            // Inserts the text as typing would, without telling the preview. The
                            // timer message is then sent by hand, so the test need not wait for a
                            // real tick.
                            Text(d).SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("Lunch"));
                            EXPECT_EQ(PreviewText(d), U"") << "not before the timer";
                            d.SendMessage(WM_TIMER, REditGenericDayDialog::kUpdateTimer, 0);
                            EXPECT_EQ(PreviewText(d), U"Lunch");
                            // Many runs make an RTF of several transfer chunks.
                            Text(d).SetWindowText(std::string(500, 'x').c_str());
                            // Changing every second character makes 250 formatted runs between 250
                            // plain ones, which swells the RTF far beyond the 500 characters it
                            // carries.
                            for (LONG at = 0; at < 500; at += 2)
                            {
                                Select(d, at, at + 1);
                                d.SendMessage(WM_COMMAND, MAKEWPARAM(1004, BN_CLICKED), 0);
                            }
                            // No timer message is needed here, because a format command updates
                            // the preview itself.
                            EXPECT_EQ(PreviewText(d), std::u32string(500, U'x'));
                            Text(d).SetWindowText("");
                            // The temporary string lives until the end of the statement, and
                            // SendMessage returns only after the control has taken the text.
                            Text(d).SendMessage(EM_REPLACESEL, 0,
                                                reinterpret_cast<LPARAM>(std::string(600, 'y').c_str()));
                            EXPECT_LE(GetWindowTextLength(Text(d).GetSafeHwnd()), REditGenericDayDialog::kMostCharacters);
                        })
                    .Click(IDCANCEL));
}

TEST_F(DayEditorTest, TheMonthlyMarkChangesAtOnceAndCancelPutsItBack)
{
    REditMonthlyDayDialog dialog(nullptr);
    // The mark is written to the calendar query while the dialog is still open, so Cancel has to
    // undo it actively instead of just dropping a value.
    Run(dialog, RDialogScript()
                    .Do([](CDialog& d) { EXPECT_EQ(d.IsDlgButtonChecked(REditMonthlyDayDialog::kMarkBox), 0u); })
                    .Click(REditMonthlyDayDialog::kMarkBox)
                    .Do([this](CDialog&) { EXPECT_TRUE(m_pQuery->IsFlagSet(kDay, kCellMarkedFlag)); })
                    .Click(IDCANCEL));
    EXPECT_FALSE(m_pQuery->IsFlagSet(kDay, kCellMarkedFlag)) << "Cancel keeps the calendar as it was";

    // Starts from the unmarked day that Cancel left behind, so one click sets the mark again.
    REditMonthlyDayDialog confirmed(nullptr);
    Run(confirmed, RDialogScript().Click(REditMonthlyDayDialog::kMarkBox).Click(IDOK));
    EXPECT_TRUE(m_pQuery->IsFlagSet(kDay, kCellMarkedFlag)) << "OK keeps the mark";
}

TEST_F(DayEditorTest, TheGraphicOperationsEditRemoveTintAndTake)
{
    REditDailyDayDialog dialog(nullptr);
    // Replaces the graphic editor with a function that returns a ready document, so the edit step
    // needs no second dialog.
    dialog.SetGraphicEditor([this](RComponentDocument&)
                            { return m_Servers.Make(RMBCString("SquareGraphic"), 500, 500); });
    Run(dialog, RDialogScript()
                    .Do(
                        [](CDialog& d)
                        {
                            REditGenericDayDialog& day = Day(d);
                            // With nothing in the list to take, the preview must stay without a
                            // graphic; the edit after it then supplies the first one.
                            day.OnTakeGraphicFromList();
                            EXPECT_EQ(day.GetPreview()->GetGraphicView(), nullptr) << "an empty list gives nothing";
                            day.OnEditGraphic();
                            // A failure here leaves only this step. The script still goes on to
                            // OK, so the dialog closes.
                            ASSERT_NE(day.GetPreview()->GetGraphicView(), nullptr);
                            // Choice 3 stands for a tint of 70. It must reach both the dialog's
                            // own value and the document shown in the preview.
                            day.OnApplyTint(3);
                            EXPECT_EQ(day.GetTint(), 70);
                            EXPECT_EQ(day.GetPreview()->GetGraphicView()->GetComponentDocument()->GetTint(), 70);
                        })
                    .Click(IDOK));
    ASSERT_NE(m_Contents.graphic, nullptr) << "OK stores the edited graphic";
    EXPECT_EQ(m_Contents.graphic->GetTint(), 70);

    // The second dialog works on the same contents and so opens with the graphic stored by the
    // first. Removing it and pressing OK must clear the stored one too.
    REditDailyDayDialog removing(nullptr);
    Run(removing, RDialogScript().Do([](CDialog& d) { Day(d).OnRemoveGraphic(); }).Click(IDOK));
    EXPECT_EQ(m_Contents.graphic, nullptr);
}

} // namespace
