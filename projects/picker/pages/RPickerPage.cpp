/*
 * Gives the picker's pages their shared keyboard, focus and button behaviour, while each page
 * supplies its own OK and Back actions and, if it wants one, a ring of control ids. A key press is
 * offered first to the page's OnArrowKey, then to the ring, and last to the base class. With an
 * empty ring the first two steps are skipped. Navigation leaves as a message to the parent window,
 * so these shared methods need no knowledge of other pages.
 */
#include "projects/picker/pages/RPickerPage.h"

#include "framework/resources/RResourceManager.h"
#include "projects/picker/pages/PickerPixels.h"
#include "platform/window/KeyState.h"

#include <algorithm>

namespace
{
constexpr int kOkX = 554;
constexpr int kBackX = 393;
constexpr int kButtonY = 456;
} // namespace

void RPickerPage::SendPageCode(std::uint32_t code, LPARAM lParam) const
{
    // SendMessage is synchronous, so the parent has handled the code by the time this returns.
    // Without a parent the code is dropped.
    if (CWnd* picker = GetParent())
        picker->SendMessage(UM_PICKER_PAGE, code, lParam);
}

BOOL RPickerPage::OnInitDialog()
{
    const BOOL result = RBitmapPPage::OnInitDialog();
    PlaceControlsAtTemplatePixels(*this, GetTemplateId());
    return result;
}

void RPickerPage::AttachOkAndBack()
{
    // The handle tests let this run twice without subclassing a button that is already attached.
    if (!m_OkButton.GetSafeHwnd())
        m_OkButton.SubclassDlgItem(IDOK, this);
    if (!m_BackButton.GetSafeHwnd())
        m_BackButton.SubclassDlgItem(IDCANCEL, this);
}

void RPickerPage::SetOkLook(ELook look, bool withText)
{
    if (look == ELook::kNext)
        m_OkButton.LoadBitmaps(25730, 25728, 25729, kOkX, kButtonY);
    else
        m_OkButton.LoadBitmaps(25725, 25731, 25732, kOkX, kButtonY);
    if (!withText)
        return;
    const RResourceManager& resources = RResourceManager::GetResourceManager();
    // The ampersand marks the mnemonic, so a resource string "Next" would give "&Next >".
    const RMBCString text = look == ELook::kNext
                                ? RMBCString("&") + resources.GetResourceString(27839) + RMBCString(" >")
                                : resources.GetResourceString(27838);
    char current[128] = {};
    ::GetWindowText(m_OkButton.GetSafeHwnd(), current, sizeof current);
    // The text is set only when it differs, which spares the button a needless redraw.
    if (text != RMBCString(current))
        m_OkButton.SetWindowText(text.c_str());
}

void RPickerPage::CheckOneOfPair(RBitmapButton& target, RBitmapButton& other, bool changed)
{
    // When target is already checked, other is left exactly as it is.
    if (target.GetCheck() == 0)
    {
        other.SetCheck(0);
        if (changed)
            other.Invalidate();
    }
    target.SetCheck(1);
    target.Invalidate();
    target.SetFocus();
}

void RPickerPage::SetBackLook()
{
    m_BackButton.LoadBitmaps(25727, 25733, 25726, kBackX, kButtonY);
}

int RPickerPage::FocusedId() const
{
    const CWnd* focus = CWnd::GetFocus();
    // Only direct children of the page count. Focus elsewhere, even in a window nested inside a
    // child, gives 0.
    return focus && ::GetParent(focus->GetSafeHwnd()) == GetSafeHwnd() ? focus->GetDlgCtrlID() : 0;
}

void RPickerPage::MoveFocus(bool forward)
{
    const std::vector<int> ring = FocusRing();
    if (ring.empty())
        return;
    const int entry = RingEntryOf(FocusedId());
    auto found = std::find(ring.begin(), ring.end(), entry);
    std::size_t index = found == ring.end() ? 0 : static_cast<std::size_t>(found - ring.begin());
    // Adding the size before subtracting keeps the unsigned index from wrapping: in a ring of 3,
    // going back from 0 gives (0 + 3 - 1) % 3 = 2.
    index = forward ? (index + 1) % ring.size() : (index + ring.size() - 1) % ring.size();
    if (CWnd* control = GetDlgItem(ControlForRingEntry(ring[index])))
        control->SetFocus();
}

bool RPickerPage::PassArrowKey(int controlId, UINT key)
{
    CWnd* control = GetDlgItem(controlId);
    if (control == nullptr)
        return false;
    // Sent straight to the control's window procedure, so the key does not pass through
    // PreTranslateMessage again.
    control->SendMessage(WM_KEYDOWN, key, 0);
    return true;
}

BOOL RPickerPage::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN && !FocusRing().empty())
    {
        const UINT key = static_cast<UINT>(message->wParam);
        const int focused = FocusedId();
        // The page is asked before the ring, or a list could never use its arrow keys: each one
        // would move the focus away.
        if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && OnArrowKey(focused, key))
            return TRUE;
        const std::vector<int> ring = FocusRing();
        if (std::find(ring.begin(), ring.end(), RingEntryOf(focused)) != ring.end())
        {
            if (key == VK_TAB)
            {
                MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0);
                return TRUE;
            }
            if (key == VK_RIGHT || key == VK_DOWN || key == VK_LEFT || key == VK_UP)
            {
                MoveFocus(key == VK_RIGHT || key == VK_DOWN);
                return TRUE;
            }
        }
    }
    return RBitmapPPage::PreTranslateMessage(message);
}

LRESULT RPickerPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case UM_PAGE_BUTTON_FOCUS:
        OnButtonFocus(static_cast<int>(wParam));
        return 0;
    case WM_SHOWWINDOW:
    {
        const LRESULT result = RBitmapPPage::WindowProc(message, wParam, lParam);
        // A zero lParam means the page was shown by a direct call, not through a change in its
        // parent's state.
        if (wParam && lParam == 0 && m_OkButton.GetSafeHwnd())
            m_OkButton.SetFocus();
        return result;
    }
    case WM_DESTROY:
        EndDialog(IDOK);
        return RBitmapPPage::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        if (m_fDoubleClickIsOK && (wParam & 0x1000))
        {
            OnPageOK();
            return 0;
        }
        break;
    default:
        break;
    }
    return RBitmapPPage::WindowProc(message, wParam, lParam);
}
