/*
 * Runs dialogs from templates built in memory and checks data exchange, modal results, keyboard
 * navigation and placement. For most modal tests a script is queued under the template's id or
 * name before DoModal, and the runner plays it on the live dialog in place of a user. Two tests
 * take the runner away to run Qt's real event loop. Navigation tests create a modeless dialog
 * instead and feed it key messages directly. Results are read from the dialog's members, the
 * focus, and the message boxes and beeps the runner recorded.
 */
#include "platform/dialogs/CDialog.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/ModalRunner.h"
#include "platform/window/KeyState.h"
#include "platform/window/ModalLoops.h"
#include "platform/window/Timers.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <QTimer>

#include <optional>
#include <string>
#include <vector>

using namespace dialog_test;

namespace
{
constexpr UINT kSettings = 1000;
constexpr UINT kPlain = 1001;
constexpr UINT kPage = 1002;
// The fixture adds no template under this id; the tests that need one supply it themselves.
constexpr UINT kMissing = 1999;

constexpr int kScale = 101;
constexpr int kCount = 102;
constexpr int kName = 103;
constexpr int kCheck = 104;
// First of three radio buttons, 105 to 107. Their ids must stay consecutive and below kCopies.
constexpr int kFirstChoice = 105;
constexpr int kCopies = 108;
constexpr int kPageEdit = 201;

// Dialog with one member per kind of exchanged value. The starting values are legal for every
// check below, and tests compare against them to see whether a refused input left a member alone.
class RSettingsDialog : public CDialog
{
public:
    RSettingsDialog() : CDialog(kSettings) {}

    float scale = 1.5f;
    int count = 7;
    CString name = "Ann";
    int check = 1;
    int choice = 2;
    UINT copies = 3;
    int shown = 0;
    int initialised = 0;

    BOOL OnInitDialog() override
    {
        ++initialised;
        return CDialog::OnInitDialog();
    }

    // Letters that matched no control, in the order the dialog was asked about them, and the
    // answer it gives.
    std::vector<WPARAM> menuChars;
    LRESULT menuCharAnswer = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A nonzero wParam means the window is being shown; hiding it isn't counted.
        if (message == WM_SHOWWINDOW && wParam)
            ++shown;
        if (message == WM_MENUCHAR)
        {
            // Returns without calling the base class, so the test alone decides the answer.
            menuChars.push_back(wParam);
            return menuCharAnswer;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

protected:
    // Runs in both directions: members to controls at the start, controls to members on OK. A
    // check names no control, so it has to follow its own exchange directly; a refusal then puts
    // the focus on the control exchanged last.
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, kScale, scale);
        DDV_MinMaxFloat(exchange, scale, 0.5f, 2.5f);
        DDX_Text(exchange, kCount, count);
        DDV_MinMaxInt(exchange, count, 0, 40);
        DDX_Text(exchange, kName, name);
        // While loading, this also sets the edit's typing limit to 8.
        DDV_MaxChars(exchange, name, 8);
        DDX_Check(exchange, kCheck, check);
        // Exchanges the zero-based position within the group, starting at the given id: 0 is 105
        // and 2 is 107.
        DDX_Radio(exchange, kFirstChoice, choice);
        DDX_Text(exchange, kCopies, copies);
        DDV_MinMaxUInt(exchange, copies, 1, 99);
    }
};

// Ends from its initialisation with the value it was given.
class REndingDialog : public CDialog
{
public:
    explicit REndingDialog(int result) : CDialog(kPlain), m_endWith(result) {}
    int shown = 0;

    BOOL OnInitDialog() override
    {
        // The base class runs first, so the dialog is fully set up when it is told to end.
        CDialog::OnInitDialog();
        EndDialog(m_endWith);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW && wParam)
            ++shown;
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    int m_endWith;
};

// Shares its name with the template helper in dialog_test, which is why the fixture below writes
// that one out in full.
HWND Item(const CDialog& dialog, int id)
{
    return ::GetDlgItem(dialog.GetSafeHwnd(), id);
}

// Addresses the message to the window that has the focus at this moment, so set the focus before
// calling it.
MSG KeyDown(int key)
{
    MSG message;
    message.hwnd = GetFocus();
    message.message = WM_KEYDOWN;
    message.wParam = static_cast<WPARAM>(key);
    return message;
}

std::string TextOf(const CDialog& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.Str();
}

