/*
 * Implements the edit control: it keeps its own text, selection and undo state and mirrors them
 * into a Qt line or plain text widget. Messages enter through Proc; typed characters, pastes, cuts
 * and EM_REPLACESEL end in Replace, which applies the read-only style and the length limit,
 * changes m_text, refreshes the mirror and then notifies the parent. m_text is the master copy:
 * Sync writes it to the widget and reads the widget only to compare. Positions index m_text; m_end
 * is the caret and m_start the other end of the selection.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/window/KeyState.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace
{
constexpr std::size_t kDefaultLimit = 30000;
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

class REdit : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_CREATE:
        {
            const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            if (create && create->lpszName)
                m_text = FromUtf8(create->lpszName);
            if (Multiline())
                MakeMirror<QPlainTextEdit>();
            else if (auto* line = MakeMirror<QLineEdit>())
                line->setEchoMode((Style() & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
            Sync();
            return Default(message, wParam, lParam);
        }
        case WM_SETTEXT:
        {
            const char* text = reinterpret_cast<const char*>(lParam);
            // Text set whole does not pass through Replace, so neither the limit nor ES_READONLY
            // applies. The undo state is dropped because it belongs to the text being replaced.
            m_text = FromUtf8(text ? text : "");
            m_start = m_end = 0;
            m_undo.reset();
            m_modified = false;
            Default(message, wParam, lParam);
            Sync();
            // Multi-line controls stay quiet when their text is set whole.
            if (!Multiline())
                Changed();
            return TRUE;
        }
        case WM_GETTEXT:
            return CopyTextOut(ToUtf8(m_text), reinterpret_cast<char*>(lParam), wParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(ToUtf8(m_text).size());
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (Multiline() ? DLGC_WANTALLKEYS : 0);
        case WM_SETFOCUS:
            NotifyCommand(EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyCommand(EN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(Window());
            return 0;
        case WM_CHAR:
            // A multi-line box takes every key, so Escape would never reach
            // its dialog: as the system's box does, it closes the dialog
            // (its Cancel) instead.
            if (wParam == static_cast<WPARAM>(VK_ESCAPE) && Multiline())
            {
                const HWND parent = GetParent(Window());
                char className[16] = {};
                // WM_CLOSE is posted, not sent, so that the dialog cannot destroy this control
                // while the control is still handling the key.
                if (parent && GetClassName(parent, className, sizeof className) > 0 &&
                    std::strcmp(className, "#32770") == 0)
                    PostMessage(parent, WM_CLOSE, 0, 0);
                return 0;
            }
            Character(static_cast<char32_t>(wParam));
            return 0;
        case WM_KEYDOWN:
            Key(static_cast<int>(wParam));
            return 0;
        case WM_PASTE:
            if (const QClipboard* clipboard = QGuiApplication::clipboard())
                Replace(clipboard->text().toStdU32String(), true);
            return 0;
        case WM_COPY:
        case WM_CUT:
            // An empty selection leaves the clipboard as it is. In a read-only box a cut still
            // copies, but Replace then keeps the text.
            if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard && m_start != m_end)
            {
                clipboard->setText(QString::fromStdU32String(m_text.substr(Low(), High() - Low())));
                if (message == WM_CUT)
                    Replace(std::u32string(), true);
            }
            return 0;
        case WM_CLEAR:
            Replace(std::u32string(), true);
            return 0;
        // Answers the ordered ends, wherever the caret is; either pointer may be null. A selection
        // from 3 to 7 returns 0x00070003. An end above 65535 does not fit a WORD, so the result is
        // -1 and the pointers alone carry the values.
        case EM_GETSEL:
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(Low());
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(High());
            return High() > 0xFFFF
                       ? -1
                       : static_cast<LRESULT>(MAKELONG(static_cast<WORD>(Low()), static_cast<WORD>(High())));
        case EM_SETSEL:
            SetSelection(static_cast<int>(static_cast<INT>(wParam)),
                         static_cast<int>(static_cast<INT>(lParam)));
            return 0;
        case EM_REPLACESEL:
        {
            const char* text = reinterpret_cast<const char*>(lParam);
            Replace(FromUtf8(text ? text : ""), wParam != 0);
            return 0;
        }
        case EM_LIMITTEXT:
            // Text already longer than the new limit is not cut; Replace then has no room to
            // insert.
            m_limit = wParam == 0 ? kLargestLimit : std::min<std::size_t>(wParam, kLargestLimit);
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(m_limit);
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(Lines().size());
        case EM_LINEINDEX:
        {
            // A negative line number means the line holding the caret; a line past the last
            // answers -1.
            const auto lines = Lines();
            const int line =
                static_cast<int>(static_cast<INT>(wParam)) < 0 ? LineOf(m_end) : static_cast<int>(wParam);
            return line < static_cast<int>(lines.size())
                       ? static_cast<LRESULT>(lines[static_cast<std::size_t>(line)].first)
                       : -1;
        }
        case EM_LINEFROMCHAR:
            return LineOf(static_cast<int>(static_cast<INT>(wParam)) < 0
                              ? Low()
                              : std::min<std::size_t>(wParam, m_text.size()));
        case EM_LINELENGTH:
            return LineLength(static_cast<INT>(wParam));
        case EM_GETLINE:
            return GetLine(static_cast<std::size_t>(wParam), reinterpret_cast<char*>(lParam));
        case EM_GETMODIFY:
            return m_modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            m_modified = wParam != 0;
            return 0;
        case EM_SETREADONLY:
        {
            // Replace and Sync read the flag from the window's style, so the style has to change
            // before Sync runs.
            const DWORD style = wParam ? (Style() | ES_READONLY) : (Style() & ~ES_READONLY);
            SetWindowLongPtr(Window(), GWL_STYLE, static_cast<LONG_PTR>(style));
            Sync();
            return TRUE;
        }
        case EM_CANUNDO:
            return m_undo ? TRUE : FALSE;
        case EM_UNDO:
        case WM_UNDO:
            return Undo();
        case EM_EMPTYUNDOBUFFER:
            m_undo.reset();
            return 0;
        case EM_SCROLLCARET:
            return TRUE;
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    // The whole text and selection as they were before an edit; one such state is kept, not a
    // history.
    struct RUndo
    {
        std::u32string text;
        std::size_t start = 0;
        std::size_t end = 0;
    };

    bool Multiline() const { return (Style() & ES_MULTILINE) != 0; }
    // m_start lies after m_end when the selection was extended backwards, so code that needs a
    // range takes Low and High.
    std::size_t Low() const { return std::min(m_start, m_end); }
    std::size_t High() const { return std::max(m_start, m_end); }

    // Each line as [first, end) without its break; a break is "\r\n" or "\n".
    std::vector<std::pair<std::size_t, std::size_t>> Lines() const
    {
        // For "ab\r\ncd" the break is found at 3, giving [0, 2) and then [4, 6). The text after
        // the last break is added even when empty, so there is at least one line; callers index
        // the result relying on that.
        std::vector<std::pair<std::size_t, std::size_t>> lines;
        if (!Multiline())
        {
            lines.emplace_back(0, m_text.size());
            return lines;
        }
        std::size_t first = 0;
        for (std::size_t i = 0; i < m_text.size(); ++i)
            if (m_text[i] == U'\n')
            {
                const std::size_t end = i > first && m_text[i - 1] == U'\r' ? i - 1 : i;
                lines.emplace_back(first, end);
                first = i + 1;
            }
        lines.emplace_back(first, m_text.size());
        return lines;
    }

    // The characters of a break belong to the line they end: in "ab\r\ncd" index 3 is below the
    // second line's start, 4, and gives 0, while index 4 gives 1. An index past the text gives the
    // last line.
    int LineOf(std::size_t index) const
    {
        const auto lines = Lines();
        for (std::size_t line = 0; line + 1 < lines.size(); ++line)
            if (index < lines[line + 1].first)
                return static_cast<int>(line);
        return static_cast<int>(lines.size()) - 1;
    }

    // -1 counts the characters left unselected on the lines the selection
    // touches; an index gives the length of its line.
    LRESULT LineLength(INT index) const
    {
        const auto lines = Lines();
        if (index < 0)
        {
            // With "ab\r\ncd" and 1 to 5 selected, 1 character stands before the selection and 6 -
            // 5 = 1 after it, so the answer is 2.
            const auto& first = lines[static_cast<std::size_t>(LineOf(Low()))];
            const auto& last = lines[static_cast<std::size_t>(LineOf(High()))];
            const std::size_t before = Low() - first.first;
            // High can lie inside the break, past the line's end, where the unsigned difference
            // would wrap.
            const std::size_t after = last.second > High() ? last.second - High() : 0;
            return static_cast<LRESULT>(before + after);
        }
        const auto& line = lines[static_cast<std::size_t>(
            LineOf(std::min<std::size_t>(static_cast<std::size_t>(index), m_text.size())))];
        return static_cast<LRESULT>(line.second - line.first);
    }

    // The first WORD of the buffer gives its size; the line is not terminated.
    LRESULT GetLine(std::size_t line, char* buffer) const
    {
        const auto lines = Lines();
        if (!buffer || line >= lines.size())
            return 0;
        // The size is read before the text overwrites it, and by memcpy because a char buffer need
        // not be aligned for a WORD.
        WORD size;
        std::memcpy(&size, buffer, sizeof size);
        const std::string text = ToUtf8(
            std::u32string_view(m_text).substr(lines[line].first, lines[line].second - lines[line].first));
        std::size_t length = std::min<std::size_t>(size, text.size());
        // Steps back so that a UTF-8 character is not split: "abcé" takes 5 bytes, and with size 4
        // the byte at 4 is a continuation byte, so 3 bytes are copied.
        while (length < text.size() && length > 0 &&
               (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
        std::memcpy(buffer, text.data(), length);
        return static_cast<LRESULT>(length);
    }

    // A negative start drops the selection and puts the caret at its low end. Otherwise a negative
    // or too large end means the end of the text, so 0 and -1 select everything. Start may exceed
    // end, which leaves the caret in front.
    void SetSelection(int start, int end)
    {
        const int size = static_cast<int>(m_text.size());
        if (start < 0)
        {
            m_start = m_end = Low();
        }
        else
        {
            if (end < 0 || end > size)
                end = size;
            m_start = static_cast<std::size_t>(std::min(start, size));
            m_end = static_cast<std::size_t>(end);
        }
        SyncSelection();
    }

    // The clipboard and undo keys are sent as messages, so they pass through the window procedure
    // like those from outside.
    void Character(char32_t character)
    {
        switch (character)
        {
        case 0x01: // Ctrl+A
            SetSelection(0, -1);
            return;
        case 0x03:
            SendMessage(Window(), WM_COPY, 0, 0);
            return;
        case 0x16:
            SendMessage(Window(), WM_PASTE, 0, 0);
            return;
        case 0x18:
            SendMessage(Window(), WM_CUT, 0, 0);
            return;
        case 0x1A:
            SendMessage(Window(), WM_UNDO, 0, 0);
            return;
        case 0x08:
            // With nothing selected, Backspace selects the character before the caret to give
            // Replace something to remove.
            if (m_start == m_end && Low() > 0)
                m_start = m_end - 1;
            Replace(std::u32string(), true);
            return;
        case U'\r':
            if (Multiline() && (Style() & ES_WANTRETURN))
                Replace(U"\r\n", true);
            return;
        default:
            break;
        }
        if (character < 0x20)
            return;
        // This filter and the case styles act on typed characters; pasted text goes straight to
        // Replace.
        if ((Style() & ES_NUMBER) && (character < U'0' || character > U'9'))
            return;
        if (Style() & ES_UPPERCASE)
            character = QChar::toUpper(character);
        else if (Style() & ES_LOWERCASE)
            character = QChar::toLower(character);
        Replace(std::u32string(1, character), true);
    }

    // With Shift held, m_end moves and m_start stays as the anchor. Without it, Left and Right
    // first collapse a selection to its side: from 2 to 5, Left puts the caret at 2, while
    // Shift+Left makes it 2 to 4.
    void Key(int key)
    {
        const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        std::size_t caret = m_end;
        switch (key)
        {
        case VK_LEFT:
            caret = !shift && m_start != m_end ? Low() : (caret > 0 ? caret - 1 : 0);
            break;
        case VK_RIGHT:
            caret = !shift && m_start != m_end ? High() : std::min(caret + 1, m_text.size());
            break;
        case VK_HOME:
            caret = Lines()[static_cast<std::size_t>(LineOf(caret))].first;
            break;
        case VK_END:
            caret = Lines()[static_cast<std::size_t>(LineOf(caret))].second;
            break;
        case VK_DELETE:
            if (m_start == m_end && m_end < m_text.size())
                m_end = m_start + 1;
            Replace(std::u32string(), true);
            return;
        default:
            return;
        }
        m_end = caret;
        if (!shift)
            m_start = caret;
        SyncSelection();
    }

    // Replaces the selection with as much of text as the limit allows;
    // EN_MAXTEXT reports what did not fit.
    void Replace(std::u32string text, bool canUndo)
    {
        if (Style() & ES_READONLY)
            return;
        if (!Multiline())
        {
            // A single line ends at the first break, so pasting "ab\r\ncd" inserts "ab".
            const auto end =
                std::find_if(text.begin(), text.end(), [](char32_t c) { return c == U'\r' || c == U'\n'; });
            text.erase(end, text.end());
        }
        // The selected text goes away, so it does not count: with limit 10, 8 characters and 3 of
        // them selected, 5 are kept and 5 more fit. Text from WM_SETTEXT may already exceed the
        // limit; the test below keeps the unsigned difference from wrapping.
        const std::size_t kept = m_text.size() - (High() - Low());
        const std::size_t room = m_limit > kept ? m_limit - kept : 0;
        const bool overflow = text.size() > room;
        if (overflow)
            text.resize(room);
        if (!text.empty() || m_start != m_end)
        {
            if (canUndo)
                m_undo = RUndo{m_text, m_start, m_end};
            const std::size_t at = Low();
            m_text.replace(at, High() - at, text);
            m_start = m_end = at + text.size();
            m_modified = true;
            // Default is called directly because this class's own WM_SETTEXT case would reset the
            // caret, the undo state and m_modified. The temporary string lives until the call
            // returns.
            Default(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToUtf8(m_text).c_str()));
            Sync();
            // The parent is told after text, caret and mirror agree, since it may ask for them
            // while handling the notification.
            Changed();
        }
        if (overflow)
            NotifyCommand(EN_MAXTEXT);
    }

    LRESULT Undo()
    {
        if (!m_undo)
            return FALSE;
        // The current state is copied before it is overwritten and becomes the next undo state, so
        // a second undo brings the edit back.
        RUndo previous{m_text, m_start, m_end};
        m_text = m_undo->text;
        m_start = m_undo->start;
        m_end = m_undo->end;
        m_undo = previous;
        Default(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToUtf8(m_text).c_str()));
        Sync();
        Changed();
        return TRUE;
    }

    void Changed()
    {
        NotifyCommand(EN_UPDATE);
        NotifyCommand(EN_CHANGE);
    }

    void Sync()
    {
        const QString text = QString::fromStdU32String(m_text);
        const bool readOnly = (Style() & ES_READONLY) != 0;
        if (auto* line = dynamic_cast<QLineEdit*>(Mirror()))
        {
            if (line->text() != text)
                line->setText(text);
            line->setReadOnly(readOnly);
        }
        else if (auto* plain = dynamic_cast<QPlainTextEdit*>(Mirror()))
        {
            // The widget's text comes back with "\n" alone as its break, so both the comparison
            // and the copy leave "\r" out.
            if (plain->toPlainText() != QString(text).remove(QLatin1Char('\r')))
                plain->setPlainText(QString(text).remove(QLatin1Char('\r')));
            plain->setReadOnly(readOnly);
        }
        SyncSelection();
    }

    void SyncSelection()
    {
        if (auto* line = dynamic_cast<QLineEdit*>(Mirror()))
        {
            // Moving the cursor drops the widget's old selection; a negative length below then
            // selects backwards and leaves the cursor at m_end.
            line->setCursorPosition(static_cast<int>(m_end));
            if (m_start != m_end)
                line->setSelection(static_cast<int>(m_start),
                                   static_cast<int>(m_end) - static_cast<int>(m_start));
        }
    }

    // One element per code point; m_start, m_end and m_limit count in the same unit.
    std::u32string m_text;
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    std::size_t m_limit = kDefaultLimit;
    bool m_modified = false;
    std::optional<RUndo> m_undo;
};
} // namespace

void RegisterEditClass()
{
    RegisterControlClass("Edit", &ControlProc<REdit>, CS_DBLCLKS);
}
