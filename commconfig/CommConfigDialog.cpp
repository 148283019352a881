/*
 * Builds the settings dialog in memory, fills it from copies of the two records and takes the
 * answers back into those copies. comm_cfgConfigureDLL creates the dialog and runs it;
 * OnInitDialog shows the values, and OnOK checks the one-line fields before it changes the first
 * copy. The caller's records are written only after DoModal answers IDOK, so a cancel leaves them
 * untouched.
 */
#include "commconfig/CommConfigDialog.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Window.h"

#include <cstring>
#include <string>

namespace
{
constexpr SHORT kLabelWidth = 70;
constexpr SHORT kFieldX = 80;
constexpr SHORT kFieldWidth = 170;
constexpr SHORT kRow = 16;
constexpr char kCaption[] = "Communication Settings";
constexpr char kLineBreakRefusal[] = "The e-mail address, your name and the mail server must each fit on one line.";

DialogItemTemplate Item(const char* className, int id, DWORD style, SHORT x, SHORT y, SHORT cx, SHORT cy,
                        const char* text = "")
{
    return MakeChildItem(className, static_cast<WORD>(id), x, y, cx, cy, style, text);
}

// y runs down the dialog from 8: five fields bring it to 88, the two radio buttons to 120 and the
// dialer's fields to 152. The push buttons then stand at 156, and the height is 176.
DialogTemplate SettingsTemplate()
{
    DialogTemplate frame;
    frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    frame.caption = kCaption;
    frame.cx = 260;
    frame.pointSize = 9;
    frame.faceName = "DejaVu Sans";
    SHORT y = 8;
    const auto field = [&](const char* label, int id, DWORD style)
    {
        // Labels share the id 0xFFFF, as none is looked up again.
        frame.items.push_back(
            Item("Static", 0xFFFF, SS_LEFT, 8, static_cast<SHORT>(y + 2), kLabelWidth, 10, label));
        frame.items.push_back(
            Item("Edit", id, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | style, kFieldX, y, kFieldWidth, 12));
        y = static_cast<SHORT>(y + kRow);
    };
    field("E-mail address:", RCommConfigDialog::kAddress, 0);
    field("Your name:", RCommConfigDialog::kName, 0);
    field("Mail server:", RCommConfigDialog::kServer, 0);
    field("Port (0 standard):", RCommConfigDialog::kPort, ES_NUMBER);
    field("Web browser:", RCommConfigDialog::kBrowser, 0);
    // WS_GROUP opens the radio pair and the one on the dialer command's field closes it, so
    // turning one radio on turns only its partner off.
    frame.items.push_back(Item("Button", RCommConfigDialog::kDirect,
                               WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 8, y, 240, 12,
                               "Direct connection"));
    y = static_cast<SHORT>(y + kRow);
    frame.items.push_back(Item("Button", RCommConfigDialog::kDialer, BS_AUTORADIOBUTTON, 8, y, 240, 12,
                               "Start a dialer command first"));
    y = static_cast<SHORT>(y + kRow);
    field("Dialer command:", RCommConfigDialog::kDialerCommand, WS_GROUP);
    field("Wait (seconds):", RCommConfigDialog::kDialerWait, ES_NUMBER);
    frame.items.push_back(Item("Button", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 150,
                               static_cast<SHORT>(y + 4), 50, 14, "OK"));
    frame.items.push_back(Item("Button", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 204, static_cast<SHORT>(y + 4),
                               50, 14, "Cancel"));
    frame.cy = static_cast<SHORT>(y + 24);
    return frame;
}
} // namespace

RCommConfigDialog::RCommConfigDialog(const CommConfigRecord& record, const NetConnectionConfig& config,
                                     CWnd* parent)
    : m_Record(record), m_Config(config)
{
    m_pParentWnd = parent;
    InitModalIndirect(SettingsTemplate(), ResourceName::FromText(kCommConfigDialogName));
}

// The text is bounded by size, since a record's array may lack a terminator. The limit leaves room
// for one: a 256-byte field takes 255 typed bytes.
void RCommConfigDialog::SetField(int id, const char* text, std::size_t size) const
{
    SetDlgItemText(id, std::string(text, strnlen(text, size)).c_str());
    SendDlgItemMessage(id, EM_LIMITTEXT, size - 1);
}

