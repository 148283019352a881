#include "collections/RGrcSearchPage.h"

#include "collections/RGrcBrowser.h"

RGrcSearchPage::RGrcSearchPage(UINT templateId, RGrcBrowser* browser)
    : CDialog(templateId, browser), m_pBrowser(browser)
{
}

void RGrcSearchPage::SendProgress(UINT message, WPARAM found, LPARAM visited)
{
    if (m_hWnd)
    {
        ::SendMessage(m_hWnd, message, found, visited);
    }
}

void RGrcSearchPage::OnOK()
{
    m_pBrowser->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
}

void RGrcSearchPage::OnCancel()
{
    m_pBrowser->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
}

void RGrcSearchPage::CallProgressHook(WPARAM found, LPARAM visited) const
{
    if (m_ProgressHook)
    {
        m_ProgressHook(found, visited);
    }
}

void RGrcSearchPage::SetGridCount(int count) const
{
    RBackdropGridCntrl& grid = m_pBrowser->GetItemGrid();
    const int selection = grid.GetCurSel();
    const int top = grid.GetTopIndex();
    grid.InitStorage(count);
    if (selection >= 0 && selection < count)
    {
        grid.SetTopIndex(top);
        grid.SetCurSel(selection);
    }
}

void RGrcSearchPage::SelectFirstHit() const
{
    RBackdropGridCntrl& grid = m_pBrowser->GetItemGrid();
    if (grid.GetCurSel() == -1)
    {
        grid.SetCurSel(0);
        grid.SetTopIndex(0);
        m_pBrowser->UpdateSelection();
        ::EnableWindow(m_pBrowser->GetDlgItem(kGrcTypeComboId)->m_hWnd, TRUE);
    }
}

void RGrcSearchPage::ShowAllResults(int count) const
{
    RBackdropGridCntrl& grid = m_pBrowser->GetItemGrid();
    SetGridCount(count);
    if (grid.GetCurSel() == -1)
    {
        grid.SetCurSel(0);
    }
    grid.RedrawWindow(nullptr, HRGN(), RDW_INVALIDATE | RDW_UPDATENOW);
    m_pBrowser->UpdateSelection();
}
