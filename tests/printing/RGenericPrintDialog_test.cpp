/*
 * Drives the print dialogs of the different project kinds from scripts and checks what reaches the
 * print preferences. A typical test makes a project, queues a script under the template id of its
 * dialog and calls PreparePrinting, which runs the dialog and answers whether to print. The script
 * must be queued first, because it is played inside that call. Alerts raised on the way land in
 * the fixture's m_Shown, and the project can count its previews or make them fail. Results are
 * read partly inside the script, while the controls exist, and partly from the preferences
 * afterwards.
 */
#include "printing/RGenericPrintDialog.h"

#include "framework/core/StringSource.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RBufferStream.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"
#include "printing/RKindPrintDialogs.h"
#include "printing/RPrintPrefsKinds.h"
#include "tests/printing/PrintJobFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// The two rectangles describe the same sheet in its two directions: the wide one is the tall one
// with right and bottom exchanged, while left and top stay at 360.
constexpr RECT kSecondTall = {360, 360, 11880, 15480};
constexpr RECT kSecondWide = {360, 360, 15480, 11880};

// A project whose preview can be made to fail.
class RPreviewProject : public RJobProject
{
public:
    using RJobProject::RJobProject;
    // Counts the request before it can fail, so failed attempts are included in m_nPreviews. In
    // the failing case it first spoils the preferences with 99 copies; a caller that does not
    // restore them after the exception would be caught by that number.
    RBitmapImage* GetPreviewBitmap(const RIntSize& max, const RColor& background,
                                   std::uint32_t depth) override
    {
        ++m_nPreviews;
        if (m_bFail)
        {
            // The job has put the dialog's choices into the preferences when it fails.
            GetPrintPrefs()->m_nCopies = 99;
            ThrowException(kMemory);
        }
        return RJobProject::GetPreviewBitmap(max, background, depth);
    }
    bool m_bFail = false;
    int m_nPreviews = 0;
};

// Adds a second printer, the scripted runner and the program's alert texts to the print job
// fixture, so that whole dialogs can run without a user.
class PrintDialogTest : public PrintJobTest
{
protected:
    PrintDialogTest()
        : m_Second("Second printer", kSecondTall, kSecondWide),
          m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        // The second printer joins the set before the manager is started, so that the manager can
        // find it by name. The document then gets the first printer, which is the one the dialog's
        // list opens on.
        m_Set.Add(m_Second);
        StartManager();
        m_Document.SetPrinterA(&Printer());
        // Alerts take their texts from the program's resource library, as at start-up.
        m_PreviousStrings = SetStringSource(RStringSource());
        // The earlier string source was saved just above by swapping in an empty one, because
        // SetStringSource hands back what it replaces. Only then is the resource manager
        // installed, and the destructor returns the saved source.
        RResourceManager::GetResourceManager().InstallAsStringSource();
    }
    ~PrintDialogTest() override
    {
        // A script that was queued but never played is a failure too: without this check,
        // expectations written inside it would be skipped silently.
        m_Runner.CheckAllUsed();
        SetStringSource(m_PreviousStrings);
    }

    RPreviewProject& MakeDialogProject(const RProjInfo& record)
    {
        return MakeProject<RPreviewProject>(record);
    }

    static std::string Text(CDialog& dialog, int id)
    {
        char text[256] = {};
        dialog.GetDlgItemText(id, text, static_cast<int>(sizeof text));
        return text;
    }

    static std::string Title(CDialog& dialog)
    {
        char text[128] = {};
        ::GetWindowText(dialog.GetSafeHwnd(), text, static_cast<int>(sizeof text));
        return text;
    }

    // Sends the notice an up-down control gives its parent before it moves. The sign runs against
    // intuition: a delta of -1 raises the number of copies and +1 lowers it, so "5" with -1
    // becomes "6".
    static void Spin(CDialog& dialog, int delta)
    {
        NMUPDOWN notice;
        notice.hdr.hwndFrom = ::GetDlgItem(dialog.GetSafeHwnd(), RGenericPrintDialog::kCopiesSpin);
        notice.hdr.idFrom = RGenericPrintDialog::kCopiesSpin;
        notice.hdr.code = UDN_DELTAPOS;
        notice.iDelta = delta;
        dialog.SendMessage(WM_NOTIFY, RGenericPrintDialog::kCopiesSpin, reinterpret_cast<LPARAM>(&notice));
    }

    RTestPrinter m_Second;
    RScriptedModalRunner m_Runner;
    RStringSource m_PreviousStrings;
};

