/*
 * Builds dialog windows from templates and runs them modally or modeless. Every way of opening one
 * ends in CreateFromTemplate, which makes the window and its controls and then sends
 * WM_INITDIALOG, so that OnInitDialog can load values through UpdateData. DoModal adds the
 * disabled owner and the nested loop around this. EndDialog, DoModal and WindowProc cooperate
 * through m_ended, m_result and m_runner: the first two members record the outcome, and the last
 * is set only while a loop is there to be stopped.
 */
#include "platform/dialogs/CDialog.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogItems.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/ModalRunner.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/resources/Resources.h"

#include <strings.h>
#include <utility>

namespace
{
std::optional<DialogTemplate> FindTemplate(const ResourceName& name)
{
    if (!name.IsValid())
        return std::nullopt;
    return LoadDialogTemplate(AfxFindResourceHandle(name.AsWin(), RT_DIALOG), name.AsWin());
}

// A name that FromWin does not accept becomes a default ResourceName, so constructors need not
// fail; FindTemplate checks validity when the dialog is opened.
ResourceName NameOf(const char* templateName)
{
    return ResourceName::FromWin(templateName).value_or(ResourceName());
}

// Dialog units to pixels by packed base units (GetFontBaseUnits).
RECT PixelsOf(SHORT x, SHORT y, SHORT cx, SHORT cy, LONG baseUnits)
{
    // The low word is the base width, for 4 horizontal units, and the high word the base height,
    // for 8 vertical ones. Right and bottom are converted as edges, not as sizes, so neighbours
    // still meet after rounding: at width 7, an item with x 1 and cx 1 spans 1 to 3, and one
    // starting at x 2 also begins at 3.
    const auto base = static_cast<std::uintptr_t>(baseUnits);
    const LONG width = LOWORD(base);
    const LONG height = HIWORD(base);
    return RECT{x * width / 4, y * height / 8, (x + cx) * width / 4, (y + cy) * height / 8};
}

// The template's font, in tenths of a point at the screen's resolution;
// none when the template names no face or size.
HFONT TemplateFont(const DialogTemplate& dialogTemplate)
{
    if (dialogTemplate.pointSize == 0 || dialogTemplate.faceName.empty())
        return HFONT();
    return CreatePointFont(dialogTemplate.pointSize * 10, dialogTemplate.faceName.c_str(), HDC());
}

bool IsDefaultButton(const DialogItemTemplate& item)
{
    // Class names compare without regard to case, and the mask is needed because the style also
    // carries window style bits.
    return strcasecmp(item.className.c_str(), "Button") == 0 &&
           (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// The window a modal dialog disables while it runs: the top-level window
// of the parent, else the active window.
HWND ModalOwner(const CWnd* parent)
{
    // Going up to the root matters when parent is a child window: disabling only that child would
    // leave the rest of its top-level window open to input.
    const HWND start = parent && parent->GetSafeHwnd() ? parent->GetSafeHwnd() : GetActiveWindow();
    return start ? GetAncestor(start, GA_ROOT) : HWND();
}
} // namespace

// The mapped handlers are plain adapters to the virtual OnInitDialog, OnOK and OnCancel, so a
// derived class overrides those without map entries of its own.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::HandleOK)
ON_COMMAND(IDCANCEL, &CDialog::HandleCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_pParentWnd(parent), m_nIDHelp(templateId),
      m_templateName(templateId <= 0xFFFF ? ResourceName::FromId(static_cast<WORD>(templateId))
                                          : ResourceName())
{
}

CDialog::CDialog(const char* templateName, CWnd* parent)
    : m_pParentWnd(parent), m_templateName(NameOf(templateName))
{
}

CDialog::~CDialog()
{
    // Destroyed here, the window still reaches this class, which frees the font.
    if (m_hWnd)
        DestroyWindow();
    // When a window existed, WM_NCDESTROY has normally freed the font and cleared this member, so
    // it is not deleted twice.
    if (m_templateFont)
        DeleteObject(m_templateFont);
}

// Blocks in a nested loop until the dialog ends, then restores the owner. A template set by
// InitModalIndirect wins over the resource name, and an object whose window already exists is
// refused with -1.
int CDialog::DoModal()
{
    const std::optional<DialogTemplate> dialogTemplate = m_indirect ? m_indirect : FindTemplate(m_templateName);
    if (!dialogTemplate || m_hWnd)
        return -1;
    const HWND owner = ModalOwner(m_pParentWnd);
    // Remembered so that an owner somebody else had already disabled is not enabled on return.
    const bool enableOwner = owner && ::IsWindowEnabled(owner);
    if (enableOwner)
        ::EnableWindow(owner, FALSE);
    // Reset before creation, because OnInitDialog runs inside CreateFromTemplate and may already
    // call EndDialog. For that reason m_ended is tested again before the dialog is shown.
    m_modal = true;
    m_ended = false;
    m_result = -1;
    if (CreateFromTemplate(*dialogTemplate, owner, true) && !m_ended)
    {
        ShowWindow(SW_SHOWNORMAL);
        m_runner = &CurrentModalRunner();
        m_runner->Run(*this);
        m_runner = nullptr;
    }
    // Taken before DestroyWindow, whose messages can still run handlers of a derived class.
    const int result = m_ended ? m_result : -1;
    // The owner is enabled before the dialog goes away. While it is disabled it cannot be
    // activated, and the system could bring another application's window to the front.
    if (enableOwner)
        ::EnableWindow(owner, TRUE);
    if (m_hWnd)
        DestroyWindow();
    m_modal = false;
    // The owner may itself have been destroyed while the loop ran.
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (templateId > 0xFFFF)
        return FALSE;
    m_templateName = ResourceName::FromId(static_cast<WORD>(templateId));
    // A help id given to the constructor is kept; the template id only fills a gap.
    if (!m_nIDHelp)
        m_nIDHelp = templateId;
    m_pParentWnd = parent;
    const std::optional<DialogTemplate> dialogTemplate = FindTemplate(m_templateName);
    return dialogTemplate && !m_hWnd &&
           CreateFromTemplate(*dialogTemplate, parent ? parent->GetSafeHwnd() : HWND(), false);
}

BOOL CDialog::Create(const char* templateName, CWnd* parent)
{
    m_templateName = NameOf(templateName);
    m_pParentWnd = parent;
    const std::optional<DialogTemplate> dialogTemplate = FindTemplate(m_templateName);
    return dialogTemplate && !m_hWnd &&
           CreateFromTemplate(*dialogTemplate, parent ? parent->GetSafeHwnd() : HWND(), false);
}

// Only stores the template; the window is made by DoModal. The template stays in the object, so
// later DoModal calls use it again.
void CDialog::InitModalIndirect(DialogTemplate dialogTemplate, const ResourceName& name)
{
    m_indirect = std::move(dialogTemplate);
    m_templateName = name;
}

// Uses the template for this call only and leaves m_templateName as it was.
BOOL CDialog::CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* parent)
{
    m_pParentWnd = parent;
    return !m_hWnd && CreateFromTemplate(dialogTemplate, parent ? parent->GetSafeHwnd() : HWND(), false);
}

// Creates the window hidden, then the controls, then runs the set-up, and only then centres, shows
// and focuses. FALSE means that no window is left. TRUE can also mean that a modal dialog ended
// during set-up, which DoModal detects by m_ended.
BOOL CDialog::CreateFromTemplate(const DialogTemplate& dialogTemplate, HWND parent, bool modal)
{
    RegisterDialogClass();
    // Without WS_VISIBLE the user does not see the dialog fill up. A modal dialog also loses
    // WS_CHILD, since a child of the disabled owner would get no input.
    DWORD style = dialogTemplate.style & ~WS_VISIBLE;
    if (modal)
        style &= ~WS_CHILD;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parent)
        return FALSE;
    const HFONT font = TemplateFont(dialogTemplate);
    const LONG baseUnits = GetFontBaseUnits(font);
    RECT rect = PixelsOf(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy, baseUnits);
    if (!child && parent)
    {
        // A popup dialog's position counts from its owner's corner.
        RECT ownerRect;
        ::GetWindowRect(parent, &ownerRect);
        rect.left += ownerRect.left;
        rect.right += ownerRect.left;
        rect.top += ownerRect.top;
        rect.bottom += ownerRect.top;
    }
    DWORD exStyle = dialogTemplate.dwExtendedStyle;
    // Lets Tab navigation of a surrounding dialog enter the controls of this one.
    if (style & DS_CONTROL)
        exStyle |= WS_EX_CONTROLPARENT;
    if (!CreateEx(exStyle, kDialogClassName, dialogTemplate.caption.c_str(), style, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent, HMENU()))
    {
        // The font is not yet in m_templateFont, so it has to be freed here.
        if (font)
            DeleteObject(font);
        return FALSE;
    }
    // From here on the font belongs to the object and WM_NCDESTROY frees it. That is why the
    // failure path in the loop below only destroys the window.
    m_templateFont = font;
    if (font)
        SendMessage(WM_SETFONT, static_cast<WPARAM>(font.id), FALSE);
    int defaultId = 0;
    // Template order becomes sibling order, on which Tab order and radio groups depend.
    for (const DialogItemTemplate& item : dialogTemplate.items)
    {
        const RECT itemRect = PixelsOf(item.x, item.y, item.cx, item.cy, baseUnits);
        const HWND control =
            CreateWindowEx(item.dwExtendedStyle, item.className.c_str(), item.text.c_str(),
                           item.style | WS_CHILD, itemRect.left, itemRect.top, itemRect.right - itemRect.left,
                           itemRect.bottom - itemRect.top, m_hWnd, HMENU(item.id), HINSTANCE(), nullptr);
        if (!control)
        {
            DestroyWindow();
            return FALSE;
        }
        if (font)
            ::SendMessage(control, WM_SETFONT, static_cast<WPARAM>(font.id), FALSE);
        // The first default push button with a non-zero id wins; later ones are ignored.
        if (!defaultId && IsDefaultButton(item))
            defaultId = item.id;
    }
    if (defaultId)
        SendMessage(DM_SETDEFID, static_cast<WPARAM>(defaultId));
    const HWND firstTab = GetNextDlgTabItem(m_hWnd, HWND(), FALSE);
    // Measured before WM_INITDIALOG to detect whether the set-up moved the window. Only the corner
    // is compared, so a dialog that was merely resized is still centred.
    RECT created{};
    GetWindowRect(&created);
    const LRESULT focusFirst = SendMessage(WM_INITDIALOG, static_cast<WPARAM>(firstTab.id), 0);
    // The set-up may have destroyed the window or ended the dialog; neither may be centred, shown
    // or given the focus.
    if (!m_hWnd || (modal && m_ended))
        return m_hWnd ? TRUE : FALSE;
    // A dialog window that its set-up left where the template put it opens
    // centred over its owner, as the class library's dialogs do.
    RECT initialised{};
    GetWindowRect(&initialised);
    const bool unmoved = created.left == initialised.left && created.top == initialised.top;
    if (!child && unmoved)
    {
        const CWnd* owner = parent && ::IsWindowVisible(parent) ? CWnd::FromHandle(parent) : nullptr;
        CenterWindow(owner);
    }
    // Asks the template, as WS_VISIBLE was removed from the local style. Modal dialogs are shown
    // by DoModal.
    if (!modal && (dialogTemplate.style & WS_VISIBLE))
        ShowWindow(SW_SHOWNORMAL);
    // A zero answer from OnInitDialog leaves the focus alone. The control is checked again because
    // the set-up may have destroyed it.
    if (focusFirst && firstTab && IsWindow(firstTab))
        ::SetFocus(firstTab);
    return TRUE;
}

// Does not destroy the window; DoModal does that once its loop has returned. Without a runner, as
// in a modeless dialog or during OnInitDialog, it only records the result and hides the window.
void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (m_hWnd)
        ShowWindow(SW_HIDE);
    if (m_runner)
        m_runner->Ended(*this);
}

