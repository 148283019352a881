/*
 * Sends edit controls the messages that typing, selecting, pasting and undoing produce, then
 * checks the text, the answers and the notification codes logged by the parent. Several tests run
 * a table of cases against one edit, so the state left by one case is there for the next. Typing
 * goes through WM_CHAR, one message for each character, which lets a replaced window procedure see
 * the input before the edit does. ClearLog marks the point from which notifications count.
 */
#include "tests/platform/controls/ControlTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace control_test;

namespace
{
class Edits : public RControlFixture
{
protected:
    static void Type(HWND edit, const char* text)
    {
        // The cast through unsigned char keeps a character above 127 from being sign-extended into
        // a huge wParam.
        for (const char* c = text; *c; ++c)
            SendMessage(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*c)), 1);
    }
};

TEST_F(Edits, LineLengthOfMinusOneCountsUnselectedCharactersOnSelectedLines)
{
    // Lines [first, end): "abcdefgh" [0, 8), "ijklmnopqrst" [10, 22), "uv" [24, 26), "" [28, 28).
    const HWND edit = Make("Edit", ES_MULTILINE);
    SetWindowText(edit, "abcdefgh\r\nijklmnopqrst\r\nuv\r\n");
    struct RCase
    {
        int start;
        int end;
        LRESULT unselected;
    } const cases[] = {
        {3, 14, 3 + 8},  // from line 1's fourth character into line 2
        {2, 2, 8},       // a caret: its whole line
        {0, 8, 0},       // one line whole
        {5, 25, 5 + 1},  // across three lines
        {14, 3, 3 + 8},  // the selection backwards
        {28, 28, 0},     // the empty last line
        {12, 16, 2 + 6}, // inside one line
    };
    for (const RCase& c : cases)
    {
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), c.unselected)
            << c.start << "-" << c.end;
    }
    // Three line breaks make four lines, as the empty text after the last break counts as a line.
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 4);
    // Other values than -1 name a character, not a line: 11 lies in [10, 22), so the answer is
    // that line's 12 characters.
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 11, 0), 12);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 2, 0), 24);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 9, 0), -1);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 24, 0), 2);
}

TEST_F(Edits, SelectionClampsAndReadsBack)
{
    const HWND edit = Make("Edit", 0);
    SetWindowText(edit, "hello");
    // An end of -1 selects to the end of the text, 99 is cut to the length of 5, and 4 to 1 is put
    // in order. A start of -1 drops the selection left by the case before it, 1 to 4, to a caret
    // at 1, so the last two cases must stay in this order.
    struct RCase
    {
        int start;
        int end;
        DWORD low;
        DWORD high;
    } const cases[] = {{1, 3, 1, 3}, {0, -1, 0, 5}, {2, 99, 2, 5}, {4, 1, 1, 4}, {-1, 0, 1, 1}};
    for (const RCase& c : cases)
    {
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        // No position in a five-character text is 77, so an output the edit left alone would fail
        // the checks.
        DWORD low = 77;
        DWORD high = 77;
        const LRESULT packed =
            SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        EXPECT_EQ(low, c.low) << c.start << "," << c.end;
        EXPECT_EQ(high, c.high) << c.start << "," << c.end;
        EXPECT_EQ(packed,
                  static_cast<LRESULT>(MAKELONG(static_cast<WORD>(c.low), static_cast<WORD>(c.high))));
    }
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(Edits, MaxTextAtTheLimitKeepsWhatFits)
{
    const HWND edit = Make("Edit", 0);
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 5);
    ClearLog();
    Type(edit, "abcd");
    const std::vector<WORD> fitting = Commands(edit);
    EXPECT_EQ(std::count(fitting.begin(), fitting.end(), EN_MAXTEXT), 0);
    Type(edit, "ef");
    EXPECT_EQ(TextOf(edit), "abcde");
    const std::vector<WORD> codes = Commands(edit);
    // The log still holds the changes from "abcd": four of them and one for "e" make 5. The "f"
    // finds the text full and brings only EN_MAXTEXT, which is why that code comes last.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 5);
    EXPECT_EQ(codes.back(), EN_MAXTEXT);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 1);
    // A replacement that fits in the freed room is whole; one that does not is cut.
    SendMessage(edit, EM_SETSEL, 1, 3);
    // Taking out the selected "bc" leaves "ade", so 2 of the 5 characters are free and "XYZ" is
    // cut to "XY".
    SendMessage(edit, EM_REPLACESEL, TRUE, Text("XYZ"));
    EXPECT_EQ(TextOf(edit), "aXYde");
    EXPECT_EQ(Commands(edit).back(), EN_MAXTEXT);
}

