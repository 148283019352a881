/*
 * Moves values between a dialog's members and its controls, in the direction m_bSaveAndValidate
 * sets, and checks them on the way back. A DDX function that moves a value looks its control up
 * through the exchange, which records it as the last control, then either shows the value or reads
 * and stores it. Refused input shows a message and ends in Fail, which returns the focus to that
 * last control and throws. The DDV checks take no control id, so each has to follow the DDX call
 * of its own member before another control is prepared.
 */
#include "platform/dialogs/DataExchange.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{
std::string TextOf(HWND control)
{
    // One byte more than the text length leaves room for the terminating null; the resize below
    // then drops it by keeping just the count of bytes copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The text without surrounding blanks and one leading plus sign, which the
// number parsers below do not take themselves.
std::string_view NumberPart(const std::string& text)
{
    // The result is a view into text, so the string has to outlive it. " +5 " gives "5", while
    // "+-5" and a lone "+" keep their sign and are then refused by the parsers.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    std::string_view number(text.data() + first, last - first + 1);
    if (number.size() > 1 && number.front() == '+' && number[1] != '-')
        number.remove_prefix(1);
    return number;
}

template <class TNumber>
bool ParseWhole(const std::string& text, TNumber& value)
{
    const std::string_view number = NumberPart(text);
    if (number.empty() || (std::is_unsigned_v<TNumber> && number.front() == '-'))
        return false;
    // from_chars stops at the first character it cannot use, so the stop position has to be the
    // end of the text: "12a" stops at the a and is refused. A number too large for TNumber comes
    // back as an error, not as a wrapped value.
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() && stop == number.data() + number.size();
}

bool ParseReal(const std::string& text, double& value)
{
    const std::string_view number = NumberPart(text);
    if (number.empty())
        return false;
    // The general format takes "2.5" as well as "1e3", with a point as decimal separator whatever
    // the locale. It also accepts "inf" and "nan", which is why the result must be finite as well.
    const auto [stop, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    return error == std::errc() && stop == number.data() + number.size() && std::isfinite(value);
}

template <class TNumber>
std::string WholeText(TNumber value)
{
    return std::to_string(value);
}

std::string RealText(double value, int digits)
{
    // 64 bytes are ample for the precisions used here, at most 15 digits plus sign, point, zeros
    // and exponent. The general format drops trailing zeros, so 2.5 is shown as "2.5".
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

[[noreturn]] void Refuse(CDataExchange* exchange, const std::string& message)
{
    // The message comes first because the box takes the focus while it is open; Fail then puts it
    // back on the control. As Fail throws, callers need no return after a refusal.
    AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
    exchange->Fail();
}

template <class TNumber>
void ExchangeWhole(CDataExchange* exchange, int id, TNumber& value, const char* prompt)
{
    const HWND control = exchange->PrepareEditCtrl(id);
    if (!exchange->m_bSaveAndValidate)
    {
        SetWindowText(control, WholeText(value).c_str());
        return;
    }
    // The text is parsed into a local, so a refused entry leaves the member with its former value.
    TNumber read{};
    if (!ParseWhole(TextOf(control), read))
        Refuse(exchange, prompt);
    value = read;
}

template <class TNumber>
void CheckRange(CDataExchange* exchange, TNumber value, TNumber minimum, TNumber maximum,
                const std::string& low, const std::string& high, const char* kind)
{
    // Both bounds are allowed values. The limits arrive a second time as text because whole and
    // real numbers are formatted differently for the message.
    if (!exchange->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    Refuse(exchange, std::string("Please enter ") + kind + " between " + low + " and " + high + ".");
}
} // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    // The lookup comes before the fields are changed, so a missing control leaves the previous
    // last control on record.
    const HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), id);
    if (!control)
        throw std::logic_error("dialog data exchange names control " + std::to_string(id) +
                               ", which the dialog does not have");
    m_hWndLastControl = control;
    m_idLastControl = id;
    // Cleared for each new control, so that a failure on a list or button after an edit does not
    // send it an edit message.
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    const HWND control = PrepareCtrl(id);
    // This has to follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // When loading there is no user entry to correct, so the focus stays where it is and just the
    // exception is raised.
    if (m_bSaveAndValidate && IsWindow(m_hWndLastControl))
    {
        // Selecting the whole text, from 0 to -1, lets the next typing replace the refused entry.
        SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    // DoDataExchange runs again for later loads and saves, so an object that already has a window
    // is left alone. The last control is not changed in that case.
    if (control.GetSafeHwnd())
        return;
    const HWND window = exchange->PrepareCtrl(id);
    if (!control.SubclassWindow(window))
        throw std::logic_error("control " + std::to_string(id) + " already has an object of its own");
}

void DDX_Text(CDataExchange* exchange, int id, int& value)
{
    // The number type picks the accepted range through ExchangeWhole: "-1" is read here but
    // refused by the UINT overload.
    ExchangeWhole(exchange, id, value, "Please enter a whole number.");
}

void DDX_Text(CDataExchange* exchange, int id, UINT& value)
{
    ExchangeWhole(exchange, id, value, "Please enter a positive whole number.");
}

void DDX_Text(CDataExchange* exchange, int id, long& value)
{
    ExchangeWhole(exchange, id, value, "Please enter a whole number.");
}

void DDX_Text(CDataExchange* exchange, int id, float& value)
{
    const HWND control = exchange->PrepareEditCtrl(id);
    if (!exchange->m_bSaveAndValidate)
    {
        // FLT_DIG, 6 digits, hides the noise of the binary value: 0.1f shows as "0.1" and not as
        // 0.100000001.
        SetWindowText(control, RealText(value, FLT_DIG).c_str());
        return;
    }
    // Reading as double makes the size testable before the cast. 1e39 is a valid double but above
    // FLT_MAX, about 3.4e38, and is refused here; casting it to float would be undefined.
    double read = 0;
    if (!ParseReal(TextOf(control), read) || std::fabs(read) > FLT_MAX)
        Refuse(exchange, "Please enter a number.");
    value = static_cast<float>(read);
}

void DDX_Text(CDataExchange* exchange, int id, double& value)
{
    const HWND control = exchange->PrepareEditCtrl(id);
    if (!exchange->m_bSaveAndValidate)
    {
        // With DBL_DIG, 15 digits, the sum 0.1 + 0.2 shows as "0.3". A later save reads back that
        // shown text, so digits beyond the fifteenth do not survive the round trip.
        SetWindowText(control, RealText(value, DBL_DIG).c_str());
        return;
    }
    double read = 0;
    if (!ParseReal(TextOf(control), read))
        Refuse(exchange, "Please enter a number.");
    value = read;
}

void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    // Text has no form to check, so empty input is stored as it is. Preparing it as an edit still
    // matters: a DDV_MaxChars that follows limits this control or selects its text.
    const HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = CString(TextOf(control));
    else
        SetWindowText(control, value.GetString());
}