// Publishes four templates that the tests share: a full settings dialog, a plain one with two
// buttons, a child page, and one known by name.
class CDialogTest : public RDialogFixture
{
protected:
    CDialogTest()
    {
        // The order of the items is the tab order, and WS_GROUP starts a new group. The radio
        // buttons 105 to 107 form one group because the copies edit after them starts the next; OK
        // and Cancel form the last.
        AddDialog(
            ResourceName::FromId(kSettings),
            Dialog(WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                   {
                       dialog_test::Item("Edit", kScale, WS_TABSTOP | WS_GROUP),
                       dialog_test::Item("Edit", kCount, WS_TABSTOP),
                       dialog_test::Item("Edit", kName, WS_TABSTOP),
                       dialog_test::Item("Static", 150, 0, "Label"),
                       dialog_test::Item("Button", kCheck, WS_TABSTOP | BS_AUTOCHECKBOX, "Check"),
                       dialog_test::Item("Button", 105, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "A"),
                       dialog_test::Item("Button", 106, BS_AUTORADIOBUTTON, "B"),
                       dialog_test::Item("Button", 107, BS_AUTORADIOBUTTON, "C"),
                       dialog_test::Item("Edit", kCopies, WS_TABSTOP | WS_GROUP),
                       dialog_test::Item("Button", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, "OK"),
                       dialog_test::Item("Button", IDCANCEL, WS_TABSTOP, "Cancel"),
                   }));
        AddDialog(ResourceName::FromId(kPlain),
                  Dialog(WS_POPUP | WS_CAPTION,
                         {dialog_test::Item("Button", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK"),
                          dialog_test::Item("Button", IDCANCEL, WS_TABSTOP, "Cancel")}));
        // A child template that asks to be visible. DS_CONTROL lets the host's navigation reach
        // the controls inside the page.
        AddDialog(ResourceName::FromId(kPage), Dialog(WS_CHILD | WS_VISIBLE | DS_CONTROL,
                                                      {dialog_test::Item("Edit", kPageEdit, WS_TABSTOP),
                                                       dialog_test::Item("Static", 202, 0, "Page")}));
        AddDialog(ResourceName::FromText("NAMED"),
                  Dialog(WS_POPUP, {dialog_test::Item("Button", IDOK, WS_TABSTOP, "OK")}));
        // Makes the added templates available. A test that adds another one later has to publish
        // again.
        Publish();
    }
};

// One dialog is refused once and then corrected. 3.5 is above the limit of 2.5, so the first OK
// shows a message and the script goes on in the same window.
TEST_F(CDialogTest, OutOfRangeFloatShowsTheRangeMessageAndKeepsTheDialogOpen)
{
    RSettingsDialog dialog;
    // Must be queued before the dialog runs, as the box opens in the middle of the script.
    Runner().QueueMessageBoxAnswer(IDOK);
    bool stayedOpen = false;
    int focusAfterRefusal = 0;
    Runner().Queue(kSettings, RDialogScript()
                                  .SetText(kScale, "3.5")
                                  .Click(IDOK)
                                  .Do(
                                      [&](CDialog& live)
                                      {
                                          // Sampled between the refused OK and the corrected
                                          // input, since after DoModal the window is gone.
                                          stayedOpen = !live.IsModalEnded() && live.IsWindowVisible();
                                          focusAfterRefusal = ::GetDlgCtrlID(GetFocus());
                                      })
                                  .SetText(kScale, "2.25")
                                  .SetText(kCount, "40")
                                  .SetText(kName, "Bea")
                                  .SetCheck(kCheck, BST_UNCHECKED)
                                  .Click(106)
                                  .SetText(kCopies, " 12 ")
                                  .Click(IDOK));

    EXPECT_EQ(dialog.DoModal(), IDOK);

    ASSERT_EQ(Runner().MessageBoxes().size(), 1u);
    EXPECT_EQ(Runner().MessageBoxes()[0].text, "Please enter a number between 0.5 and 2.5.");
    EXPECT_EQ(Runner().MessageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focusAfterRefusal, kScale);
    EXPECT_FLOAT_EQ(dialog.scale, 2.25f);
    EXPECT_EQ(dialog.count, 40);
    EXPECT_EQ(dialog.name, "Bea");
    EXPECT_EQ(dialog.check, 0);
    // Button 106 is the second of its group, hence index 1.
    EXPECT_EQ(dialog.choice, 1);
    // The text was typed as " 12 ", so spaces around a number are accepted.
    EXPECT_EQ(dialog.copies, 12u);
    EXPECT_FALSE(dialog.GetSafeHwnd()) << "DoModal destroys its window";
}

// Each row types one bad value, presses OK and expects exactly one message. The refused control
// must get the focus with its whole text selected, so that typing replaces it.
TEST_F(CDialogTest, RefusedValuesNameTheirProblemRefocusTheControlAndKeepTheMembers)
{
    struct RCase
    {
        int control;
        const char* text;
        const char* message;
        bool unreadable; // the member keeps its value; a range check sees the value read
    } const cases[] = {
        {kScale, "abc", "Please enter a number.", true},
        {kScale, "1.5x", "Please enter a number.", true},
        {kScale, "1e39", "Please enter a number.", true}, // beyond a float
        {kScale, "nan", "Please enter a number.", true},
        {kScale, "0.4", "Please enter a number between 0.5 and 2.5.", false},
        {kCount, "12x", "Please enter a whole number.", true},
        {kCount, "", "Please enter a whole number.", true},
        {kCount, "99999999999", "Please enter a whole number.", true}, // beyond an int
        {kCount, "-1", "Please enter a whole number between 0 and 40.", false},
        {kCount, "41", "Please enter a whole number between 0 and 40.", false},
        {kName, "Ninechars", "Please enter no more than 8 characters.", false},
        {kCopies, "-3", "Please enter a positive whole number.", true},
        {kCopies, "0", "Please enter a whole number between 1 and 99.", false},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.control) + " \"" + c.text + "\"");
        RSettingsDialog dialog;
        // A runner for each row takes over from the fixture's while it lives, so the list of
        // message boxes starts empty every time. Its problems are reported as test failures.
        RScriptedModalRunner runner([](const std::string& message) { ADD_FAILURE() << message; });
        runner.QueueMessageBoxAnswer(IDOK);
        int focusedId = 0;
        DWORD selection = 0;
        runner.Queue(kSettings, RDialogScript()
                                    .SetText(c.control, c.text)
                                    .Click(IDOK)
                                    .Do(
                                        [&](CDialog& live)
                                        {
                                            // Read while the dialog is still open; the Cancel that
                                            // follows closes it without saving.
                                            focusedId = ::GetDlgCtrlID(GetFocus());
                                            selection = static_cast<DWORD>(
                                                live.SendDlgItemMessage(c.control, EM_GETSEL));
                                        })
                                    .Click(IDCANCEL));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_EQ(runner.MessageBoxes().size(), 1u);
        EXPECT_EQ(runner.MessageBoxes()[0].text, c.message);
        EXPECT_EQ(focusedId, c.control);
        // EM_GETSEL packs the start into the low word and the end into the high word. "Ninechars"
        // gives 0 and 9, and the empty text gives 0 and 0.
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), CString(c.text).GetLength()) << "the refused text is selected";
        // Only unreadable text must leave the member alone. A range check runs after the exchange,
        // so with "41" the member may already hold 41 when it is refused.
        if (c.unreadable)
        {
            EXPECT_FLOAT_EQ(dialog.scale, 1.5f);
            EXPECT_EQ(dialog.count, 7);
            EXPECT_EQ(dialog.copies, 3u);
        }
    }
}

