/*
 * Collects subject, text and recipients, renders the greeting to a temporary JPEG and mails it as
 * an attachment through ROnlineServices. The dialog registers itself as the services' status
 * listener, so while SendMail runs, OnSendStatus shows progress and gathers refused recipients.
 * Cancelling during that time only sets a flag, which Send acts on once SendMail has returned.
 * Send deletes the picture whatever the outcome; success or a cancel ends the dialog, and a
 * failure leaves it open for another try.
 */
#include "online/ROnlineGreetingsDialog.h"

#include "app/RCorvaneApplication.h"
#include "framework/application/RCursor.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "framework/graphics/RColor.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/storage/RTempFileBuffer.h"
#include "netlib/NetMailMessage.h"
#include "netlib/NetSmtpSession.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/Window.h"
#include "projects/RProject.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Matched by position with m_Labels in DoDataExchange, so both must change together.
constexpr std::array<int, 7> kLabelIds = {1012, 1200, 1015, 1011, 1013, 1201, 1016};
// Disabled for the length of a send. Cancel is left out on purpose: it must stay usable to stop
// the send.
constexpr std::array<int, 8> kInputIds = {
    ROnlineGreetingsDialog::kSubject,    ROnlineGreetingsDialog::kText,    ROnlineGreetingsDialog::kAddress,
    ROnlineGreetingsDialog::kRecipients, ROnlineGreetingsDialog::kSend,    ROnlineGreetingsDialog::kAdd,
    ROnlineGreetingsDialog::kRemove,     ROnlineGreetingsDialog::kSettings};

// Null when the running application is of another type; the dialog then opens but cannot send.
ROnlineServices* ApplicationServices()
{
    auto* application = dynamic_cast<RCorvaneApplication*>(AfxGetApp());
    return application != nullptr ? &application->GetOnlineServices() : nullptr;
}

// The main frame restores the user's colours on deactivation only while the
// flag is set; it is clear for the length of a send and set on every way out.
class RRestoreColorsPause
{
public:
    RRestoreColorsPause() : m_pApplication(dynamic_cast<RStandaloneApplication*>(AfxGetApp()))
    {
        if (m_pApplication)
            m_pApplication->SetRestoreColorsFlag(false);
    }
    ~RRestoreColorsPause()
    {
        if (m_pApplication)
            m_pApplication->SetRestoreColorsFlag(true);
    }
    // A copy's destructor would set the flag again while the send is still running.
    RRestoreColorsPause(const RRestoreColorsPause&) = delete;
    RRestoreColorsPause& operator=(const RRestoreColorsPause&) = delete;

private:
    RStandaloneApplication* m_pApplication;
};

std::string ItemText(HWND control)
{
    const int length = GetWindowTextLength(control);
    // One byte more than the text for the terminator GetWindowText writes, cut off again below: a
    // text of 5 characters uses a buffer of 6.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, length)));
    return text;
}

// Renders the greeting into a temporary JPEG file and answers its path. The
// file is the caller's to delete.
std::string RenderPicture(RProject& project)
{
    const RColor white{RSolidColor(kColorWhite)};
    std::unique_ptr<RBitmapImage> image(project.GetPreviewBitmap(
        RIntSize(ROnlineGreetingsDialog::kPictureWidth, ROnlineGreetingsDialog::kPictureHeight), white, 24));
    // The project answers null when it has no panel to draw.
    if (!image)
        ThrowException(kUnknownError);
    // Declared outside the try so that the handler can delete the file. The buffer object is a
    // temporary that is gone at the end of its statement, so the file is closed before the export
    // writes to it by name.
    std::string path;
    try
    {
        // A new private file, left on disk when the buffer closes.
        path = RTempFileBuffer(false).GetPath().ToStdString();
        if (!RImageLibrary().ExportImage(*image, RMBCString(path), RImageLibrary::kImageFormatJpeg))
            ThrowException(kCannotOpenOrWrite);
    }
    catch (...)
    {
        // Still empty if creating the file itself failed; then there is nothing to delete.
        if (!path.empty())
            ::unlink(path.c_str());
        throw;
    }
    return path;
}
} // namespace