// Both limits are tried at the limit and one step before it: "199" with -1 reaches "200", and
// "200" with -1 stays there. At the lower end "2" with +1 reaches "1", and "1" with +1 stays.
TEST_F(PrintDialogTest, CopiesStayBetweenOneAndTwoHundredAtBothEndsOfTheSpin)
{
    RPreviewProject& project = MakeDialogProject(MakeRecord(4.0f, 5.0f));
    const struct
    {
        const char* before;
        int delta;
        const char* after;
    } cases[] = {{"200", -1, "200"}, {"199", -1, "200"}, {"1", 1, "1"}, {"2", 1, "1"}, {"5", -1, "6"}};
    std::vector<std::string> seen;
    RDialogScript script;
    // The first reading is taken before any edit, so seen holds the opening value and then one
    // value per case: 1 + 5 = 6 entries, with case i at seen[i + 1].
    script.Do([&](CDialog& dialog) { seen.push_back(Text(dialog, RGenericPrintDialog::kCopiesEdit)); });
    for (const auto& c : cases)
    {
        script.SetText(RGenericPrintDialog::kCopiesEdit, c.before);
        script.Do(
            [&, delta = c.delta](CDialog& dialog)
            {
                Spin(dialog, delta);
                seen.push_back(Text(dialog, RGenericPrintDialog::kCopiesEdit));
            });
    }
    script.SetText(RGenericPrintDialog::kCopiesEdit, "3").Click(IDOK);
    m_Runner.Queue(RSignPrintDialog::kTemplateId, script);
    // The preferences get 7 copies and the colouring book on purpose, so the opening value of 1
    // and the cleared flag must come from the dialog and not from defaults.
    project.GetPrintPrefs()->m_nCopies = 7;
    project.GetPrintPrefs()->m_bColoringBook = 1;
    EXPECT_TRUE(project.PreparePrinting());
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], "1") << "each dialog starts at one copy";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(seen[i + 1], cases[i].after) << cases[i].before << " " << cases[i].delta;
    EXPECT_EQ(project.GetPrintPrefs()->m_nCopies, 3);
    EXPECT_EQ(project.GetPrintPrefs()->m_bColoringBook, 0);
}

// Shows that the reset belongs to creating the dialog: both settings are already back before it is
// run. The caller owns the dialog that CreatePrintDialog returns.
TEST_F(PrintDialogTest, ANewDialogStartsAtOneCopyWithoutColouringBook)
{
    RPreviewProject& project = MakeDialogProject(MakeRecord(4.0f, 5.0f));
    RPrintPrefs& prefs = *project.GetPrintPrefs();
    prefs.m_nCopies = 12;
    prefs.m_bColoringBook = 1;
    std::unique_ptr<RGenericPrintDialog> dialog(prefs.CreatePrintDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetPrintPrefs(), &prefs);
    EXPECT_EQ(prefs.m_nCopies, 1);
    EXPECT_EQ(prefs.m_bColoringBook, 0);
}

// The scale warning depends on the rounded percentage, not on the raw scale. 0.99 gives 99 and is
// reported; 0.995 gives 99.5, which rounds to 100, so nothing is said even though flag B is set.
// With 0.5 and flag A set, both texts appear, the scale first.
TEST_F(PrintDialogTest, ThePanelWarningsShowOnceWithTheRoundedScaleAndAreCleared)
{
    const struct
    {
        float scale;
        bool flagA;
        std::vector<std::string> shown;
    } cases[] = {
        {0.99f, false, {"To fit the paper, the project will print at 99% of its size."}},
        {0.995f, false, {}},
        {0.5f,
         true,
         {"To fit the paper, the project will print at 50% of its size.",
          "Part of the project lies outside the area the printer can reach and will not print."}},
    };
    for (const auto& c : cases)
    {
        // m_Shown gathers alerts for the whole test, so it has to be emptied before each run that
        // is compared.
        m_Shown.clear();
        RPreviewProject& project = MakeDialogProject(MakeLabelRecord(2, 2, 2.0f, 1.0f));
        RPanel& panel = *project.GetPanel(0);
        panel.SetScale({c.scale, 1.0f});
        panel.SetFlagB(true);
        panel.SetFlagA(c.flagA ? 1 : 0);
        ASSERT_EQ(panel.GetFlagB(), 1);
        m_Runner.Queue(RLabelPrintDialog::kTemplateId, RDialogScript().End(IDCANCEL));
        EXPECT_FALSE(project.PreparePrinting());
        EXPECT_EQ(m_Shown, c.shown) << c.scale;
        // Both flags must be clear after the run, including in the 0.995 case where no text was
        // shown. Flags left set would bring the warnings back at the next print, which the second
        // run checks.
        EXPECT_EQ(panel.GetFlagA(), 0);
        EXPECT_EQ(panel.GetFlagB(), 0);
        m_Runner.Queue(RLabelPrintDialog::kTemplateId, RDialogScript().End(IDCANCEL));
        m_Shown.clear();
        project.PreparePrinting();
        EXPECT_TRUE(m_Shown.empty()) << "shown once";
    }
}