TEST_F(CDialogTest, InitialisationLoadsTheMembersIntoTheControls)
{
    RSettingsDialog dialog;
    // 0.1 has no exact float form, so this checks that the shortest text is shown and not the
    // digits of the stored value.
    dialog.scale = 0.1f;
    dialog.choice = 2;
    Runner().Queue(kSettings, RDialogScript().Do(
                                  [&](CDialog& live)
                                  {
                                      EXPECT_EQ(TextOf(live, kScale), "0.1");
                                      EXPECT_EQ(TextOf(live, kCount), "7");
                                      EXPECT_EQ(TextOf(live, kName), "Ann");
                                      EXPECT_EQ(live.IsDlgButtonChecked(kCheck), BST_CHECKED);
                                      EXPECT_EQ(live.IsDlgButtonChecked(105), BST_UNCHECKED);
                                      EXPECT_EQ(live.IsDlgButtonChecked(107), BST_CHECKED);
                                      // Shows that the length check does its work while loading
                                      // too, before anything is typed.
                                      EXPECT_EQ(live.SendDlgItemMessage(kName, EM_GETLIMITTEXT), 8)
                                          << "DDV_MaxChars limits the edit";
                                      EXPECT_EQ(::GetDlgCtrlID(GetFocus()), kScale)
                                          << "OnInitDialog's TRUE focuses the first tab stop";
                                      // The answer packs two values: the default button's id in
                                      // the low word and a flag that there is one in the high
                                      // word.
                                      EXPECT_EQ(LOWORD(live.GetDefID()), IDOK);
                                      EXPECT_EQ(HIWORD(live.GetDefID()), DC_HASDEFID);
                                      // Ends without OK, so nothing is copied back to the members.
                                      live.EndDialog(IDCANCEL);
                                  }));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.initialised, 1);
    EXPECT_EQ(dialog.shown, 1);
}