BEGIN_MESSAGE_MAP(ROnlineGreetingsDialog, RBitmapBackDlg)
ON_COMMAND(ROnlineGreetingsDialog::kAdd, &ROnlineGreetingsDialog::OnAddRecipient)
ON_COMMAND(ROnlineGreetingsDialog::kSettings, &ROnlineGreetingsDialog::OnSettings)
ON_COMMAND(ROnlineGreetingsDialog::kRemove, &ROnlineGreetingsDialog::OnRemoveRecipient)
ON_COMMAND(ROnlineGreetingsDialog::kSend, &ROnlineGreetingsDialog::OnSend)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

ROnlineGreetingsDialog::ROnlineGreetingsDialog(RProject* project, CWnd* parent, ROnlineServices* services)
    : RBitmapBackDlg(kTemplate, kDefaultDialogBackground, parent), m_pProject(project),
      m_pServices(services != nullptr ? services : ApplicationServices())
{
    if (m_pServices)
        m_pServices->SetStatusListener(this);
}

ROnlineGreetingsDialog::~ROnlineGreetingsDialog()
{
    // Another listener may have registered since; only this dialog's own registration is
    // withdrawn.
    if (m_pServices && m_pServices->GetStatusListener() == this)
        m_pServices->SetStatusListener(nullptr);
}

void ROnlineGreetingsDialog::DoDataExchange(CDataExchange* exchange)
{
    RBitmapBackDlg::DoDataExchange(exchange);
    DDX_Control(exchange, kSend, m_Send);
    DDX_Control(exchange, kAdd, m_Add);
    DDX_Control(exchange, kRemove, m_Remove);
    DDX_Control(exchange, kSettings, m_Settings);
    DDX_Control(exchange, IDCANCEL, m_Cancel);
    for (std::size_t i = 0; i < kLabelIds.size(); ++i)
        DDX_Control(exchange, kLabelIds[i], m_Labels[i]);
}

BOOL ROnlineGreetingsDialog::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    const struct
    {
        RBitmapButton& button;
        UINT up, down, focus;
    } buttons[] = {{m_Send, 22284, 22282, 22283},
                   {m_Add, 22263, 22261, 22262},
                   {m_Remove, 22275, 22273, 22274},
                   {m_Settings, 22272, 22270, 22271},
                   {m_Cancel, 22209, 22207, 22208}};
    for (const auto& entry : buttons)
    {
        entry.button.m_fTransparent = TRUE;
        entry.button.LoadBitmaps(entry.up, entry.down, entry.focus, -1, -1);
    }
    if (CreateDialogFont(m_Font))
        for (RBitmapStatic& label : m_Labels)
            label.SetFont(&m_Font);
    // Hands each label the text its window already has, so that the bitmap control draws it
    // itself.
    for (RBitmapStatic& label : m_Labels)
        label.SetText(ItemText(label.GetSafeHwnd()).c_str());
    // These limits hold for what the user types; text set by the program is not cut by them.
    SendDlgItemMessage(kAddress, EM_LIMITTEXT, kAddressLimit);
    SendDlgItemMessage(kSubject, EM_LIMITTEXT, kSubjectLimit);
    SendDlgItemMessage(kText, EM_LIMITTEXT, kTextLimit);
    SetStatus("");
    return TRUE;
}

// Gives keys a meaning per field before the dialog's own handling sees them. Return in the address
// field adds the recipient, in the subject field it does nothing, and Delete in the list removes
// the selected row. TRUE marks the key as used up.
BOOL ROnlineGreetingsDialog::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN)
    {
        const HWND target = message->hwnd;
        if (message->wParam == VK_RETURN && target == ::GetDlgItem(m_hWnd, kAddress))
        {
            AddRecipient();
            return TRUE;
        }
        if (message->wParam == VK_RETURN && target == ::GetDlgItem(m_hWnd, kSubject))
            return TRUE;
        if (message->wParam == VK_DELETE && target == ::GetDlgItem(m_hWnd, kRecipients))
        {
            RemoveRecipient();
            return TRUE;
        }
    }
    return RBitmapBackDlg::PreTranslateMessage(message);
}

void ROnlineGreetingsDialog::SetStatus(const char* text) const
{
    if (::IsWindow(::GetDlgItem(m_hWnd, kStatus)))
        SetDlgItemText(kStatus, text);
}