// Follows a printer change through everything that depends on it: the list, the preview, the
// manager's default and the document. It also shows that this choice, unlike the settings,
// survives Cancel.
TEST_F(PrintDialogTest, ChoosingAPrinterMovesTheDefaultAndTheDocumentAndRefreshesThePreview)
{
    RPreviewProject& project = MakeDialogProject(MakeRecord(4.0f, 5.0f));
    RPrinter* second = RPrintManager::GetPrintManager().FindPrinter("Second printer", RPrinter::kCompareName);
    ASSERT_NE(second, nullptr);
    std::vector<std::string> printers;
    int previewsBefore = 0;
    RDialogScript script;
    script.Do(
        [&](CDialog& dialog)
        {
            const auto count =
                static_cast<int>(dialog.SendDlgItemMessage(RGenericPrintDialog::kPrinterList, CB_GETCOUNT));
            // The rows are copied out while the dialog is open, since the list is gone once
            // PreparePrinting returns.
            for (int i = 0; i < count; ++i)
            {
                char name[128] = {};
                dialog.SendDlgItemMessage(RGenericPrintDialog::kPrinterList, CB_GETLBTEXT,
                                          static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
                printers.push_back(name);
            }
            EXPECT_EQ(dialog.SendDlgItemMessage(RGenericPrintDialog::kPrinterList, CB_GETCURSEL), 0);
            EXPECT_NE(static_cast<RGenericPrintDialog&>(dialog).GetPreviewBitmap(), nullptr);
            // Opening the dialog has already asked for previews, so the count is taken just before
            // the change and only later requests can make it grow.
            previewsBefore = project.m_nPreviews;
            const int index = RPrintManager::GetPrintManager().GetPrinterIndex(second);
            // CB_SETCURSEL moves the selection without telling the parent, so the CBN_SELCHANGE
            // notice that a user's choice would cause is sent by hand afterwards. The manager's
            // index is used directly as the row, which relies on the list being in the manager's
            // order.
            dialog.SendDlgItemMessage(RGenericPrintDialog::kPrinterList, CB_SETCURSEL,
                                      static_cast<WPARAM>(index));
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(RGenericPrintDialog::kPrinterList, CBN_SELCHANGE),
                               static_cast<LPARAM>(
                                   ::GetDlgItem(dialog.GetSafeHwnd(), RGenericPrintDialog::kPrinterList).id));
            // The Cancel button now reads "Close", because the printer has already been changed
            // and leaving the dialog will not take that back.
            EXPECT_EQ(Text(dialog, IDCANCEL), "Close");
            EXPECT_GT(project.m_nPreviews, previewsBefore);
        });
    script.End(IDCANCEL);
    m_Runner.Queue(RSignPrintDialog::kTemplateId, script);
    EXPECT_FALSE(project.PreparePrinting());
    // Three rows are expected: the project printer, the second printer added by the fixture and
    // the PDF printer.
    ASSERT_EQ(printers.size(), 3u);
    EXPECT_EQ(printers.front(), "Project printer");
    EXPECT_EQ(printers.back(), "PDF file") << "the PDF printer is always there, last";
    EXPECT_EQ(RPrintManager::GetPrintManager().GetDefaultPrinter(), second);
    EXPECT_EQ(m_Document.GetPrinterA(), second) << "the choice stays with the document after Cancel";
}

// A printer marked as a template stands for one stored with a file, and the dialog must not let
// the user print on it.
TEST_F(PrintDialogTest, OkIsDisabledWhileTheDocumentsPrinterIsATemplate)
{
    RPreviewProject& project = MakeDialogProject(MakeRecord(4.0f, 5.0f));
    RPrinter stored(Printer());
    stored.MakeTemplate(RPrinter::kTemplateFromFile);
    m_Document.SetPrinterA(&stored);
    // Starts as true, so the test also fails if the script is never played.
    bool okEnabled = true;
    m_Runner.Queue(
        RSignPrintDialog::kTemplateId,
        RDialogScript()
            .Do([&](CDialog& dialog)
                { okEnabled = ::IsWindowEnabled(::GetDlgItem(dialog.GetSafeHwnd(), IDOK)) != FALSE; })
            .End(IDCANCEL));
    EXPECT_FALSE(project.PreparePrinting());
    EXPECT_FALSE(okEnabled);
    // The stored printer is a local object, so the document is pointed back at the fixture's
    // printer before that object goes out of scope.
    m_Document.SetPrinterA(&Printer());
}