// Every way of ending has to reach DoModal's result. The close box and Escape count as Cancel,
// Enter on the OK button counts as OK, and a value given to EndDialog comes back unchanged.
TEST_F(CDialogTest, DoModalAnswersTheEndingValue)
{
    struct RCase
    {
        const char* name;
        RDialogScript script;
        int result;
    } const cases[] = {
        {"OK", RDialogScript().Click(IDOK), IDOK},
        {"Cancel", RDialogScript().Click(IDCANCEL), IDCANCEL},
        {"EndDialog(77)", RDialogScript().End(77), 77},
        {"close box", RDialogScript().Do([](CDialog& live) { live.SendMessage(WM_CLOSE); }), IDCANCEL},
        {"Enter",
         RDialogScript().Do(
             [](CDialog& live)
             {
                 ::SetFocus(Item(live, IDOK));
                 // Built after the focus is set, because the message takes its window from the
                 // focus.
                 MSG key = KeyDown(VK_RETURN);
                 live.IsDialogMessage(&key);
             }),
         IDOK},
        {"Escape",
         RDialogScript().Do(
             [](CDialog& live)
             {
                 MSG key = KeyDown(VK_ESCAPE);
                 live.IsDialogMessage(&key);
             }),
         IDCANCEL},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDialog dialog(kPlain);
        Runner().Queue(kPlain, c.script);
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

// No script is queued here: the dialog ends during its set-up, so it is neither shown nor run, and
// DoModal still answers the given value.
TEST_F(CDialogTest, EndDialogInOnInitDialogEndsUnshown)
{
    REndingDialog dialog(2);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_FALSE(dialog.GetSafeHwnd());
}

// A template that can't be found and one that can't be built both answer -1, a value apart from
// the results of the dialog's buttons.
TEST_F(CDialogTest, MissingTemplateAnswersMinusOneWithoutRunning)
{
    CDialog missing(kMissing);
    EXPECT_EQ(missing.DoModal(), -1);

    AddDialog(ResourceName::FromId(kMissing), Dialog(WS_POPUP, {dialog_test::Item("NoSuchClass", 1, 0)}));
    // The bad template replaces the missing one under the same id, so the second attempt gets past
    // the lookup and fails at the control.
    Publish();
    CDialog unknownControl(kMissing);
    EXPECT_EQ(unknownControl.DoModal(), -1) << "a control of an unknown class fails the dialog";
}

// The template in memory must win over a published one. For kPlain the script can only fill in the
// name because the memory template has that edit.
TEST_F(CDialogTest, TemplateGivenInMemoryRunsInPlaceOfTheLibrarys)
{
    // kMissing has no library entry; kPlain's entry has no edit.
    for (const UINT id : {kMissing, kPlain})
    {
        SCOPED_TRACE(id);
        CDialog dialog(id);
        // The name passed along with the template is what the runner uses to find the script, so
        // it has to match the id used for queueing.
        dialog.InitModalIndirect(
            Dialog(WS_POPUP, {dialog_test::Item("Edit", kName, WS_TABSTOP),
                              dialog_test::Item("Button", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK")}),
            ResourceName::FromId(static_cast<WORD>(id)));
        std::string seen;
        Runner().Queue(id, RDialogScript()
                               .SetText(kName, "Ann")
                               .Do([&seen](CDialog& live) { seen = TextOf(live, kName); })
                               .Click(IDOK));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(seen, "Ann");
    }
}

// The dialog asks for "named" while the template and the script use "NAMED", so names must match
// without regard to case.
TEST_F(CDialogTest, NamedTemplatesRunTheScriptQueuedUnderTheirName)
{
    CDialog dialog("named");
    Runner().Queue("NAMED", RDialogScript().End(5));
    EXPECT_EQ(dialog.DoModal(), 5);
}

TEST_F(CDialogTest, ModalDialogDisablesItsOwnerWhileItRuns)
{
    // The owner borrows the dialog window class. No dialog has been created yet in this test, so
    // the class is registered by hand.
    RegisterDialogClass();
    CWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, kDialogClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND(), HMENU()));
    CDialog dialog(kPlain, &owner);
    bool ownerEnabledDuring = true;
    // The owner's state is sampled while the dialog runs; after DoModal it is enabled again, which
    // the last check confirms.
    Runner().Queue(kPlain, RDialogScript()
                               .Do([&](CDialog&) { ownerEnabledDuring = owner.IsWindowEnabled() != FALSE; })
                               .Click(IDOK));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

// Time moves only when the script advances the clock. The timer is set to 400, so 399 gives no
// tick and one more gives exactly one.
TEST_F(CDialogTest, ScriptsAdvanceTheFakeClockOnTheLiveDialog)
{
    class RTimedDialog : public CDialog
    {
    public:
        RTimedDialog() : CDialog(kPlain) {}
        int ticks = 0;
        BOOL OnInitDialog() override
        {
            SetTimer(9, 400);
            return CDialog::OnInitDialog();
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Counts only its own timer, then lets the base class see the message as usual.
            if (message == WM_TIMER && wParam == 9)
                ++ticks;
            return CDialog::WindowProc(message, wParam, lParam);
        }
    };
    RFakeClock clock;
    RTimedDialog dialog;
    int ticksAt399 = -1;
    Runner().Queue(kPlain, RDialogScript()
                               .Advance(clock, 399)
                               .Do([&](CDialog&) { ticksAt399 = dialog.ticks; })
                               .Advance(clock, 1)
                               .Click(IDOK));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(ticksAt399, 0);
    EXPECT_EQ(dialog.ticks, 1);
}

// Tests the test runner itself by misusing it in six ways. Each misuse must be reported once, in
// order, and must still end with a usable result instead of hanging.
TEST_F(CDialogTest, HarnessReportsUnscriptedOpenAndLeftOverScripts)
{
    std::vector<std::string> failures;
    {
        // Lives in an inner block because the last two complaints, about things queued but never
        // used, come when it is destroyed. The list of failures is outside so that it survives.
        RScriptedModalRunner runner([&](const std::string& message) { failures.push_back(message); });
        CDialog unscripted(kPlain);
        EXPECT_EQ(unscripted.DoModal(), IDCANCEL);

        // This script never ends the dialog, so the runner has to close it, and the result is
        // IDCANCEL.
        runner.Queue(kPlain, RDialogScript().SetText(IDOK, "Go"));
        CDialog leftOpen(kPlain);
        EXPECT_EQ(leftOpen.DoModal(), IDCANCEL);

        // The first click already ends the dialog, which leaves one step unplayed.
        runner.Queue(kPlain, RDialogScript().Click(IDOK).Click(IDCANCEL));
        CDialog endsEarly(kPlain);
        EXPECT_EQ(endsEarly.DoModal(), IDOK);

        // With no queued answer a yes/no box is answered with IDNO.
        EXPECT_EQ(MessageBox(HWND(), "Sure?", "Ask", MB_YESNO), IDNO);
        runner.Queue(kSettings, RDialogScript().End(1));
        runner.QueueMessageBoxAnswer(IDYES);
    }
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "modal dialog 1001 ran without a script",
                            "the script left dialog 1001 open",
                            "dialog 1001 ended with 1 script step(s) left",
                            "message box without a scripted answer: Sure?",
                            "a script for dialog 1000 was queued and never ran",
                            "1 message box answer(s) were queued and never used",
                        }));
}

TEST_F(CDialogTest, RealRunnerNestsQtsLoopUntilTheDialogEnds)
{
    // With no runner installed, DoModal runs a real nested event loop. The old runner is returned
    // and has to be put back, or later tests would wait for a user.
    RModalRunner* const scripted = SetModalRunner(nullptr);
    CDialog dialog(kPlain);
    // The timer can't fire until DoModal's loop is running, and by then the window exists to
    // receive the posted OK.
    QTimer::singleShot(0, [&] { dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    const int result = dialog.DoModal();
    SetModalRunner(scripted);
    EXPECT_EQ(result, IDOK);
}

// The timers build the nesting: the first fires in the outer dialog's loop and opens the inner
// dialog, the second fires in the inner loop and cancels both. The list then shows which DoModal
// returned first.
TEST_F(CDialogTest, CancellingTheModalLoopsEndsNestedDialogsInnermostFirstAsCancelled)
{
    RModalRunner* const scripted = SetModalRunner(nullptr);
    CDialog outer(kPlain);
    CDialog inner(kPlain);
    std::vector<std::string> ended;
    int innerResult = 0;
    QTimer::singleShot(0,
                       [&]
                       {
                           // Set before the inner DoModal because that call doesn't return until
                           // its dialog ends.
                           QTimer::singleShot(0,
                                              [&]
                                              {
                                                  // Both loops must be running when the cancel is
                                                  // sent, or the test would prove nothing about
                                                  // nesting.
                                                  EXPECT_EQ(RunningModalLoops(), 2u);
                                                  CancelModalLoops();
                                              });
                           innerResult = inner.DoModal();
                           ended.push_back("inner");
                       });
    const int outerResult = outer.DoModal();
    ended.push_back("outer");
    SetModalRunner(scripted);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_EQ(outerResult, IDCANCEL);
    EXPECT_EQ(ended, (std::vector<std::string>{"inner", "outer"}));
    // The count has to return to zero so that no loop is still considered running after the test.
    EXPECT_EQ(RunningModalLoops(), 0u);
}

// Uses Create instead of DoModal, so no runner takes part and the test destroys the windows
// itself.
TEST_F(CDialogTest, ModelessChildPageLivesInsideItsHost)
{
    CDialog host(kPlain);
    ASSERT_TRUE(host.Create(kPlain));
    EXPECT_FALSE(host.GetStyle() & WS_VISIBLE) << "the host's template does not ask to be shown";
    host.ShowWindow(SW_SHOW);
    CDialog page;
    ASSERT_TRUE(page.Create(kPage, &host));
    EXPECT_EQ(::GetParent(page.GetSafeHwnd()), host.GetSafeHwnd());
    EXPECT_TRUE(page.GetStyle() & WS_CHILD);
    EXPECT_TRUE(page.GetStyle() & WS_VISIBLE) << "the page's template asks to be shown";
    // Tab runs through the page's controls as if they were the host's.
    const HWND cancel = Item(host, IDCANCEL);
    // The page was created after the host's own controls, so its edit follows Cancel. From there
    // the order wraps round to OK.
    EXPECT_EQ(GetNextDlgTabItem(host.GetSafeHwnd(), cancel, FALSE), Item(page, kPageEdit));
    EXPECT_EQ(GetNextDlgTabItem(host.GetSafeHwnd(), Item(page, kPageEdit), FALSE), Item(host, IDOK));
    // The page goes first, while its parent still exists.
    page.DestroyWindow();
    host.DestroyWindow();
}

// Keeps a modeless settings dialog open for the whole test, so keys can be sent step by step
// without a script. Key states are shared between tests and are reset on both sides.
class CDialogNavigationTest : public CDialogTest
{
protected:
    CDialogNavigationTest()
    {
        EXPECT_TRUE(m_dialog.Create(kSettings));
        m_dialog.ShowWindow(SW_SHOW);
        ResetKeyStates();
    }
    ~CDialogNavigationTest() override
    {
        ResetKeyStates();
        m_dialog.DestroyWindow();
    }

    // Presses a key on the focused control and answers the focused id.
    int Press(int key, bool shift = false)
    {
        // Whether Shift is down is read from the key state, not from the message, so it must be
        // set first and released afterwards.
        SetKeyDown(VK_SHIFT, shift);
        MSG message = KeyDown(key);
        EXPECT_TRUE(m_dialog.IsDialogMessage(&message));
        // A key may press a button through a posted message, so posted messages are delivered
        // before the focus is read.
        PumpPostedMessages();
        SetKeyDown(VK_SHIFT, false);
        return ::GetDlgCtrlID(GetFocus());
    }

    RSettingsDialog m_dialog;
};

TEST_F(CDialogNavigationTest, KeysMoveTheFocusAsTheStylesSay)
{
    ::EnableWindow(Item(m_dialog, kCount), FALSE);
    // Each row sets its own starting focus, so unlike the trees' tables these rows are
    // independent. The count edit stays disabled for all of them.
    struct RCase
    {
        int from;
        int key;
        bool shift;
        int to;
    } const cases[] = {
        {kScale, VK_TAB, false, kName}, // the disabled edit is passed over
        {kName, VK_TAB, false, kCheck}, // the static has no tab stop
        {kCheck, VK_TAB, false, 105},        {IDCANCEL, VK_TAB, false, kScale}, // wraps around
        {kScale, VK_TAB, true, IDCANCEL},    {105, VK_DOWN, false, 106},        // arrows stay in the group
        {107, VK_DOWN, false, 105},          {105, VK_UP, false, 107},
        {kScale, VK_DOWN, false, kScale}, // an edit keeps its arrows
        {kCopies, VK_RIGHT, false, kCopies}, {IDOK, VK_RIGHT, false, IDCANCEL},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key) + (c.shift ? " shift" : ""));
        ::SetFocus(Item(m_dialog, c.from));
        EXPECT_EQ(Press(c.key, c.shift), c.to);
    }
}

// Alt with a marked letter moves the focus and clicks a button. A letter that no control claims is
// passed to the dialog as WM_MENUCHAR.
TEST_F(CDialogNavigationTest, AltLettersActOnTheMarkedControlOrAskTheDialog)
{
    m_dialog.SetDlgItemText(150, "&Label");
    m_dialog.SetDlgItemText(kCheck, "&Check");
    // Only the 'D' is marked here, since the doubled ampersand stands for a plain one in the text.
    m_dialog.SetDlgItemText(106, "B && &D");
    m_dialog.SetDlgItemText(IDCANCEL, "Ca&ncel");
    // Starts unchecked, so the first letter can be seen to move the focus without clicking and the
    // second to click.
    m_dialog.CheckDlgButton(kCheck, BST_UNCHECKED);
    auto alt = [&](char letter)
    {
        // Built as a key press only to get the focused window; the message and the character are
        // then replaced.
        MSG message = KeyDown(0);
        message.message = WM_SYSCHAR;
        message.wParam = static_cast<WPARAM>(letter);
        EXPECT_TRUE(m_dialog.IsDialogMessage(&message));
        PumpPostedMessages();
        return ::GetDlgCtrlID(GetFocus());
    };
    ::SetFocus(Item(m_dialog, kScale));
    EXPECT_EQ(alt('L'), kCheck) << "a label hands on to the control after it";
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kCheck), BST_UNCHECKED);
    // Typed in lower case although the text marks a capital, so the match ignores case.
    EXPECT_EQ(alt('c'), kCheck);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kCheck), BST_CHECKED);
    EXPECT_EQ(alt('d'), 106) << "a doubled ampersand marks nothing";
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(106), BST_CHECKED);
    EXPECT_TRUE(m_dialog.menuChars.empty());

    alt('q');
    // Puts 1 in the high word of the answer. Neither this answer nor the plain 0 before it may end
    // the dialog.
    m_dialog.menuCharAnswer = 0x10000;
    alt('z');
    ASSERT_EQ(m_dialog.menuChars.size(), 2u);
    EXPECT_EQ(LOWORD(m_dialog.menuChars[0]), 'q');
    EXPECT_EQ(LOWORD(m_dialog.menuChars[1]), 'z');
    EXPECT_FALSE(m_dialog.IsModalEnded());

    // The marked letter sits inside the word "Cancel" and still presses the button.
    alt('n');
    EXPECT_TRUE(m_dialog.IsModalEnded());
    EXPECT_EQ(m_dialog.ModalResult(), IDCANCEL);
}

