/*
 * Shows a font setting taken from the view's selection and applies what the user picks or types.
 * UpdateFromSelection carries the view's merged settings to ShowSetting, while a pick from the
 * list or Enter goes to ApplySetting. While m_nEditLock is above zero, updates are skipped, so
 * they cannot overwrite an entry in progress. Focus begins an edit, and Enter, Escape, a pick or
 * loss of focus ends it.
 */
#include "controls/fonts/RCorvaneComboBox.h"

#include "app/RCorvaneView.h"
#include "app/frame/RDialogBar.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/KeyState.h"
#include "platform/window/Window.h"

#include <cstring>

BEGIN_MESSAGE_MAP(RCorvaneComboBox, COwnerDrawWnd)
ON_CONTROL_REFLECT(CBN_SETFOCUS, &RCorvaneComboBox::OnSetFocusNotify)
ON_CONTROL_REFLECT(CBN_KILLFOCUS, &RCorvaneComboBox::OnKillFocusNotify)
ON_CONTROL_REFLECT(CBN_SELENDOK, &RCorvaneComboBox::OnSelEndOkNotify)
END_MESSAGE_MAP()

BOOL RCorvaneComboBox::Initialize()
{
    SendMessage(WM_SETFONT, static_cast<WPARAM>(HFONT(GetStockObject(DEFAULT_GUI_FONT)).id), FALSE);
    return TRUE;
}

void RCorvaneComboBox::EndEdit()
{
    // One edit can be ended twice, by Enter and then by the loss of focus, so the count stops at
    // zero.
    if (m_nEditLock > 0)
        --m_nEditLock;
}

void RCorvaneComboBox::OnSelectionDone()
{
    // The lock goes down first, so that an update set off by ApplySetting is not skipped because
    // of this edit.
    EndEdit();
    ApplySetting(false);
}

RCorvaneView* RCorvaneComboBox::GetView() const
{
    return m_pTargetView ? m_pTargetView : GetActiveCorvaneView();
}

void RCorvaneComboBox::UpdateFromSelection()
{
    if (m_nEditLock > 0)
        return;
    RCorvaneView* view = GetView();
    if (!view)
    {
        ShowNothing();
        return;
    }
    // A view without an active panel leaves the box as it was, while no view at all blanks and
    // disables it.
    if (!view->GetActivePanelView())
        return;
    const std::optional<RFontSettings> merged = view->GetMergedFontSettings();
    ShowSetting(merged ? &*merged : nullptr);
}

void RCorvaneComboBox::ShowNothing()
{
    SendMessage(CB_SETCURSEL, WPARAM(-1));
    EnableWindow(FALSE);
}

void RCorvaneComboBox::ShowText(const std::string& text)
{
    const LRESULT found = SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (found != CB_ERR)
    {
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(found));
        return;
    }
    // The order matters: clearing the selection also empties the edit field, so the text has to be
    // set afterwards.
    SendMessage(CB_SETCURSEL, WPARAM(-1));
    SetWindowText(text.c_str());
}

std::string RCorvaneComboBox::GetSettingText(bool useTypedText) const
{
    if (useTypedText)
    {
        // One character more for the closing null; the reported length may exceed the text, so the
        // string is cut at the null below.
        std::string typed(static_cast<std::size_t>(GetWindowTextLength(m_hWnd)) + 1, '\0');
        ::GetWindowText(m_hWnd, typed.data(), static_cast<int>(typed.size()));
        typed.resize(std::strlen(typed.c_str()));
        if (!typed.empty())
            return typed;
    }
    const LRESULT current = SendMessage(CB_GETCURSEL);
    if (current == CB_ERR)
        return {};
    const LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(current));
    if (length == CB_ERR)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

BOOL RCorvaneComboBox::PreTranslateMessage(MSG* message)
{
    if (message->message != WM_KEYDOWN)
        return COwnerDrawWnd::PreTranslateMessage(message);
    switch (message->wParam)
    {
    case VK_RETURN:
        EndEdit();
        ApplySetting(true);
        break;
    case VK_ESCAPE:
        EndEdit();
        if (RCorvaneView* view = GetActiveCorvaneView())
            view->SetFocus();
        break;
    case VK_UP:
    case VK_DOWN:
        if (GetAsyncKeyState(VK_CONTROL) != 0)
        {
            const LRESULT current = SendMessage(CB_GETCURSEL);
            if (current == CB_ERR)
                break;
            const LRESULT next = message->wParam == VK_UP ? current - 1 : current + 1;
            // CB_SETCURSEL sends no notice, so stepping with Ctrl applies nothing by itself. At
            // entry 0 of 5, Down moves to 1 and the key is used up, while Up would give -1 and
            // goes on to the base class.
            if (next >= 0 && next < SendMessage(CB_GETCOUNT))
            {
                SendMessage(CB_SETCURSEL, static_cast<WPARAM>(next));
                return TRUE;
            }
        }
        else
            SendMessage(CB_SHOWDROPDOWN, TRUE);
        break;
    default:
        break;
    }
    return COwnerDrawWnd::PreTranslateMessage(message);
}

LRESULT RCorvaneComboBox::OnSetFocusNotify(const MSG&)
{
    BeginEdit();
    return 0;
}

LRESULT RCorvaneComboBox::OnKillFocusNotify(const MSG&)
{
    EndEdit();
    return 0;
}

LRESULT RCorvaneComboBox::OnSelEndOkNotify(const MSG&)
{
    OnSelectionDone();
    return 0;
}