// Two previews fail in a row, yet only one alert may appear. The preferences must come out as they
// were before the failure: one copy rather than the 5 typed or the 99 written by the failing
// project, and the mirror setting still 1.
TEST_F(PrintDialogTest, APreviewThatFailsLeavesThePreferencesAndIsReportedOnce)
{
    RPreviewProject& project = MakeDialogProject(MakeRecord(4.0f, 5.0f));
    RGenericPrintDialog* shown = nullptr;
    m_Runner.Queue(RSignPrintDialog::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               shown = &static_cast<RGenericPrintDialog&>(dialog);
                               // Failure is switched on from inside the script, after the dialog
                               // has opened, so the opening preview succeeds and only the two
                               // explicit refreshes fail.
                               project.m_bFail = true;
                           })
                       .SetText(RGenericPrintDialog::kCopiesEdit, "5")
                       .Do([&](CDialog&) { shown->RefreshPreview(); })
                       .Do([&](CDialog&) { shown->RefreshPreview(); })
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // After a failure no old bitmap may remain, and the preview control
                               // has drawing switched off so that it does not try to paint a
                               // missing picture.
                               EXPECT_EQ(shown->GetPreviewBitmap(), nullptr);
                               EXPECT_FALSE(shown->GetPreviewCtrl()->IsDrawingEnabled());
                               EXPECT_TRUE(::IsWindowVisible(dialog.GetSafeHwnd()) || dialog.GetSafeHwnd());
                               // Switched off again so that nothing drawn while the dialog closes
                               // can fail as well.
                               project.m_bFail = false;
                           })
                       .End(IDCANCEL));
    project.GetPrintPrefs()->m_bMirror = 1;
    EXPECT_FALSE(project.PreparePrinting());
    EXPECT_EQ(m_Shown.size(), 1u) << "reported once per dialog";
    EXPECT_EQ(project.GetPrintPrefs()->m_nCopies, 1) << "the failed preview's settings were put back";
    EXPECT_EQ(project.GetPrintPrefs()->m_bMirror, 1);
}

} // namespace

namespace
{

// The exception is thrown in the middle of the dialog, so the run ends without an OK or a Cancel.
// PreparePrinting must catch it, raise one alert and answer false; it does not pass it on to the
// caller.
TEST_F(PrintDialogTest, AFailureInsideTheDialogIsReportedAndAnswersNoPrint)
{
    RPreviewProject& project = MakeDialogProject(MakeRecord(4.0f, 5.0f));
    m_Runner.Queue(RSignPrintDialog::kTemplateId, RDialogScript()
                                                      .SetText(RGenericPrintDialog::kCopiesEdit, "4")
                                                      .Do([](CDialog&) { ThrowException(kMemory); }));
    EXPECT_FALSE(project.PreparePrinting());
    EXPECT_EQ(m_Shown.size(), 1u);
    // The preferences hold a pointer to their dialog while it runs. It has to be null after the
    // failure too, or it would point at a dialog that no longer exists.
    EXPECT_EQ(project.GetPrintPrefs()->m_pDialog, nullptr);
    EXPECT_EQ(project.GetPrintPrefs()->m_nCopies, 1) << "nothing of the dialog was applied";
}

} // namespace

namespace
{

// Checks the pairing of preferences, dialog class and template without opening a window: each
// dialog must carry the expected resource id and point back at the preferences that created it.
TEST_F(PrintDialogTest, EachKindCreatesItsDialogOnItsTemplateAttachedToIt)
{
    const struct
    {
        std::unique_ptr<RPrintPrefs> prefs;
        UINT templateId;
    } cases[] = {
        {std::make_unique<RSignPrintPrefs>(), 1509},
        {std::make_unique<RLabelPrintPrefs>(), 1510},
        {std::make_unique<RCertificatePrintPrefs>(), 1511},
        {std::make_unique<RCalendarPrintPrefs>(), 1512},
        {std::make_unique<RLetterheadPrintPrefs>(), 1513},
        {std::make_unique<RHalfPageCardPrintPrefs>(), 1514},
        {std::make_unique<RBusinessCardPrintPrefs>(), 1515},
        {std::make_unique<RPostCardPrintPrefs>(), 1516},
        {std::make_unique<REnvelopePrintPrefs>(), 1517},
        {std::make_unique<RBannerPrintPrefs>(), 1518},
        {std::make_unique<RPhotoPrintPrefs>(), 1519},
        {std::make_unique<RStatementPrintPrefs>(), 11422},
    };
    for (const auto& c : cases)
    {
        // The dialog is declared inside the loop and points at preferences owned by the table, so
        // it is destroyed before them.
        std::unique_ptr<RGenericPrintDialog> dialog(c.prefs->CreatePrintDialog());
        ASSERT_NE(dialog, nullptr) << c.templateId;
        EXPECT_EQ(dialog->TemplateResource(), ResourceName::FromId(static_cast<WORD>(c.templateId)));
        EXPECT_EQ(dialog->GetPrintPrefs(), c.prefs.get());
        // A preview the user picks from is made when the dialog opens.
        if (dynamic_cast<RSelectablePreviewPrintDialog*>(dialog.get()) == nullptr)
        {
            EXPECT_NE(dialog->GetPreviewCtrl(), nullptr) << c.templateId;
        }
    }
    RTestPagePrefs testPage;
    // A null dialog means that there is nothing to ask, and RunPrintDialog then has to answer
    // true. Treating null as a refusal would keep the test page from ever printing.
    EXPECT_EQ(testPage.CreatePrintDialog(), nullptr);
    EXPECT_TRUE(testPage.RunPrintDialog()) << "the test page prints without a window";
}

} // namespace