void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    // The check state passes through unchanged both ways, so a three-state box keeps its third
    // value.
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(SendMessage(control, BM_GETCHECK, 0, 0));
    else
        SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& index)
{
    // No selection is -1 both ways: CB_GETCURSEL answers CB_ERR, which is -1, and setting -1
    // clears the selection.
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(SendMessage(control, CB_GETCURSEL, 0, 0));
    else
        SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index)
{
    // As with the combo box, LB_ERR is -1 and stands for no selection; this pair of messages is
    // for single-selection lists.
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(SendMessage(control, LB_GETCURSEL, 0, 0));
    else
        SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace
{
void ExchangeComboString(CDataExchange* exchange, int id, CString& value, UINT findMessage)
{
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
    {
        value = CString(TextOf(control));
        return;
    }
    const auto text = reinterpret_cast<LPARAM>(value.GetString());
    // Starting the search at -1 covers the list from its first item. A negative answer means no
    // match, and the value then goes in as plain text.
    const auto found = static_cast<int>(SendMessage(control, findMessage, static_cast<WPARAM>(-1), text));
    if (found < 0)
        SetWindowText(control, value.GetString());
    else
        SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}
} // namespace

void DDX_CBString(CDataExchange* exchange, int id, CString& value)
{
    ExchangeComboString(exchange, id, value, CB_FINDSTRING);
}

void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value)
{
    ExchangeComboString(exchange, id, value, CB_FINDSTRINGEXACT);
}

