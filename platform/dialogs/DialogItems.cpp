/*
 * Reaches a dialog's controls by id: each function looks the control up with GetDlgItem and then
 * uses its window text or sends it a message. A missing control does not raise an error but gives
 * FALSE, 0 or an empty text, except in CheckRadioButton, which skips it.
 */
#include "platform/dialogs/DialogItems.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <charconv>
#include <limits>
#include <string>

BOOL SetDlgItemText(HWND dialog, int id, const char* text)
{
    const HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size)
{
    const HWND control = GetDlgItem(dialog, id);
    if (!control)
    {
        // The buffer is emptied so that a caller who ignores the answer does not read old
        // contents.
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(control, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same 32 bits are read two ways: 0xFFFFFFFF becomes "-1" when signed and "4294967295"
    // when not.
    const std::string text = isSigned ? std::to_string(static_cast<INT>(value)) : std::to_string(value);
    return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Cleared first so that each early return below reports failure. Since 0 is also a valid
    // number, translated is what tells the two apart.
    if (translated)
        *translated = FALSE;
    const HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars does not accept a leading plus sign, so it is stepped over.
    if (*begin == '+')
        ++begin;
    // A long long holds the full range of both INT and UINT, so one parse serves both cases and
    // the range is tested afterwards: 3000000000 fits unsigned but not signed.
    long long value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end)
        return 0;
    const bool fits =
        isSigned ? value >= std::numeric_limits<INT>::min() && value <= std::numeric_limits<INT>::max()
                 : value >= 0 && value <= std::numeric_limits<UINT>::max();
    if (!fits)
        return 0;
    if (translated)
        *translated = TRUE;
    // A negative result is returned as its bit pattern; the caller casts it back to INT, so -1
    // travels as 0xFFFFFFFF.
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    const HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    const HWND control = GetDlgItem(dialog, id);
    // 0 is also the unchecked state, so a missing control looks like an unchecked button.
    return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    // Ids in the range without a control are skipped, so gaps are allowed. A checkId outside the
    // range clears the whole group.
    for (int id = firstId; id <= lastId; ++id)
        if (const HWND control = GetDlgItem(dialog, id))
            SendMessage(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}