namespace
{

// Row 2 of the size list means three sheets each way, so it is stored as size 2 with 3 x 3 = 9
// pages. The second half opens the dialog again to see that the stored size finds its way back
// into the list.
TEST_F(PrintDialogTest, ASignPosterSizePrintsOnASquareOfSheetsAndReopensOnIt)
{
    RPreviewProject& project = MakeDialogProject(MakeRecord(4.0f, 5.0f));
    m_Runner.Queue(RSignPrintDialog::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               // The selection is set silently, so the change notice has to follow
                               // for the dialog to take the new size, as with the printer list.
                               dialog.SendDlgItemMessage(RSignPrintDialog::kPosterSize, CB_SETCURSEL, 2);
                               dialog.SendMessage(WM_COMMAND,
                                                  MAKEWPARAM(RSignPrintDialog::kPosterSize, CBN_SELCHANGE),
                                                  static_cast<LPARAM>(::GetDlgItem(dialog.GetSafeHwnd(),
                                                                                   RSignPrintDialog::kPosterSize)
                                                                          .id));
                           })
                       .Click(RSignPrintDialog::kMirror)
                       .Click(IDOK));
    EXPECT_TRUE(project.PreparePrinting());
    RPrintPrefs& prefs = *project.GetPrintPrefs();
    EXPECT_EQ(prefs.m_nPosterSize, 2);
    EXPECT_EQ(prefs.m_nPosterPages, 9);
    EXPECT_EQ(prefs.m_bMirror, 1);

    // Starts at -1, which is also what CB_GETCURSEL gives for no selection, so a script that is
    // not played or a list without a choice cannot pass for row 2.
    int shownIndex = -1;
    m_Runner.Queue(RSignPrintDialog::kTemplateId,
                   RDialogScript()
                       .Do([&](CDialog& dialog)
                           { shownIndex = static_cast<int>(
                                 dialog.SendDlgItemMessage(RSignPrintDialog::kPosterSize, CB_GETCURSEL)); })
                       .Click(RSignPrintDialog::kMirror)
                       .End(IDCANCEL));
    EXPECT_FALSE(project.PreparePrinting());
    EXPECT_EQ(shownIndex, 2) << "the dialog opens on the stored size";
    EXPECT_EQ(prefs.m_nPosterSize, 2);
    EXPECT_EQ(prefs.m_bMirror, 1) << "a cancelled dialog changes no setting";
}

// The two captions belong to different layers, one to the generic dialog and one to the sign
// dialog's own band. Testing both shows that the kind's own controls get the same treatment as the
// shared ones.
TEST_F(PrintDialogTest, CaptionsOfTheGenericAndTheKindsOwnControlsShowTheSkinnedBackground)
{
    RPreviewProject& project = MakeDialogProject(MakeRecord(4.0f, 5.0f));
    std::vector<bool> hollow;
    m_Runner.Queue(RSignPrintDialog::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // "Printer:" and the poster band's "Poster size:" caption.
                               for (const int id : {1192, 2018})
                               {
                                   const HWND caption = ::GetDlgItem(dialog.GetSafeHwnd(), id);
                                   const HDC dc = ::GetDC(caption);
                                   // A static control asks its parent for a background brush with
                                   // this message. The answer NULL_BRUSH paints nothing, so the
                                   // skinned background behind the caption stays visible; another
                                   // brush would cover it with a plain box.
                                   const auto brush = static_cast<std::uint32_t>(dialog.SendMessage(
                                       WM_CTLCOLORSTATIC, static_cast<WPARAM>(dc.id),
                                       static_cast<LPARAM>(caption.id)));
                                   ::ReleaseDC(caption, dc);
                                   hollow.push_back(HBRUSH(HGDIOBJ(brush)) ==
                                                    static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
                               }
                           })
                       .End(IDCANCEL));
    EXPECT_FALSE(project.PreparePrinting());
    EXPECT_EQ(hollow, (std::vector<bool>{true, true}));
}

// The mirror setting is stored as 1 beforehand and its box is hidden, so the user could not clear
// it. OK must therefore write 0 itself, or the greeting would print mirrored because of an old
// setting.
TEST_F(PrintDialogTest, AnOnlineGreetingHasItsOwnTitleAndNeverPrintsMirrored)
{
    RProjInfo greeting = MakeRecord(4.0f, 5.0f);
    greeting.m_ProjectType = RSignPrintDialog::kGreetingType;
    RPreviewProject& project = MakeDialogProject(greeting);
    ASSERT_EQ(project.GetProjectType(), RSignPrintDialog::kGreetingType);
    project.GetPrintPrefs()->m_bMirror = 1;
    std::string title;
    // Starts as true, the opposite of the expected answer, so a script that is not played cannot
    // make the test pass.
    bool mirrorShown = true;
    m_Runner.Queue(RSignPrintDialog::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               title = Title(dialog);
                               mirrorShown = ::IsWindowVisible(::GetDlgItem(dialog.GetSafeHwnd(),
                                                                            RSignPrintDialog::kMirror)) != FALSE;
                           })
                       .Click(IDOK));
    EXPECT_TRUE(project.PreparePrinting());
    EXPECT_EQ(title, "Print Online Greeting");
    EXPECT_FALSE(mirrorShown);
    EXPECT_EQ(project.GetPrintPrefs()->m_bMirror, 0);
}

} // namespace

