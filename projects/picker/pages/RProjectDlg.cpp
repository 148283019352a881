/*
 * Offers the project kinds as bitmap buttons driven by one shared list, and turns a click into a
 * page code for the parent or, for the file-open and exit kinds, into a cancel with an application
 * command where one is due. Button i stands for row i of the list and has the id kFirstButton + i,
 * so ids and rows convert by subtraction. Moving the focus changes the current kind and the
 * preview, while a click or OK fixes the chosen kind. Showing the page hides the buttons, and the
 * next paint brings them back.
 */
#include "projects/picker/pages/RProjectDlg.h"

#include "app/RCorvaneApplication.h"
#include "framework/application/RCursor.h"
#include "platform/controls/ControlDefs.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/KeyState.h"
#include "projects/picker/RPickerPageRules.h"
#include "projects/picker/RPickerRules.h"

#include <optional>

namespace
{
std::optional<RKindList>& KindListSlot()
{
    // An empty optional means the list has not been read yet, which is different from a list that
    // was read and has no rows.
    static std::optional<RKindList> list;
    return list;
}

RKindList ReadKindList()
{
    const HMODULE module = AfxGetResourceHandle();
    const HRSRC resource = FindResource(module, "PROJECT_CONFIG", "CONFIG_DATA");
    if (!resource)
        return DefaultKindList();
    const auto* bytes = static_cast<const std::byte*>(LockResource(LoadResource(module, resource)));
    if (!bytes)
        return DefaultKindList();
    // The text is read within the resource, whether or not it ends in a NUL.
    return ParseProjectConfig(std::span<const std::byte>(bytes, SizeofResource(module, resource)));
}

RCorvaneApplication* Application()
{
    // Null when the running application is of another type, so callers test the result.
    return dynamic_cast<RCorvaneApplication*>(AfxGetApp());
}
} // namespace

RProjectDlg::RProjectDlg() : RPickerPage(kTemplateId, 25001)
{
    // The result is not needed here; the call loads the shared list before the window exists.
    GetKindList();
}

const RKindList& RProjectDlg::GetKindList()
{
    std::optional<RKindList>& list = KindListSlot();
    if (!list)
        list = ReadKindList();
    // The reference stays good only until ForgetKindList empties the slot.
    return *list;
}

void RProjectDlg::ForgetKindList()
{
    KindListSlot().reset();
}

BOOL RProjectDlg::OnInitDialog()
{
    const RWaitCursor wait;
    RPickerPage::OnInitDialog();
    const RKindList& list = GetKindList();
    for (std::size_t i = 0; i < m_KindButtons.size(); ++i)
    {
        RBitmapButton& button = m_KindButtons[i];
        // Every button is subclassed, even beyond the end of the list, because the spare ones are
        // hidden through their objects. With 15 rows, ids 1025 and 1026 are hidden.
        button.SubclassDlgItem(kFirstButton + static_cast<UINT>(i), this);
        if (i >= list.size())
        {
            button.ShowWindow(SW_HIDE);
            continue;
        }
        const RProjectEntry& row = *list[i].entry;
        if (i == 16 && m_fNotFirstStart)
            button.LoadBitmaps(25088, 25086, 25087);
        else
            button.LoadBitmaps(row.bitmap1, row.bitmap2, row.bitmap3);
        if (list[i].enabled == 0)
            button.EnableWindow(FALSE);
    }
    // No kind is current until a button gets the focus, so until then OK acts only for ids 1025
    // and 1026.
    m_nCurrentKind = -1;
    m_Preview.SubclassDlgItem(kPreviewButton, this);
    m_Preview.LoadBitmaps(27015, 27015, 27015, 209, 370);
    m_nPreviewBitmap = 27015;
    return TRUE;
}

void RProjectDlg::ChooseKind(int kind)
{
    m_nChosenKind = kind;
    m_nCurrentKind = kind;
    const RProjectEntry* row = FindProjectEntryByKind(static_cast<std::uint32_t>(kind));
    m_nNextPageBitmap = row ? row->nextPageBitmap : 0;
    // Sent last because the parent handles it before SendPageCode returns, and may then read the
    // chosen kind and the next page's bitmap.
    SendPageCode(picker::ProjectKindNextPage(kind), 0);
}

void RProjectDlg::ClickButton(int id)
{
    const RKindList& list = GetKindList();
    // An id below kFirstButton wraps to a huge unsigned value and fails the same bounds test as
    // one that is too large. Id 1012 gives row 2.
    const std::size_t position = static_cast<std::size_t>(id - kFirstButton);
    if (position >= list.size())
        return;
    const int kind = static_cast<int>(list[position].entry->kind);
    RCorvaneApplication* application = Application();
    if (kind == picker::kFileOpen)
    {
        if (application)
            application->SetOpenFromStartupDialog(true);
        SendPageCode(picker::kCancel);
        if (m_fNotFirstStart)
        {
            // Posted rather than sent, so the command runs from the message loop after this click
            // has been handled. At first start the command is left with the application as pending
            // instead.
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_COMMAND, RCorvaneApplication::kOpenCommand, 0);
        }
        else if (application)
            application->SetPendingStartupCommand(RCorvaneApplication::kOpenCommand);
    }
    else if (kind == picker::kExitCancel)
    {
        // Only at first start does this button ask the application to exit; later it just cancels
        // the picker.
        if (!m_fNotFirstStart && application)
            application->SetPendingStartupCommand(RStandaloneApplication::kExitCommand);
        SendPageCode(picker::kCancel);
    }
    else
        ChooseKind(kind);
}

