/*
 * Checks the basic button, edit and static controls, together with message boxes, beeps and string
 * resources. The fixture creates controls under a parent window whose procedure writes each
 * WM_COMMAND to a global list, and the tests compare that list with the state the controls report.
 * Message boxes don't wait for a user: answers are queued first, and the calls are read back from
 * the runner afterwards.
 */
#include "platform/dialogs/BasicControls.h"

#include "platform/dialogs/CString.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <string>
#include <vector>

using namespace dialog_test;

namespace
{
// A parent that records the notifications its controls send.
std::vector<std::pair<int, WORD>> gNotices;

// A control's WM_COMMAND carries its id in the low word of wParam and the notification code in the
// high word. The message still goes on to the default procedure.
LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        gNotices.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return DefWindowProc(window, message, wParam, lParam);
}

// Sets up a fresh parent window for each test and destroys it afterwards, which destroys the
// controls under it as well.
class BasicControlsTest : public RDialogFixture
{
protected:
    BasicControlsTest()
    {
        RegisterBasicControls();
        // The fixture is built anew for each test, but a window class name can be registered just
        // once in a process. The static keeps the first result for the later tests.
        static const bool registered = []
        {
            WNDCLASS parent;
            parent.lpfnWndProc = &ParentProc;
            parent.lpszClassName = "TestControlParent";
            return RegisterClass(&parent) != 0;
        }();
        EXPECT_TRUE(registered);
        m_parent = CreateWindowEx(0, "TestControlParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, HWND(),
                                  HMENU(), HINSTANCE(), nullptr);
        // The list is global and outlives a test, so it must be emptied here.
        gNotices.clear();
    }
    ~BasicControlsTest() override { DestroyWindow(m_parent); }

    // The id also sets the position: rows are 20 apart and 18 high, so controls with different ids
    // don't overlap. For a child window the menu argument carries the id.
    HWND Control(const char* className, int id, DWORD style)
    {
        return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 20 * id, 80, 18, m_parent,
                              HMENU(static_cast<std::uint32_t>(id)), HINSTANCE(), nullptr);
    }

    HWND m_parent;
};

// Gives each button style a run of clicks and checks its state after each one. The three-state
// box, for example, goes 1, 2 and back to 0, while a radio button stays at 1.
TEST_F(BasicControlsTest, ClicksChangeAutomaticStatesAndNotifyTheParent)
{
    struct RCase
    {
        DWORD style;
        std::vector<LRESULT> statesAfterClicks;
    } const cases[] = {
        {BS_PUSHBUTTON, {0, 0}},      {BS_CHECKBOX, {0, 0}}, // a plain check box leaves its state to the
                                                             // parent
        {BS_AUTOCHECKBOX, {1, 0, 1}}, {BS_AUTO3STATE, {1, 2, 0}}, {BS_AUTORADIOBUTTON, {1, 1}},
    };
    int id = 1;
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.style);
        const HWND button = Control("Button", id, c.style);
        gNotices.clear();
        for (LRESULT expected : c.statesAfterClicks)
        {
            SendMessage(button, BM_CLICK, 0, 0);
            EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), expected);
        }
        // One notice per click, including the styles whose state never changes.
        EXPECT_EQ(gNotices.size(), c.statesAfterClicks.size());
        EXPECT_EQ(gNotices.back(), std::make_pair(id, BN_CLICKED));
        ++id;
    }
}

// Only the first press and release make a click. The release outside and the click on the disabled
// button leave the box checked, so one notice is recorded in total.
TEST_F(BasicControlsTest, MouseClickInsideClicksAndADisabledButtonStaysQuiet)
{
    const HWND button = Control("Button", 1, BS_AUTOCHECKBOX);
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(500, 5)); // released outside: no click
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), BST_CHECKED);
    EnableWindow(button, FALSE);
    SendMessage(button, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(gNotices.size(), 1u);
}

// WS_GROUP starts a group, so the first two buttons form one and the third is alone. Clicking the
// third before the second shows that the second clears the first but not its neighbour group.
TEST_F(BasicControlsTest, AutomaticRadioButtonClearsOnlyItsOwnGroup)
{
    const HWND a = Control("Button", 1, BS_AUTORADIOBUTTON | WS_GROUP);
    const HWND b = Control("Button", 2, BS_AUTORADIOBUTTON);
    const HWND c = Control("Button", 3, BS_AUTORADIOBUTTON | WS_GROUP);
    SendMessage(a, BM_CLICK, 0, 0);
    SendMessage(c, BM_CLICK, 0, 0);
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED) << "the next group keeps its choice";
}