namespace
{

// Both types share category 7 and the same template, so only the project type decides whether the
// box is shown. The script clicks it in both cases: for type 22 this stores 1, while for type 30
// the click on the hidden box must not count and 0 is stored.
TEST_F(PrintDialogTest, BusinessCardsOfferCutMarksButStickyNotesDoNot)
{
    const struct
    {
        EProjType type;
        bool shown;
        std::uint8_t stored;
    } cases[] = {{22, true, 1}, {30, false, 0}};
    for (const auto& c : cases)
    {
        RProjInfo record = MakeRecord(3.5f, 2.0f);
        record.m_Category = 7;
        record.m_ProjectType = c.type;
        RPreviewProject& project = MakeDialogProject(record);
        // Set to the opposite of what this case expects, so the value has to come from the script.
        bool shown = !c.shown;
        m_Runner.Queue(RBusinessCardPrintDialog::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   shown = ::IsWindowVisible(::GetDlgItem(dialog.GetSafeHwnd(),
                                                                          RBusinessCardPrintDialog::kCutMarks)) != FALSE;
                               })
                           .Click(RBusinessCardPrintDialog::kCutMarks)
                           .Click(IDOK));
        EXPECT_TRUE(project.PreparePrinting()) << c.type;
        EXPECT_EQ(shown, c.shown) << c.type;
        EXPECT_EQ(project.GetPrintPrefs()->m_bCutMarks, c.stored) << c.type;
    }
}

// The second option is clicked and stored as side 1. The title is checked as well, because it
// shows that this type is named as note cards.
TEST_F(PrintDialogTest, AHalfPageCardPrintsTheChosenSide)
{
    RProjInfo record = MakeRecord(8.5f, 11.0f);
    record.m_Category = 1;
    record.m_ProjectType = 15;
    RPreviewProject& project = MakeDialogProject(record);
    std::string title;
    m_Runner.Queue(RHalfPageCardPrintDialog::kTemplateId,
                   RDialogScript()
                       .Do([&](CDialog& dialog) { title = Title(dialog); })
                       .Click(RHalfPageCardPrintDialog::kSecondSide)
                       .Click(IDOK));
    EXPECT_TRUE(project.PreparePrinting());
    EXPECT_EQ(title, "Print Note Cards");
    EXPECT_EQ(project.GetPrintPrefs()->m_nSide, 1);
}

} // namespace

namespace
{

// The category and the type together choose title and help, even where the template is the same.
// Type 19 in category 2 reads "Print Note Pad" with help 1602, while type 2 in that category keeps
// the plain "Print" and the template's own help id.
TEST_F(PrintDialogTest, TitlesAndHelpFollowTheProjectsKind)
{
    const struct
    {
        int category;
        EProjType type;
        UINT templateId;
        const char* title;
        UINT helpId; // the template's own unless the kind sets one
    } cases[] = {
        {4, 11, RCertificatePrintDialog::kTemplateId, "Print Greeting Card", 1514},
        {1, 1, RCertificatePrintDialog::kTemplateId, "Print Certificate", RCertificatePrintDialog::kTemplateId},
        {12, 28, RCertificatePrintDialog::kTemplateId, "Print", 1604},
        {2, 19, RLetterheadPrintDialog::kTemplateId, "Print Note Pad", 1602},
        {2, 2, RLetterheadPrintDialog::kTemplateId, "Print", RLetterheadPrintDialog::kTemplateId},
    };
    for (const auto& c : cases)
    {
        RProjInfo record = MakeRecord(8.5f, 11.0f);
        record.m_Category = static_cast<EProjCategory>(c.category);
        record.m_ProjectType = c.type;
        RPreviewProject& project = MakeDialogProject(record);
        std::string title;
        UINT helpId = 0;
        m_Runner.Queue(c.templateId, RDialogScript()
                                         .Do(
                                             [&](CDialog& dialog)
                                             {
                                                 // Title and help id are read while the dialog is
                                                 // shown, since they are settled by then and the
                                                 // dialog object is gone after PreparePrinting.
                                                 title = Title(dialog);
                                                 helpId = dialog.m_nIDHelp;
                                             })
                                         .End(IDCANCEL));
        EXPECT_FALSE(project.PreparePrinting()) << c.category << "/" << c.type;
        EXPECT_EQ(title, c.title) << c.category << "/" << c.type;
        EXPECT_EQ(helpId, c.helpId) << c.category << "/" << c.type;
    }
}

} // namespace