// The page has no letters marked, so both keys must climb to the host: the unknown one reaches the
// host's WM_MENUCHAR and the marked one presses its Cancel.
TEST_F(CDialogNavigationTest, AltLettersTypedOnAPageAreTheHostDialogs)
{
    m_dialog.SetDlgItemText(IDCANCEL, "Ca&ncel");
    CDialog page;
    ASSERT_TRUE(page.Create(kPage, &m_dialog));
    // The page is first asked, as the focus's nearest dialog.
    auto alt = [&](char letter)
    {
        ::SetFocus(Item(page, kPageEdit));
        MSG message = KeyDown(0);
        message.hwnd = Item(page, kPageEdit);
        message.message = WM_SYSCHAR;
        message.wParam = static_cast<WPARAM>(letter);
        // Given to the page, not to the host, as would happen for a key typed in the page's edit.
        EXPECT_TRUE(page.PreTranslateMessage(&message));
        PumpPostedMessages();
    };
    alt('q');
    ASSERT_EQ(m_dialog.menuChars.size(), 1u);
    EXPECT_EQ(LOWORD(m_dialog.menuChars[0]), 'q');
    alt('n');
    EXPECT_TRUE(m_dialog.IsModalEnded());
    EXPECT_EQ(m_dialog.ModalResult(), IDCANCEL);
    page.DestroyWindow();
}

