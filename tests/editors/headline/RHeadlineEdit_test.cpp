/*
 * Checks when the headline edit control accepts input and when it refuses it, by running one
 * scripted modal dialog for each row of a table. The script sets the line limit, text, selection,
 * clipboard and Ctrl state, then sends a single WM_CHAR or WM_PASTE to the edit. A refusal must
 * leave the text as it was and beep once; accepted input must not beep. The script is queued
 * before DoModal, which runs it and returns once the script ends the dialog, so the results are
 * compared after that call.
 */
#include "editors/headline/RHeadlineEdit.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/KeyState.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace dialog_test;

constexpr int kEdit = 1000;

// The edit is a member bound through data exchange, so each host starts with a fresh control and
// no line limit left from an earlier row.
class REditHost : public CDialog
{
public:
    REditHost() : CDialog("EDITHOST") {}
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, kEdit, m_Edit); }
    RHeadlineEdit m_Edit;
};

struct Case
{
    const char* name;
    std::string text;
    int selStart;
    int selEnd;
    int maxLines;
    // One of: a character (with its repeat count), or a paste of the
    // clipboard text (none: no text on the clipboard).
    UINT character;
    // Sent as the lParam of WM_CHAR, whose low word is the repeat count. One message with a repeat
    // of 2 therefore stands for two characters.
    int repeat;
    bool paste;
    bool clipboardHasText;
    std::string clipboard;
    bool ctrl;
    // False expects exactly one beep and unchanged text; true expects no beep.
    bool accepted;
};

class HeadlineEditTest : public RDialogFixture
{
protected:
    HeadlineEditTest()
    {
        // The template must be published before a test calls DoModal, because the host finds it by
        // the name EDITHOST.
        AddDialog(ResourceName::FromText("EDITHOST"), Dialog(0x80C800C0, {Item("Edit", kEdit, 0x50811044)}));
        Publish();
    }
    ~HeadlineEditTest() override
    {
        // Key states and the clipboard are shared beyond one dialog, so both are cleared here for
        // the tests that follow.
        ResetKeyStates();
        ClearClipboard();
    }
};

// These two lengths sit on either side of the limit: 99 leaves room for one character, 100 for
// none.
const std::string k99(99, 'a');
const std::string k100(100, 'a');

TEST_F(HeadlineEditTest, TypingAndPastingKeepTheLineAndLineLimits)
{
    // The limits apply to the text as it would be after the input. A character over the selection
    // 10 to 15 gives 100 - 5 + 1 = 96 and passes, while 71 + 30 = 101 fails and 71 + 29 = 100
    // passes. Pasting "cd\nef" adds one line break, so two lines become three and fit, but three
    // become four and are refused.
    const Case cases[] = {
        {"99 characters take one more", k99, 99, 99, 3, 'x', 1, false, false, "", false, true},
        {"100 characters take no more", k100, 100, 100, 3, 'x', 1, false, false, "", false, false},
        {"a key repeat past 100 is refused", k99, 99, 99, 3, 'x', 2, false, false, "", false, false},
        {"a replaced selection on a full line", k100, 10, 15, 3, 'x', 1, false, false, "", false, true},
        {"Enter at three lines of three", "a\r\nb\r\nc", 0, 0, 3, '\r', 1, false, false, "", false, false},
        {"Enter below the limit", "a\r\nb", 1, 1, 3, '\r', 1, false, false, "", false, true},
        {"Enter with a limit of one", "abc", 1, 1, 1, '\r', 1, false, false, "", false, false},
        {"Backspace on a full line", k100, 100, 100, 3, 8, 1, false, false, "", false, true},
        {"a Ctrl character on a full line", k100, 100, 100, 3, 'v', 1, false, false, "", true, true},
        {"30 pasted into 71", std::string(71, 'a'), 71, 71, 3, 0, 0, true, true, std::string(30, 'b'), false,
         false},
        {"29 pasted into 71", std::string(71, 'a'), 71, 71, 3, 0, 0, true, true, std::string(29, 'b'), false,
         true},
        {"two lines into two of three", "a\r\nb", 3, 3, 3, 0, 0, true, true, "cd\nef", false, true},
        {"two lines into three of three", "a\r\nb\r\nc", 1, 1, 3, 0, 0, true, true, "cd\nef", false, false},
        {"a 70,000-character clipboard", "", 0, 0, 3, 0, 0, true, true, std::string(70000, 'z'), false,
         false},
        {"no text on the clipboard", k100, 100, 100, 3, 0, 0, true, false, "", false, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::string before;
        std::string after;
        // The lambda captures the row and both strings by reference, which is sound because
        // DoModal runs it before this loop pass ends.
        Runner().Queue("EDITHOST", RDialogScript()
                                       .Do(
                                           [&](CDialog& dialog)
                                           {
                                               auto& host = static_cast<REditHost&>(dialog);
                                               host.m_Edit.SetMaxLines(test.maxLines);
                                               host.m_Edit.SetWindowText(test.text.c_str());
                                               // The selection is set after the text, since
                                               // replacing an edit control's text resets its
                                               // selection.
                                               host.m_Edit.SendMessage(EM_SETSEL, WPARAM(test.selStart),
                                                                       LPARAM(test.selEnd));
                                               if (test.clipboardHasText)
                                                   SetClipboardText(test.clipboard);
                                               else
                                                   ClearClipboard();
                                               // Ctrl is simulated for this one input and released
                                               // straight after it, so the row with Ctrl down
                                               // cannot affect the next one.
                                               SetKeyDown(VK_CONTROL, test.ctrl);
                                               CString text;
                                               dialog.GetDlgItemText(kEdit, text);
                                               // The starting text is read back from the control
                                               // rather than taken from the row, so both sides of
                                               // the later comparison come from the same source.
                                               before = text.GetString();
                                               if (test.paste)
                                                   host.m_Edit.SendMessage(WM_PASTE);
                                               else
                                                   host.m_Edit.SendMessage(WM_CHAR, test.character,
                                                                           LPARAM(test.repeat));
                                               SetKeyDown(VK_CONTROL, false);
                                               dialog.GetDlgItemText(kEdit, text);
                                               after = text.GetString();
                                           })
                                       .End(IDCANCEL));
        // The runner's beep list can already hold beeps from earlier rows, so only the growth
        // during this dialog is counted.
        const std::size_t beeps = Runner().Beeps().size();
        REditHost host;
        host.DoModal();
        EXPECT_EQ(Runner().Beeps().size() - beeps, test.accepted ? 0u : 1u);
        if (!test.accepted)
        {
            EXPECT_EQ(after, before);
        }
        else if (test.paste && test.clipboardHasText)
        {
            // Looking for the first two characters alone, such as "cd" of "cd\nef", keeps the
            // check independent of how the control stores the line break.
            EXPECT_NE(after.find(test.clipboard.substr(0, 2)), std::string::npos);
        }
    }
}
} // namespace