namespace
{

// Opening the dialog selects each label that can print, whatever was picked before, and a click
// then narrows the pick to one label. Excluded and inactive labels must be left as they are by
// both steps.
TEST_F(PrintDialogTest, TheLabelDialogOpensOnEveryLabelThatCanPrintAndKeepsThePickAfterCancel)
{
    // Each label of the sheet is a panel of its own, printed through its first item.
    RPreviewProject& project = MakeDialogProject(MakeLabelRecord(2, 3, 2.0f, 1.0f));
    ASSERT_EQ(project.GetPanelCount(), 6);
    // Returns a reference to the first item of the panel, so the lines below can assign through it
    // and change the project itself.
    const auto label = [&](int index) -> RIInfo& { return project.GetPanel(index)->GetItemInfos()[0]; };
    for (int i = 0; i < project.GetPanelCount(); ++i)
        label(i) = RIInfo(0, RIInfo::kSelected, 1);
    // Three special labels are set up among the selected ones: 1 is excluded, 3 can print but is
    // not selected, and 5 is inactive and not selected.
    label(1).m_State = RIInfo::kExcluded;
    label(3).m_State = RIInfo::kNotSelected;
    label(5).m_Active = 0;
    label(5).m_State = RIInfo::kNotSelected;
    // Reads the states afresh at each call, so the same helper serves before the click, after it
    // and after the dialog has closed.
    const auto states = [&]
    {
        std::vector<int> all;
        for (int i = 0; i < project.GetPanelCount(); ++i)
            all.push_back(label(i).m_State);
        return all;
    };
    m_Runner.Queue(RLabelPrintDialog::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // In these lists 0 is not selected, 1 is selected and 2 is
                               // excluded. Label 3 went from 0 to 1 on opening, label 1 kept its 2
                               // and the inactive label 5 kept its 0.
                               EXPECT_EQ(states(), (std::vector<int>{1, 2, 1, 1, 1, 0}));
                               const HWND selectAll =
                                   ::GetDlgItem(dialog.GetSafeHwnd(), RGenericPrintDialog::kSelectAllButton);
                               EXPECT_TRUE(::IsWindowVisible(selectAll)) << "the excluded label is left out";
                               RSelectablePreviewCtrl* preview =
                                   static_cast<RLabelPrintDialog&>(dialog).GetSelectablePreviewCtrl();
                               const RIntRect first = preview->GetShownItems().front().screen;
                               // The middle of the first shown label is used, so the click lands
                               // on it whatever size the preview has. With left 10 and right 50,
                               // for instance, x would be 30.
                               const LPARAM point =
                                   MAKELPARAM((first.left + first.right) / 2, (first.top + first.bottom) / 2);
                               // Button down and up are sent at the same point, which makes a
                               // click and not a drag across several labels.
                               preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
                               preview->SendMessage(WM_LBUTTONUP, 0, point);
                               // Only label 0 stays selected: 2, 3 and 4 drop to 0, while label 1
                               // keeps its 2 because an excluded label takes no part in picking.
                               EXPECT_EQ(states(), (std::vector<int>{1, 2, 0, 0, 0, 0}));
                               EXPECT_EQ(Text(dialog, IDCANCEL), "Close") << "the pick stays whatever the answer";
                           })
                       .Click(IDCANCEL));
    EXPECT_FALSE(project.PreparePrinting());
    EXPECT_EQ(states(), (std::vector<int>{1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(label(5).m_Active, 0);
}

} // namespace

namespace
{

// Gives the preferences as the bytes they would store. Comparing these covers each stored setting
// at once, so a test need not know which field a dialog might have changed.
std::vector<std::uint8_t> StoredBytes(const RPrintPrefs& prefs)
{
    RBufferStream stream;
    prefs.Write(stream);
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetBufferSize());
}

// Changes one setting in each of three dialogs and then cancels. The bytes are taken before the
// dialog opens and must be the same afterwards, so anything the dialog wrote along the way has to
// be undone.
TEST_F(PrintDialogTest, ACancelledDialogStoresTheSettingsItOpenedWith)
{
    const auto choosePosterSize = [](CDialog& dialog)
    {
        dialog.SendDlgItemMessage(RSignPrintDialog::kPosterSize, CB_SETCURSEL, 3);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(RSignPrintDialog::kPosterSize, CBN_SELCHANGE),
                           static_cast<LPARAM>(::GetDlgItem(dialog.GetSafeHwnd(), RSignPrintDialog::kPosterSize).id));
    };
    const struct
    {
        const char* what;
        int category;
        EProjType type;
        UINT templateId;
        // The change is made by messages to the dialog's controls and not by setting the
        // preferences, so it takes the same way as a user's click.
        std::function<void(CDialog&)> change;
    } cases[] = {
        {"the side", 1, 15, RHalfPageCardPrintDialog::kTemplateId,
         [](CDialog& dialog) { dialog.SendDlgItemMessage(RHalfPageCardPrintDialog::kSecondSide, BM_CLICK); }},
        {"cut marks", 7, 22, RBusinessCardPrintDialog::kTemplateId,
         [](CDialog& dialog) { dialog.SendDlgItemMessage(RBusinessCardPrintDialog::kCutMarks, BM_CLICK); }},
        {"the poster size", 0, 0, RSignPrintDialog::kTemplateId, choosePosterSize},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RProjInfo record = MakeRecord(4.0f, 5.0f);
        record.m_Category = c.category;
        record.m_ProjectType = c.type;
        RPreviewProject& project = MakeDialogProject(record);
        const std::vector<std::uint8_t> before = StoredBytes(*project.GetPrintPrefs());
        m_Runner.Queue(c.templateId, RDialogScript().Do(c.change).Click(IDCANCEL));
        EXPECT_FALSE(project.PreparePrinting());
        EXPECT_EQ(StoredBytes(*project.GetPrintPrefs()), before);
    }
}

} // namespace

