/*
 * Runs a dialog whose three pages share one placeholder and are switched by a tab control. The
 * pages are created and registered first, then the base class initialises the box, and after that
 * the tabs are filled and the first page is shown. Clicking a tab and pressing Ctrl+Tab both end
 * in ShowTab, which turns a tab index into a page template id.
 */
#include "app/frame/RAboutBoxDialog.h"

#include "framework/core/ErrorCodes.h"
#include "framework/core/ReportException.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/window/KeyState.h"

#include <string>

namespace
{
// The tab texts, the templates and the page pointers in OnInitDialog are matched by position, so a
// new page needs an entry at the same index in all three.
constexpr UINT kTabTexts[] = {7922, 7923, 7924};
constexpr UINT kPageTemplates[] = {RApplicationChildDialog::kTemplateId, RSystemChildDialog::kTemplateId,
                                   RCreditsChildDialog::kTemplateId};
} // namespace

BEGIN_MESSAGE_MAP(RAboutBoxDialog, RHostDialog)
ON_WM_CLOSE()
ON_MESSAGE(WM_PALETTECHANGED, &RAboutBoxDialog::OnPaletteChanged)
END_MESSAGE_MAP()

RAboutBoxDialog::RAboutBoxDialog(CWnd*) : RHostDialog(kTemplateId) {}

int RAboutBoxDialog::PageIdFromTab(int index)
{
    // TCM_GETCURSEL gives -1 when no tab is selected, and ShowTab then leaves the page as it is.
    if (index < 0 || index >= int(std::size(kPageTemplates)))
        return -1;
    return int(kPageTemplates[index]);
}

void RAboutBoxDialog::InsertTab(int index, UINT stringId)
{
    try
    {
        // The local string owns the buffer that pszText points to, so it must live until the
        // message has been handled.
        std::string text = RResourceManager::GetResourceManager().GetResourceString(stringId).c_str();
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendDlgItemMessage(kTabControl, TCM_INSERTITEM, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    }
    catch (...)
    {
        ReportException(kMemory);
    }
}

void RAboutBoxDialog::ShowTab(int index)
{
    const int page = PageIdFromTab(index);
    if (page >= 0)
        ShowControl(UINT(page), TRUE);
}

BOOL RAboutBoxDialog::OnInitDialog()
{
    CreateDialogFont(m_Font);
    CDialog* pages[] = {&m_ApplicationPage, &m_SystemPage, &m_CreditsPage};
    for (int i = 0; i < 3; ++i)
    {
        // A page made here is already a child of the box when the host places it.
        if (!pages[i]->Create(kPageTemplates[i], this))
        {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        AddControl(pages[i], kPageTemplates[i], kPlaceholder);
    }
    RHostDialog::OnInitDialog();
    if (IsModalEnded())
        return TRUE;
    for (int i = 0; i < 3; ++i)
        InsertTab(i, kTabTexts[i]);
    if (CWnd* target = m_CreditsPage.GetDlgItem(RCreditsChildDialog::kFontTarget))
        target->SendMessage(WM_SETFONT, WPARAM(HFONT(m_Font).id), TRUE);
    ShowControl(RApplicationChildDialog::kTemplateId, TRUE);
    return TRUE;
}

BOOL RAboutBoxDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == UINT_PTR(kTabControl) && header->code == TCN_SELCHANGE)
        ShowTab(int(SendDlgItemMessage(kTabControl, TCM_GETCURSEL)));
    return RHostDialog::OnNotify(wParam, lParam, result);
}

BOOL RAboutBoxDialog::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB && GetAsyncKeyState(VK_CONTROL) != 0)
    {
        const int count = int(SendDlgItemMessage(kTabControl, TCM_GETITEMCOUNT));
        int next = int(SendDlgItemMessage(kTabControl, TCM_GETCURSEL)) + 1;
        // With three tabs, index 2 goes to 3 and wraps to 0.
        if (next >= count)
            next = 0;
        SendDlgItemMessage(kTabControl, TCM_SETCURSEL, WPARAM(next));
        // Setting the selection by message sends no TCN_SELCHANGE, so OnNotify will not switch the
        // page.
        ShowTab(next);
        return TRUE;
    }
    return RHostDialog::PreTranslateMessage(message);
}

LRESULT RAboutBoxDialog::OnClose(const MSG&)
{
    EndDialog(IDOK);
    return 0;
}

LRESULT RAboutBoxDialog::OnPaletteChanged(const MSG&)
{
    return 0;
}