TEST_F(BasicControlsTest, EditTypingStopsAtTheLimit)
{
    const HWND edit = Control("Edit", 1, WS_TABSTOP);
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 3);
    // 0xE9 is one typed character that is stored as two UTF-8 bytes, so the limit of 3 must count
    // characters, not bytes. The 'd' goes over the limit, and the tab is not entered as text.
    for (const WPARAM character : {WPARAM('a'), WPARAM(0xE9), WPARAM('c'), WPARAM('d'), WPARAM(VK_TAB)})
        SendMessage(edit, WM_CHAR, character, 0);
    char text[16];
    GetWindowText(edit, text, sizeof text);
    // The literal is split because a 'c' directly after \xA9 would be read as another hex digit.
    EXPECT_STREQ(text, "a\xC3\xA9"
                       "c")
        << "three characters, one of them two bytes";
    // Each backspace removes a whole character: first the 'c', then both bytes of the accented
    // letter.
    SendMessage(edit, WM_CHAR, VK_BACK, 0);
    SendMessage(edit, WM_CHAR, VK_BACK, 0);
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "a");
    // Three changes for the accepted letters, one EN_MAXTEXT for the 'd', nothing for the tab, and
    // two changes for the backspaces.
    const std::vector<std::pair<int, WORD>> expected{{1, EN_CHANGE},  {1, EN_CHANGE}, {1, EN_CHANGE},
                                                     {1, EN_MAXTEXT}, {1, EN_CHANGE}, {1, EN_CHANGE}};
    EXPECT_EQ(gNotices, expected);
    SetWindowText(edit, "longer than the limit");
    EXPECT_EQ(GetWindowTextLength(edit), 21) << "the limit holds for typing only";
}

// A dialog uses these answers to decide which keys a control keeps and which button acts as the
// default. A group box answers like a static text although its class is "Button".
TEST_F(BasicControlsTest, ControlsAnswerWhatTheyWantFromTheDialog)
{
    struct RCase
    {
        const char* className;
        DWORD style;
        LRESULT code;
    } const cases[] = {
        {"Button", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"Button", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"Button", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"Button", BS_AUTOCHECKBOX, DLGC_BUTTON},
        {"Button", BS_GROUPBOX, DLGC_STATIC},
        {"Edit", 0, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
        {"Static", 0, DLGC_STATIC},
    };
    int id = 1;
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.style));
        EXPECT_EQ(SendMessage(Control(c.className, id++, c.style), WM_GETDLGCODE, 0, 0), c.code);
    }
}

TEST_F(BasicControlsTest, MessageBoxesAndBeepsReachTheSink)
{
    AddString(300, "Disc is full");
    Publish();
    // Answers are used in the order they are queued, so IDRETRY belongs to the first box and IDOK
    // to the second.
    Runner().QueueMessageBoxAnswer(IDRETRY);
    Runner().QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(MessageBox(m_parent, "Try again?", nullptr, MB_RETRYCANCEL | MB_ICONQUESTION), IDRETRY);
    // This setting is shared by the whole program, so it is put back after the call for the sake
    // of later tests.
    SetDefaultMessageBoxCaption("Designer Test");
    EXPECT_EQ(AfxMessageBox(300u, MB_ICONHAND), IDOK);
    SetDefaultMessageBoxCaption("Designer");
    MessageBeep(0xFFFFFFFF);
    ASSERT_EQ(Runner().MessageBoxes().size(), 2u);
    EXPECT_EQ(Runner().MessageBoxes()[0].text, "Try again?");
    // The first box was given no caption, and a null caption shows as "Error" rather than as the
    // default caption set here.
    EXPECT_EQ(Runner().MessageBoxes()[0].caption, "Error");
    EXPECT_EQ(Runner().MessageBoxes()[0].type, MB_RETRYCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(Runner().MessageBoxes()[1].text, "Disc is full");
    EXPECT_EQ(Runner().MessageBoxes()[1].caption, "Designer Test");
    EXPECT_EQ(Runner().Beeps(), std::vector<UINT>{0xFFFFFFFF});
}

TEST_F(BasicControlsTest, StringsLoadAndFormatFromTheResourceModules)
{
    AddString(301, "%d of %s");
    Publish();
    CString text;
    EXPECT_TRUE(text.LoadString(301));
    EXPECT_EQ(text, "%d of %s");
    // The unsigned id selects the overload that takes its format from the string resources, here
    // "%d of %s".
    text.Format(301u, 3, "five");
    EXPECT_EQ(text, "3 of five");
    // No string has this id. The failed load must also clear the text, not leave "3 of five" in
    // it.
    EXPECT_FALSE(text.LoadString(302));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
}
} // namespace