// Cleared first, so no bytes of a longer earlier text remain behind the new terminator.
void RCommConfigDialog::GetField(int id, char* field, std::size_t size) const
{
    std::memset(field, 0, size);
    GetDlgItemText(id, field, static_cast<int>(size));
    field[size - 1] = '\0';
}

BOOL RCommConfigDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetField(kAddress, m_Record.address, sizeof m_Record.address);
    SetField(kName, m_Record.name, sizeof m_Record.name);
    SetField(kServer, m_Record.server, sizeof m_Record.server);
    SetDlgItemInt(kPort, m_Record.port, FALSE);
    // Five digits reach 65535 but also allow 99999, which OnOK turns into 0.
    SendDlgItemMessage(kPort, EM_LIMITTEXT, 5);
    SetField(kBrowser, m_Record.browser, sizeof m_Record.browser);
    SetField(kDialerCommand, m_Config.IPConnectionString, sizeof m_Config.IPConnectionString);
    SetDlgItemInt(kDialerWait, m_Config.IPConnectionTimeout, FALSE);
    SendDlgItemMessage(kDialerWait, EM_LIMITTEXT, 5);
    // Type 0 shows as direct and becomes type 1 on OK. With a type other than 0, 1 and 4 neither
    // radio is on, and OnOK then keeps the connection settings as they were.
    if (m_Config.IPConnectionType == kDirectType || m_Config.IPConnectionType == 0)
        CheckRadioButton(kDirect, kDialer, kDirect);
    else if (m_Config.IPConnectionType == kDialerType)
        CheckRadioButton(kDirect, kDialer, kDialer);
    return TRUE;
}

void RCommConfigDialog::OnOK()
{
    // These go into the mail's commands and header lines, one line each.
    for (const int id : {kAddress, kName, kServer})
    {
        // The three fields checked here all have the size of name, so one buffer serves them.
        char text[sizeof m_Record.name] = "";
        GetDlgItemText(id, text, static_cast<int>(sizeof text));
        if (std::strpbrk(text, "\r\n") != nullptr)
        {
            MessageBox(m_hWnd, kLineBreakRefusal, kCaption, MB_OK | MB_ICONEXCLAMATION);
            ::SetFocus(::GetDlgItem(m_hWnd, id));
            // The dialog stays open with nothing stored, as the copies are filled only after this
            // loop.
            return;
        }
    }
    GetField(kAddress, m_Record.address, sizeof m_Record.address);
    GetField(kName, m_Record.name, sizeof m_Record.name);
    GetField(kServer, m_Record.server, sizeof m_Record.server);
    GetField(kBrowser, m_Record.browser, sizeof m_Record.browser);
    BOOL read = FALSE;
    const UINT port = GetDlgItemInt(kPort, &read, FALSE);
    // An empty or unreadable number and one above 65535 both become 0, the standard port.
    m_Record.port = read && port <= 0xFFFF ? static_cast<std::uint16_t>(port) : 0;
    if (IsDlgButtonChecked(kDirect) == BST_CHECKED)
    {
        // Nothing to wait for on a direct connection.
        m_Config.IPConnectionType = kDirectType;
        // The stored dialer command is left alone here, and edits to it are dropped.
        m_Config.IPConnectionTimeout = 0;
    }
    else if (IsDlgButtonChecked(kDialer) == BST_CHECKED)
    {
        m_Config.IPConnectionType = kDialerType;
        GetField(kDialerCommand, m_Config.IPConnectionString, sizeof m_Config.IPConnectionString);
        const UINT wait = GetDlgItemInt(kDialerWait, &read, FALSE);
        m_Config.IPConnectionTimeout = read ? wait : 0;
    }
    // Comes last, since it makes DoModal answer IDOK, after which the caller takes the copies.
    EndDialog(IDOK);
}

int comm_cfgConfigureDLL(HWND parent, CommConfigRecord* record, NetConnectionConfig* config, int, int)
{
    if (record == nullptr || config == nullptr)
        return 0;
    RCommConfigDialog dialog(*record, *config, parent ? CWnd::FromHandle(parent) : nullptr);
    if (dialog.DoModal() != IDOK)
        return 0;
    *record = dialog.Record();
    *config = dialog.Config();
    return 1;
}