TEST_F(Edits, CharactersFollowStyles)
{
    // Characters a style refuses are dropped one by one, without stopping the rest. A backspace
    // takes the character before the caret, and a carriage return vanishes in a single-line edit
    // but becomes CR LF in a multi-line one with ES_WANTRETURN.
    struct RCase
    {
        DWORD style;
        const char* typed;
        const char* result;
    } const cases[] = {
        {ES_NUMBER, "1a2-3", "123"},
        {ES_UPPERCASE, "abC", "ABC"},
        {ES_LOWERCASE, "AbC", "abc"},
        {ES_READONLY, "abc", ""},
        {0, "ab\bc", "ac"},
        {0, "a\rb", "ab"},
        {ES_MULTILINE | ES_WANTRETURN, "a\rb", "a\r\nb"},
    };
    for (const RCase& c : cases)
    {
        const HWND edit = Make("Edit", c.style);
        Type(edit, c.typed);
        EXPECT_EQ(TextOf(edit), c.result) << c.typed;
        DestroyWindow(edit);
    }
}

// Holds the edit's own procedure while the hook is in place. It must be filled before the hook has
// a message to pass on.
LRESULT gPreviousProc = 0;
// Returning 0 without calling the previous procedure keeps the message from the edit altogether.
LRESULT RefuseDigitsAndPaste(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_CHAR && wParam >= '0' && wParam <= '9') || message == WM_PASTE)
        return 0;
    return CallWindowProc(reinterpret_cast<WNDPROC>(gPreviousProc), window, message, wParam, lParam);
}

TEST_F(Edits, CharacterAndPasteHooksSeeInputFirst)
{
    const HWND plain = Make("Edit", 0, 101);
    QGuiApplication::clipboard()->setText("pasted");
    SendMessage(plain, WM_CHAR, 0x16, 1); // Ctrl+V arrives as WM_PASTE
    EXPECT_EQ(TextOf(plain), "pasted");

    const HWND hooked = Make("Edit", 0, 102);
    gPreviousProc = SetWindowLongPtr(hooked, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RefuseDigitsAndPaste));
    Type(hooked, "a1b2");
    // The hook lets 0x16 through, as it is no digit. The edit then turns it into a WM_PASTE that
    // goes through the window's procedure again, where the hook stops it; a paste done directly
    // would add "pasted" to the text.
    SendMessage(hooked, WM_CHAR, 0x16, 1);
    EXPECT_EQ(TextOf(hooked), "ab");
}

TEST_F(Edits, FocusAndChangeNotificationsAndUndo)
{
    const HWND edit = Make("Edit", 0);
    const HWND other = Make("Edit", 0, 101);
    ClearLog();
    SetFocus(edit);
    Type(edit, "x");
    SetFocus(other);
    // Typing one character gives EN_UPDATE and then EN_CHANGE, framed by the two focus codes.
    // Losing the focus does not discard the undo step, as the next check shows.
    EXPECT_EQ(Commands(edit), (std::vector<WORD>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
    EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
    SendMessage(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), "");
    SendMessage(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    // A multi-line edit stays quiet when its text is set whole.
    const HWND multi = Make("Edit", ES_MULTILINE, 103);
    SetWindowText(multi, "a\r\nb");
    SetWindowText(edit, "c");
    EXPECT_TRUE(Commands(multi).empty());
    // The single-line edit does report SetWindowText, unlike the multi-line one.
    EXPECT_EQ(Commands(edit).back(), EN_CHANGE);
}
} // namespace
