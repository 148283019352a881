/*
 * Runs a dialog whose pages are child dialogs laid over placeholder controls. Pages have to be
 * registered before the dialog starts, because OnInitDialog goes through the list once, creating
 * all of them before it places any. ShowControl then switches between them by id, and OnDestroy
 * takes their windows down with the host.
 */
#include "controls/host/RHostDialog.h"

#include "platform/dialogs/DataExchange.h"

namespace
{
constexpr UINT kOkUp = 22197;
constexpr UINT kOkDown = 22195;
constexpr UINT kOkFocus = 22196;
} // namespace

BEGIN_MESSAGE_MAP(RHostDialog, RBitmapBackDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

RHostDialog::RHostDialog(UINT templateId) : RBitmapBackDlg(templateId, kDefaultDialogBackground, nullptr) {}

RHostDialog::~RHostDialog() = default;

int RHostDialog::AddControl(CDialog* window, UINT templateId, UINT placeholderId)
{
    m_Controls.push_back(std::make_unique<RControlInfo>(window, templateId, placeholderId));
    return static_cast<int>(m_Controls.size()) - 1;
}

void RHostDialog::ShowControl(UINT id, BOOL hideOthers)
{
    for (const auto& page : m_Controls)
    {
        // Pages that have no window yet are passed over, so a call before the dialog starts
        // changes nothing for them.
        if (page->m_pWindow == nullptr || page->m_pWindow->GetSafeHwnd() == nullptr)
            continue;
        if (page->m_uId == id)
            page->m_pWindow->ShowWindow(SW_SHOW);
        else if (hideOthers)
            page->m_pWindow->ShowWindow(SW_HIDE);
    }
}

void RHostDialog::DoDataExchange(CDataExchange* exchange)
{
    RBitmapBackDlg::DoDataExchange(exchange);
    DDX_Control(exchange, IDOK, m_OkButton);
}

bool RHostDialog::CreatePage(RControlInfo& page)
{
    if (page.m_pWindow == nullptr)
        return false;
    if (page.m_pWindow->GetSafeHwnd() != nullptr)
        return true;
    if (!page.m_pWindow->Create(LOWORD(page.m_uId), this))
        return false;
    // From here on the entry goes by its control id, which ShowControl compares with; the template
    // id remains only when the control id is 0.
    if (const int id = page.m_pWindow->GetDlgCtrlID(); id != 0)
        page.m_uId = UINT(id);
    return true;
}

void RHostDialog::PlacePage(const RControlInfo& page)
{
    CWnd* placeholder = GetDlgItem(int(page.m_uPlaceholderId));
    if (placeholder == nullptr)
        return;
    // Hidden and disabled, the placeholder neither shows through nor takes input; it only lends
    // its rectangle.
    placeholder->ShowWindow(SW_HIDE);
    placeholder->EnableWindow(FALSE);
    RECT place{};
    placeholder->GetWindowRect(&place);
    // GetWindowRect answers in screen coordinates, but a child window is positioned in its
    // parent's client area.
    ScreenToClient(&place);
    // Null here means the top of the z-order, so of several pages sharing a placeholder the last
    // one registered lies uppermost until ShowControl hides the others.
    page.m_pWindow->SetWindowPos(nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                                 SWP_SHOWWINDOW);
}

BOOL RHostDialog::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    m_OkButton.LoadBitmaps(kOkUp, kOkDown, kOkFocus, -1, -1);
    for (const auto& page : m_Controls)
        if (!CreatePage(*page))
        {
            EndDialog(-1);
            return TRUE;
        }
    for (const auto& page : m_Controls)
        PlacePage(*page);
    return TRUE;
}

LRESULT RHostDialog::OnDestroy(const MSG&)
{
    // Windows that existed before the dialog started are destroyed too; the page objects
    // themselves are left to their owner.
    for (const auto& page : m_Controls)
        if (page->m_pWindow != nullptr && page->m_pWindow->GetSafeHwnd() != nullptr)
            page->m_pWindow->DestroyWindow();
    return Default();
}