BOOL CDialog::OnInitDialog()
{
    return UpdateData(FALSE) ? TRUE : FALSE;
}

// FALSE loads the controls from the members, TRUE reads them back. A CUserException from
// DoDataExchange means a refused value and becomes FALSE; other exceptions pass through.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try
    {
        DoDataExchange(&exchange);
    }
    catch (const CUserException&)
    {
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

// Unlike OnOK it reads nothing back, so the members keep their values.
void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleInitDialog(const MSG&)
{
    return OnInitDialog();
}

LRESULT CDialog::HandleOK(const MSG&)
{
    OnOK();
    return 0;
}

LRESULT CDialog::HandleCancel(const MSG&)
{
    OnCancel();
    return 0;
}

BOOL CDialog::PreTranslateMessage(MSG* message)
{
    // Only keyboard messages are offered to dialog navigation; mouse and other messages go on to
    // normal dispatch.
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessage(m_hWnd, message);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An m_ended already set marks a regular end, whose result must not be overwritten with -1.
    if (message == WM_NCDESTROY && m_runner && !m_ended)
    {
        // The window died under its loop: the loop ends with -1.
        m_ended = true;
        m_result = -1;
        m_runner->Ended(*this);
    }
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY && m_templateFont)
    {
        // The controls went before the dialog: nothing draws with it now.
        DeleteObject(std::exchange(m_templateFont, HFONT()));
    }
    return result;
}