void DDX_LBString(CDataExchange* exchange, int id, CString& value)
{
    const HWND control = exchange->PrepareCtrl(id);
    if (!exchange->m_bSaveAndValidate)
    {
        // LB_SELECTSTRING finds and selects in one step; a list box has no edit text to fall back
        // on, so its answer is not needed.
        SendMessage(control, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                    reinterpret_cast<LPARAM>(value.GetString()));
        return;
    }
    const auto index = static_cast<int>(SendMessage(control, LB_GETCURSEL, 0, 0));
    std::string text;
    // Without a selection the index is -1 and text stays empty, which clears the member below.
    if (index >= 0)
    {
        const auto length =
            static_cast<int>(SendMessage(control, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
        if (length > 0)
        {
            // LB_GETTEXT writes a terminating null that LB_GETTEXTLEN does not count, hence the
            // extra byte. The second resize removes it again, or empties the string when the call
            // fails.
            text.resize(static_cast<std::size_t>(length) + 1);
            const auto copied = static_cast<int>(SendMessage(control, LB_GETTEXT, static_cast<WPARAM>(index),
                                                             reinterpret_cast<LPARAM>(text.data())));
            text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        }
    }
    value = CString(std::move(text));
}

void DDX_Radio(CDataExchange* exchange, int id, int& value)
{
    const HWND first = exchange->PrepareCtrl(id);
    // Set beforehand so that a group with no button checked saves -1.
    if (exchange->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND button = first; button; button = GetWindow(button, GW_HWNDNEXT))
    {
        // The first button normally carries WS_GROUP itself, so it is exempt; the next control
        // with that style begins another group and ends the walk.
        if (button != first && (GetWindowLongPtr(button, GWL_STYLE) & WS_GROUP))
            break;
        // Only radio buttons count; other controls inside the run are passed over.
        if (!(SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (exchange->m_bSaveAndValidate)
        {
            if (SendMessage(button, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                value = index;
        }
        else
            SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        // Passed-over controls do not reach this step. In a run of radio, edit, radio the second
        // radio button has index 1, not 2. When loading, a value of -1 matches no index and
        // unchecks the group.
        ++index;
    }
}

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum)
{
    CheckRange(exchange, value, minimum, maximum, WholeText(minimum), WholeText(maximum), "a whole number");
}

void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum)
{
    // The unsigned type is kept throughout, so a limit such as 3000000000 compares and prints as
    // itself.
    CheckRange(exchange, value, minimum, maximum, WholeText(minimum), WholeText(maximum), "a whole number");
}

void DDV_MinMaxLong(CDataExchange* exchange, long value, long minimum, long maximum)
{
    CheckRange(exchange, value, minimum, maximum, WholeText(minimum), WholeText(maximum), "a whole number");
}

void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum)
{
    // The rounding affects just the limits in the message; the comparison uses the full float
    // values.
    CheckRange(exchange, value, minimum, maximum, RealText(minimum, FLT_DIG), RealText(maximum, FLT_DIG),
               "a number");
}

void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum)
{
    CheckRange(exchange, value, minimum, maximum, RealText(minimum, DBL_DIG), RealText(maximum, DBL_DIG),
               "a number");
}

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count)
{
    if (!exchange->m_bSaveAndValidate)
    {
        // The limit goes to the last prepared control, so this call must follow the DDX_Text of
        // the same member when loading too.
        if (IsWindow(exchange->m_hWndLastControl))
            SendMessage(exchange->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
        return;
    }
    std::size_t characters = 0;
    // Counts UTF-8 characters, not bytes: a continuation byte has the bit pattern 10xxxxxx and is
    // skipped. An é stored as C3 A9 counts once.
    for (const char byte : value.Str())
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    if (characters > static_cast<std::size_t>(count))
        Refuse(exchange, "Please enter no more than " + std::to_string(count) + " characters.");
}