BOOL RProjectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Accepts ids 1010 to 1026; the preview button, 1027, falls outside.
    if (HIWORD(wParam) == BN_CLICKED && id >= kFirstButton && id < kFirstButton + 17)
    {
        ClickButton(id);
        return TRUE;
    }
    return RPickerPage::OnCommand(wParam, lParam);
}

void RProjectDlg::OnPageOK()
{
    // With the focus on either of the last two buttons, OK counts as a click on it. Otherwise OK
    // chooses the current kind, provided it is between 1 and 15.
    const int focused = FocusedId();
    if (focused == 1025 || focused == 1026)
        ClickButton(focused);
    else if (m_nCurrentKind >= 1 && m_nCurrentKind <= 15)
        ChooseKind(m_nCurrentKind);
}

// The picker's Back table ends the picker from this page.
void RProjectDlg::OnPageBack()
{
    SendPageCode(picker::kEnd);
}

void RProjectDlg::OnButtonFocus(int id)
{
    const RKindList& list = GetKindList();
    const int position = id - kFirstButton;
    if (position >= 0 && static_cast<std::size_t>(position) < list.size())
    {
        m_nCurrentKind = static_cast<int>(list[static_cast<std::size_t>(position)].entry->kind);
        // A zero bitmap leaves the previous preview in place, although the current kind has
        // already changed.
        if (const std::uint32_t preview = picker::KindPreviewBitmap(position))
        {
            m_nPreviewBitmap = preview;
            m_Preview.LoadBitmaps(preview, preview, preview);
            m_Preview.Invalidate();
        }
    }
    for (std::size_t i = 0; i < list.size() && i < m_KindButtons.size(); ++i)
        m_KindButtons[i].UpdateWindow();
}

BOOL RProjectDlg::PreTranslateMessage(MSG* message)
{
    const UINT key = static_cast<UINT>(message->wParam);
    if (message->message == WM_KEYDOWN &&
        (key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN))
    {
        const int focused = FocusedId();
        // This page walks its own table instead of overriding FocusRing, which stays empty here.
        // When the table gives back the same id, the key goes on to the base class.
        const int next = picker::NextInRing(picker::kProjectPageRing, focused,
                                            key == VK_RIGHT || key == VK_DOWN ||
                                                (key == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000) == 0));
        if (next != focused)
        {
            if (CWnd* control = GetDlgItem(next))
                control->SetFocus();
            return TRUE;
        }
    }
    if (message->message == WM_SYSKEYDOWN && key == VK_F4)
    {
        // Alt+F4 acts as the last button at application start.
        m_fNotFirstStart = false;
        // Arrives in OnCommand as an ordinary click, where 1026 - 1010 selects row 16. The flag is
        // cleared first so that ClickButton sees a first start.
        PostMessage(WM_COMMAND, MAKEWPARAM(1026, BN_CLICKED),
                    static_cast<LPARAM>(GetDlgItem(1026)->GetSafeHwnd().id));
        return TRUE;
    }
    return RBitmapPPage::PreTranslateMessage(message);
}

LRESULT RProjectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SHOWWINDOW && wParam)
    {
        // The buttons appear again over the freshly painted background.
        for (std::size_t i = 0; i < GetKindList().size() && i < m_KindButtons.size(); ++i)
            m_KindButtons[i].ShowWindow(SW_HIDE);
        m_fButtonsShown = false;
        // Goes past RPickerPage to its base, because RPickerPage would try to focus an OK button
        // that this page does not attach. The focus goes back to the current kind's button
        // instead.
        const LRESULT result = RBitmapPPage::WindowProc(message, wParam, lParam);
        if (lParam == 0)
        {
            const RKindList& list = GetKindList();
            for (std::size_t i = 0; i < list.size() && i < m_KindButtons.size(); ++i)
                if (static_cast<int>(list[i].entry->kind) == m_nCurrentKind)
                    m_KindButtons[i].SetFocus();
        }
        return result;
    }
    return RPickerPage::WindowProc(message, wParam, lParam);
}

void RProjectDlg::PaintPage(CDC&)
{
    // Only the first paint after the page is shown has work to do. Buttons beyond the list are not
    // touched and stay hidden.
    if (m_fButtonsShown)
        return;
    for (std::size_t i = 0; i < GetKindList().size() && i < m_KindButtons.size(); ++i)
        m_KindButtons[i].ShowWindow(SW_SHOW);
    m_fButtonsShown = true;
}