void CDialog::NextDlgCtrl() const
{
    // With lParam 0, wParam gives the direction: 0 for the next control, 1 for the previous.
    // GotoDlgCtrl passes lParam 1, which makes wParam a window handle.
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* control) const
{
    if (control)
        SendMessage(WM_NEXTDLGCTL, static_cast<WPARAM>(control->GetSafeHwnd().id), 1);
}

void CDialog::SetDefID(UINT id) const
{
    SendMessage(DM_SETDEFID, id);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

BOOL CDialog::IsDialogMessage(MSG* message) const
{
    return ::IsDialogMessage(m_hWnd, message);
}

void CDialog::SetDlgItemText(int id, const char* text) const
{
    ::SetDlgItemText(m_hWnd, id, text);
}

int CDialog::GetDlgItemText(int id, char* buffer, int size) const
{
    return static_cast<int>(::GetDlgItemText(m_hWnd, id, buffer, size));
}

int CDialog::GetDlgItemText(int id, CString& text) const
{
    const HWND control = ::GetDlgItem(m_hWnd, id);
    // Sized from the control, so long text is not cut. A missing control leaves room for the
    // terminator only and yields an empty text.
    std::string buffer(control ? static_cast<std::size_t>(GetWindowTextLength(control)) + 1 : 1, '\0');
    buffer.resize(::GetDlgItemText(m_hWnd, id, buffer.data(), static_cast<int>(buffer.size())));
    text = CString(std::move(buffer));
    return text.GetLength();
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned) const
{
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CDialog::CheckDlgButton(int id, UINT check) const
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CDialog::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) const
{
    ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}

LRESULT CDialog::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}