TEST_F(CDialogNavigationTest, ArrowsCheckTheAutomaticRadioButtonTheyReach)
{
    ::SetFocus(Item(m_dialog, 107));
    // From the last radio button the arrow wraps to the first, which gets the check as well as the
    // focus. 107 was checked at the start because choice is 2.
    Press(VK_DOWN);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(105), BST_CHECKED);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(107), BST_UNCHECKED);
}

TEST_F(CDialogNavigationTest, EnterPressesTheDefaultOrFocusedButtonAndEscapeCancels)
{
    std::vector<int> commands;
    const auto record = [&](int key, int focusId)
    {
        ::SetFocus(Item(m_dialog, focusId));
        m_dialog.check = 1;
        Press(key);
        // Records the dialog's ending value after the key, or 0 if it has not ended.
        commands.push_back(m_dialog.IsModalEnded() ? m_dialog.ModalResult() : 0);
    };
    record(VK_RETURN, kScale);   // the default button: OK
    record(VK_ESCAPE, kScale);   // IDCANCEL
    record(VK_RETURN, IDCANCEL); // the focused push button
    EXPECT_EQ(commands, (std::vector<int>{IDOK, IDCANCEL, IDCANCEL}));

    // No control has this id (104 + 900 = 1004). The dialog keeps the default id as it is given.
    m_dialog.SetDefID(kCheck + 900);
    EXPECT_EQ(LOWORD(m_dialog.GetDefID()), kCheck + 900);
}