void ROnlineGreetingsDialog::OnSendStatus(std::uint16_t event, std::uint32_t p1, std::uint32_t)
{
    // Recorded even without a window. The event number lies outside the range tested next, so it
    // never changes the status line.
    if (event == NETEVT_SMTP_REFUSED)
        m_Refused.push_back(p1);
    // The dialogue's end is no success yet: "sent" waits for the answer.
    if (event < NETEVT_SMTP_START || event > NETEVT_SMTP_ABORT || event == NETEVT_SMTP_END || !m_hWnd)
        return;
    // The strings are numbered in event order: event 1003 shows kFirstEventString + 3. An event
    // added to the range needs its string at the matching place.
    SetStatus(LoadFrameworkString(kFirstEventString + (event - NETEVT_SMTP_START)).c_str());
}

// The window is repainted at once, so the greyed controls show before the long work that follows.
void ROnlineGreetingsDialog::EnableInputs(bool enable)
{
    for (const int id : kInputIds)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable ? TRUE : FALSE);
    ::UpdateWindow(m_hWnd);
}

LRESULT ROnlineGreetingsDialog::OnAddRecipient(const MSG&)
{
    AddRecipient();
    return 0;
}

// An address moves to the list only if the services accept it. Otherwise it stays in the field,
// selected and with the focus, ready to be corrected; an empty field is passed over silently.
void ROnlineGreetingsDialog::AddRecipient()
{
    if (SendDlgItemMessage(kRecipients, LB_GETCOUNT) >= kMostRecipients)
    {
        RAlert::AlertUser(kListFullAlert);
        return;
    }
    const HWND entry = ::GetDlgItem(m_hWnd, kAddress);
    const std::string address = ItemText(entry);
    if (address.empty())
        return;
    if (m_pServices && m_pServices->IsValidAddress(address.c_str()))
    {
        SetDlgItemText(kAddress, "");
        SendDlgItemMessage(kRecipients, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(address.c_str()));
        return;
    }
    RAlert::AlertUser(kBadAddressAlert);
    ::SendMessage(entry, EM_SETSEL, 0, -1);
    ::SetFocus(entry);
}

LRESULT ROnlineGreetingsDialog::OnRemoveRecipient(const MSG&)
{
    RemoveRecipient();
    return 0;
}

void ROnlineGreetingsDialog::RemoveRecipient()
{
    const LRESULT selected = SendDlgItemMessage(kRecipients, LB_GETCURSEL);
    // With no row selected there is nothing to delete.
    if (selected != LB_ERR)
        SendDlgItemMessage(kRecipients, LB_DELETESTRING, static_cast<WPARAM>(selected));
}

LRESULT ROnlineGreetingsDialog::OnSettings(const MSG&)
{
    if (m_pServices)
        m_pServices->Configure(this);
    return 0;
}

// Ending the dialog in the middle of SendMail would take the window away from Send, which goes on
// using it afterwards.
void ROnlineGreetingsDialog::OnCancel()
{
    if (m_pServices)
        m_pServices->Cancel();
    // A send in progress returns first; the dialog ends after it.
    if (m_fSending)
        m_fCancelled = true;
    else
        EndDialog(IDCANCEL);
}

LRESULT ROnlineGreetingsDialog::OnSend(const MSG&)
{
    RRestoreColorsPause pause;
    Send();
    return 0;
}