namespace
{

// The template holds four buttons: 1000 and 1001 for a wide banner, 1002 and 1003 for a tall one.
// Only the pair for the banner's direction may be visible. OK stores the direction in
// m_bVerticalBanner and leaves the choice at 0.
TEST_F(PrintDialogTest, ABannerShowsThePairOfChoicesOfItsDirectionDisabledAndKeepsItsChoice)
{
    for (const bool tall : {false, true})
    {
        SCOPED_TRACE(tall ? "tall" : "wide");
        // A tall banner is 8 by 30 with orientation 0, a wide one 30 by 8 with orientation 1. The
        // assertion below makes sure that the project really has the direction the pass is about.
        RProjInfo record = tall ? MakeRecord(8.0f, 30.0f) : MakeRecord(30.0f, 8.0f);
        record.m_Category = 11;
        RPreviewProject& project = MakeProject<RPreviewProject>(record, tall ? 0 : 1);
        ASSERT_EQ(project.GetOrientation() == 0, tall);
        std::vector<int> shown;
        bool enabled = true;
        m_Runner.Queue(RBannerPrintDialog::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   for (int id = 1000; id <= 1003; ++id)
                                   {
                                       const HWND button = ::GetDlgItem(dialog.GetSafeHwnd(), id);
                                       if (::IsWindowVisible(button))
                                       {
                                           shown.push_back(id);
                                           // Stays true only while the visible buttons met so far
                                           // are enabled; hidden ones are not looked at, so their
                                           // state has no influence on the result.
                                           enabled = enabled && ::IsWindowEnabled(button);
                                       }
                                   }
                               })
                           .Click(IDOK));
        EXPECT_TRUE(project.PreparePrinting());
        EXPECT_EQ(shown, tall ? (std::vector<int>{1002, 1003}) : (std::vector<int>{1000, 1001}));
        EXPECT_FALSE(enabled) << "printing reads neither choice";
        EXPECT_EQ(project.GetPrintPrefs()->m_bVerticalBanner, tall ? 1 : 0);
        EXPECT_EQ(project.GetPrintPrefs()->m_nBannerChoice, 0);
    }
}

} // namespace

namespace
{

// The text beside an option is a separate static control, so its clicks reach the dialog as
// notices about the caption and must be passed on to the option. The cases cover two check boxes
// and one side choice, with both kinds of notice.
TEST_F(PrintDialogTest, ACaptionClickedOrDoubleClickedActsAsAClickOnItsOption)
{
    const struct
    {
        const char* what;
        int category;
        EProjType type;
        UINT templateId;
        RCaptionedOption option;
        // A fast second click arrives as STN_DBLCLK instead of STN_CLICKED. A dialog that handled
        // only the first would lose each second click of a user who clicks quickly.
        WORD code;
        std::function<bool(RPrintPrefs&)> stored;
    } cases[] = {
        {"sign mirror", 0, 0, RSignPrintDialog::kTemplateId, RSignPrintDialog::kMirrorOption, STN_CLICKED,
         [](RPrintPrefs& prefs) { return prefs.m_bMirror == 1; }},
        {"business card cut marks", 7, 22, RBusinessCardPrintDialog::kTemplateId,
         RBusinessCardPrintDialog::kCutMarksOption, STN_DBLCLK,
         [](RPrintPrefs& prefs) { return prefs.m_bCutMarks == 1; }},
        {"post card address side", 10, 19, RPostCardPrintDialog::kTemplateId,
         RPostCardPrintDialog::kSecondSideOption, STN_CLICKED, [](RPrintPrefs& prefs) { return prefs.m_nSide == 1; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RProjInfo record = MakeRecord(4.0f, 5.0f);
        record.m_Category = c.category;
        record.m_ProjectType = c.type;
        RPreviewProject& project = MakeDialogProject(record);
        bool checked = false;
        m_Runner.Queue(c.templateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   // Sent directly with the caption's id and the case's code, so
                                   // the test does not depend on where the caption lies or on the
                                   // timing of a real double click.
                                   dialog.SendMessage(WM_COMMAND, MAKEWPARAM(c.option.caption, c.code),
                                                      static_cast<LPARAM>(
                                                          ::GetDlgItem(dialog.GetSafeHwnd(), c.option.caption).id));
                                   // The option is read straight after the notice and the stored
                                   // setting after OK, so a failure tells whether the click or the
                                   // storing went wrong.
                                   checked = dialog.IsDlgButtonChecked(c.option.option) == BST_CHECKED;
                               })
                           .Click(IDOK));
        EXPECT_TRUE(project.PreparePrinting());
        EXPECT_TRUE(checked);
        EXPECT_TRUE(c.stored(*project.GetPrintPrefs()));
    }
}

} // namespace