// Escape must respect a disabled Cancel button: the dialog stays open and a single beep tells the
// user.
TEST_F(CDialogNavigationTest, DisabledCancelButtonBeepsInsteadOfCancelling)
{
    ::EnableWindow(Item(m_dialog, IDCANCEL), FALSE);
    ::SetFocus(Item(m_dialog, kScale));
    Press(VK_ESCAPE);
    EXPECT_FALSE(m_dialog.IsModalEnded());
    EXPECT_EQ(Runner().Beeps().size(), 1u);
}

// Steps forward and back between the first two edits, then jumps straight to a given control.
TEST_F(CDialogNavigationTest, NextPreviousAndGotoMoveTheFocus)
{
    ::SetFocus(Item(m_dialog, kScale));
    m_dialog.NextDlgCtrl();
    EXPECT_EQ(::GetDlgCtrlID(GetFocus()), kCount);
    m_dialog.PrevDlgCtrl();
    EXPECT_EQ(::GetDlgCtrlID(GetFocus()), kScale);
    m_dialog.SetDlgItemText(kName, "Select");
    m_dialog.GotoDlgCtrl(m_dialog.GetDlgItem(kName));
    EXPECT_EQ(::GetDlgCtrlID(GetFocus()), kName);
    // The selection runs from 0 to 6, the length of "Select", packed as low and high word.
    EXPECT_EQ(m_dialog.SendDlgItemMessage(kName, EM_GETSEL), static_cast<LRESULT>(MAKELONG(0, 6)))
        << "an edit reached by the keyboard has its text selected";
}

TEST_F(CDialogNavigationTest, ItemCallsReadAndWriteTheControls)
{
    // The signed flag decides which texts are legal. "-5" fails as unsigned, and 2147483648 is one
    // more than a signed int can hold, while 4294967295 still fits as unsigned. A failure gives 0,
    // so only the translated flag tells it from a real zero.
    struct RCase
    {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    } const cases[] = {
        {" 42 ", TRUE, TRUE, 42},       {"-5", TRUE, TRUE, static_cast<UINT>(-5)},
        {"-5", FALSE, FALSE, 0},        {"4x", TRUE, FALSE, 0},
        {"", TRUE, FALSE, 0},           {"4294967295", FALSE, TRUE, 4294967295u},
        {"2147483648", TRUE, FALSE, 0},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_dialog.SetDlgItemText(kCount, c.text);
        // Starts as neither TRUE nor FALSE, so the check fails if the call doesn't write it.
        BOOL translated = -1;
        EXPECT_EQ(m_dialog.GetDlgItemInt(kCount, &translated, c.isSigned), c.value);
        EXPECT_EQ(translated, c.translated);
    }
    // The signed flag makes the value appear as -12 and not as the large unsigned number with the
    // same bits.
    m_dialog.SetDlgItemInt(kCount, static_cast<UINT>(-12), TRUE);
    EXPECT_EQ(TextOf(m_dialog, kCount), "-12");

    // Takes the first, the last and the chosen id: the whole range is cleared except 106.
    m_dialog.CheckRadioButton(105, 107, 106);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(105), BST_UNCHECKED);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(106), BST_CHECKED);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(107), BST_UNCHECKED);
    m_dialog.CheckDlgButton(kCheck, BST_UNCHECKED);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kCheck), BST_UNCHECKED);
    // Just enough room for "Ann" and its terminating zero; the answer counts the three characters
    // without it.
    char cut[4];
    EXPECT_EQ(m_dialog.GetDlgItemText(kName, cut, sizeof cut), 3);
    EXPECT_STREQ(cut, "Ann");
    // A control that doesn't exist gives an empty result instead of an error.
    EXPECT_EQ(m_dialog.GetDlgItemText(999, cut, sizeof cut), 0);
}