// The order matters: everything that can be refused or asked is settled first, so no picture is
// rendered and no control disabled for a mail that will not go out.
void ROnlineGreetingsDialog::Send()
{
    if (!m_pServices || !m_pProject)
        return;
    // Settings are asked for only when missing; if they are still not there afterwards, the send
    // ends quietly.
    if (!m_pServices->IsEmailConfigured() && !m_pServices->ConfigureIfNeeded(this))
        return;
    const int count = static_cast<int>(SendDlgItemMessage(kRecipients, LB_GETCOUNT));
    if (count <= 0)
    {
        RAlert::AlertUser(kNoRecipientsAlert);
        ::SetActiveWindow(m_hWnd);
        return;
    }
    const std::string subject = ItemText(::GetDlgItem(m_hWnd, kSubject));
    const std::string text = ItemText(::GetDlgItem(m_hWnd, kText));
    // One question covers both gaps: an empty subject with the text "Hi" asks kNoSubjectQuestion,
    // both empty asks kNoSubjectNorTextQuestion, and 0 means nothing to ask.
    const std::uint32_t question = subject.empty() && text.empty() ? kNoSubjectNorTextQuestion
                                   : subject.empty()               ? kNoSubjectQuestion
                                   : text.empty()                  ? kNoTextQuestion
                                                                   : 0;
    if (question != 0 && RAlert::QueryUser(question) == kAlertNo)
    {
        ::SetActiveWindow(m_hWnd);
        return;
    }

    // The pointers in to lead into these strings, so recipients must stay unchanged until SendMail
    // has returned. Both keep the list's order, which lets a refused index be looked up here
    // later.
    std::vector<std::string> recipients = Recipients();
    std::vector<char*> to;
    for (std::string& address : recipients)
        to.push_back(address.data());
    // Refused before anything is rendered.
    if (!ROnlineServices::CheckMailInput(subject.c_str(), to.data(), static_cast<std::uint16_t>(to.size())))
    {
        ::SetActiveWindow(m_hWnd);
        return;
    }

    RWaitCursor waiting;
    EnableInputs(false);
    SetStatus(LoadFrameworkString(kPreparingString).c_str());
    std::string picture;
    try
    {
        RWaitCursor rendering;
        picture = RenderPicture(*m_pProject);
    }
    catch (YException code)
    {
        // Nothing was sent; what the user typed stays for another try.
        ReportException(code);
        EnableInputs(true);
        SetStatus("");
        return;
    }
    SetStatus(LoadFrameworkString(kSendingString).c_str());

    // Path and display name travel in one string, parted by the mark, so the mail can show a
    // readable name in place of the temporary file's.
    std::string attachment =
        picture + kNetAttachmentNameMark + LoadFrameworkString(kPictureNameString).ToStdString();
    char* attachments[] = {attachment.data()};

    // From here until SendMail returns, OnCancel leaves the closing of the dialog to this method.
    m_fSending = true;
    // The dialog stays open after a failed try, and indexes left from that try could point at
    // other addresses now.
    m_Refused.clear();
    const bool sent = m_pServices->SendMail(subject.c_str(), text.c_str(), attachments, 1, to.data(),
                                            static_cast<std::uint16_t>(to.size()));
    m_fSending = false;
    ::unlink(picture.c_str());

    // Tested before the result: once the user has cancelled, the dialog ends with IDCANCEL even if
    // the mail did go out.
    if (m_fCancelled)
    {
        EndDialog(IDCANCEL);
        return;
    }
    if (sent)
    {
        SetStatus(LoadFrameworkString(kSentString).c_str());
        // A mail counts as sent even when some recipients were refused, so they are named here,
        // one to a line: indexes 0 and 2 of a, b, c give a and c.
        std::string refused;
        for (const std::uint32_t index : m_Refused)
            if (index < recipients.size())
                refused += (refused.empty() ? "" : "\n") + recipients[index];
        if (!refused.empty())
            RAlert::AlertUser(RAlert::FormatAlertString(kRefusedRecipientsAlert, {refused}));
        ::SetActiveWindow(m_hWnd);
        EndDialog(IDOK);
        return;
    }
    EnableInputs(true);
    SetStatus("");
}

std::vector<std::string> ROnlineGreetingsDialog::Recipients() const
{
    std::vector<std::string> recipients;
    const int count = static_cast<int>(SendDlgItemMessage(kRecipients, LB_GETCOUNT));
    for (int row = 0; row < count; ++row)
    {
        std::string address(static_cast<std::size_t>(SendDlgItemMessage(kRecipients, LB_GETTEXTLEN, row)) + 1,
                            '\0');
        // LB_GETTEXT answers the length copied, or a negative value on failure. That becomes an
        // empty string rather than a skipped row, so positions still match the list.
        address.resize(static_cast<std::size_t>(std::max<LRESULT>(
            0, SendDlgItemMessage(kRecipients, LB_GETTEXT, row, reinterpret_cast<LPARAM>(address.data())))));
        recipients.push_back(std::move(address));
    }
    return recipients;
}

LRESULT ROnlineGreetingsDialog::OnCtlColor(const MSG& message)
{
    const HWND control = HWND(static_cast<std::uint32_t>(message.lParam));
    switch (message.message)
    {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        return Default();
    case WM_CTLCOLORSTATIC:
        // The status text changes during a send; drawn without a background, each new text would
        // land on top of the old one.
        if (control == ::GetDlgItem(m_hWnd, kStatus))
            return Default();
        break;
    default:
        break;
    }
    // Everything else shows the dialog's bitmap through.
    ::SetBkMode(HDC(static_cast<std::uint32_t>(message.wParam)), TRANSPARENT);
    // The control paints its background with the brush returned here, and the null brush paints
    // nothing.
    return static_cast<LRESULT>(GetStockObject(NULL_BRUSH).id);
}
