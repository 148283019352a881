#include "editors/headline/RHeadlineEdit.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/KeyState.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(RHeadlineEdit, CWnd)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, &RHeadlineEdit::OnPaste)
END_MESSAGE_MAP()

namespace
{
// Characters of a UTF-8 text (continuation bytes do not count).
long long CountCharacters(const std::string& text)
{
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}
} // namespace

LRESULT RHeadlineEdit::OnChar(const MSG& message)
{
    const auto character = static_cast<UINT>(message.wParam);
    if (character == 13 || character == 10)
    {
        if (SendMessage(EM_GETLINECOUNT) >= m_nMaxLines)
        {
            MessageBeep(UINT(-1));
            return 0;
        }
        return Default();
    }
    if (character < 32 || GetAsyncKeyState(VK_CONTROL) < 0)
        return Default();
    // Selected characters are replaced, so they do not count; refuse when the
    // line would go past the limit, key repeats included.
    const LRESULT length = SendMessage(EM_LINELENGTH, WPARAM(-1));
    const LRESULT repeat = std::max<LRESULT>(1, LRESULT(message.lParam & 0xFFFF));
    if (length + repeat > kMaxLineLength)
    {
        MessageBeep(UINT(-1));
        return 0;
    }
    return Default();
}

LRESULT RHeadlineEdit::OnPaste(const MSG&)
{
    std::string text;
    long long length = 0;
    long long breaks = 0;
    if (GetClipboardText(text))
    {
        // The whole text counts, however long it is.
        length = CountCharacters(text);
        breaks = std::count(text.begin(), text.end(), '\n');
    }
    if (SendMessage(EM_LINELENGTH, WPARAM(-1)) + length > kMaxLineLength ||
        SendMessage(EM_GETLINECOUNT) + breaks > m_nMaxLines)
    {
        MessageBeep(UINT(-1));
        return 0;
    }
    return Default();
}