TEST_F(CDialogNavigationTest, DataExchangeControlAttachesTheControlObjectOnce)
{
    // Lets the test run the exchange in either direction as often as it likes, outside the normal
    // load and save.
    class RExchangeDialog : public CDialog
    {
    public:
        CWnd edit;
        void Exchange(BOOL save)
        {
            CDataExchange exchange(this, save);
            DDX_Control(&exchange, kName, edit);
        }
    };
    RExchangeDialog dialog;
    ASSERT_TRUE(dialog.Create(kSettings));
    dialog.ShowWindow(SW_SHOW);
    // The first exchange ties the member object to the edit's window. From then on a lookup by
    // handle must find this very object.
    dialog.Exchange(FALSE);
    EXPECT_EQ(dialog.edit.GetSafeHwnd(), Item(dialog, kName));
    EXPECT_EQ(CWnd::FromHandlePermanent(Item(dialog, kName)), &dialog.edit);
    // A second exchange, now in the saving direction, must accept the existing link and not try to
    // attach again.
    dialog.Exchange(TRUE);
    EXPECT_EQ(dialog.edit.GetSafeHwnd(), Item(dialog, kName));
    CDataExchange missing(&dialog, FALSE);
    int value = 0;
    // An id missing from the template is a programming mistake, so it throws and is not reported
    // to the user like bad input.
    EXPECT_THROW(DDX_Text(&missing, 999, value), std::logic_error);
    dialog.DestroyWindow();
}
} // namespace

namespace
{
// Moves itself during its set-up when told where to.
class RPlacedDialog : public CDialog
{
public:
    RPlacedDialog(CWnd* owner, std::optional<POINT> place) : CDialog(kPlain, owner), m_place(place) {}

    BOOL OnInitDialog() override
    {
        if (m_place)
            SetWindowPos(nullptr, m_place->x, m_place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Runs after the move, so the base set-up must leave a position chosen here untouched.
        return CDialog::OnInitDialog();
    }

private:
    // Empty means that the dialog leaves its placement to the centring.
    std::optional<POINT> m_place;
};

// Runs the dialog twice over the same owner, first without a place of its own and then with the
// place (20, 30), which must win over the centring.
TEST_F(CDialogTest, ADialogOpensCentredOverItsOwnerUnlessItPlacesItself)
{
    WNDCLASS ownerClass{};
    ownerClass.lpfnWndProc = &DefWindowProc;
    ownerClass.lpszClassName = "DialogOwner";
    RegisterClass(&ownerClass);
    // At (100, 50) and 600 by 400 the owner's centre is (400, 250), well away from the screen's
    // origin, so a dialog left uncentred would be noticed.
    const HWND ownerWindow = CreateWindowEx(0, "DialogOwner", "", WS_POPUP | WS_VISIBLE, 100, 50, 600, 400,
                                            HWND(), HMENU(), HINSTANCE(), nullptr);
    CWnd* owner = CWnd::FromHandle(ownerWindow);
    for (const std::optional<POINT> place : {std::optional<POINT>(), std::optional<POINT>(POINT{20, 30})})
    {
        RPlacedDialog dialog(owner, place);
        RECT shown{};
        // The rectangle has to be read by the script, because the window no longer exists once
        // DoModal returns.
        Runner().Queue(kPlain, RDialogScript().Do([&](CDialog& live) { live.GetWindowRect(&shown); }).Click(IDCANCEL));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        if (place)
        {
            EXPECT_EQ(shown.left, place->x);
            EXPECT_EQ(shown.top, place->y);
            continue;
        }
        // Halving an odd size loses half a pixel, hence the tolerance of 1.
        EXPECT_NEAR((shown.left + shown.right) / 2, 100 + 600 / 2, 1);
        EXPECT_NEAR((shown.top + shown.bottom) / 2, 50 + 400 / 2, 1);
    }
    // Destroyed after the loop, since both dialogs use this window as their owner.
    DestroyWindow(ownerWindow);
}
} // namespace
