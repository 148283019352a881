/*
 * Runs a list box of project entries, copies the record of the picked one and then hands over to
 * the orientation dialog. OnInitDialog builds the entries and OnOK takes the choice.
 * GetProjectParams writes nothing until the second dialog has also ended with IDOK. The items hold
 * raw pointers into m_Entries, so both OnOK and OnCancel empty the list box before the entries are
 * destroyed.
 */
#include "projects/CSelectProjectDialog.h"

#include "app/RProjectParams.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "projects/CSelectProjectOrientationDialog.h"

void CSelectProjectDialog::GetProjectParams(RProjectParams& params) const
{
    if (!m_fProjectChosen)
        return;
    params.SetProjectType(m_ProjInfo.m_ProjectType);
    params.SetProjInfo(m_ProjInfo);
    params.SetOrientation(static_cast<std::int32_t>(m_eOrientation));
    params.SetPaperSize(m_ePaperSize);
}

BOOL CSelectProjectDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    m_Entries = MakeProjectList(m_LabelFolder);
    for (const std::unique_ptr<RProjectListInfo>& entry : m_Entries)
    {
        const LRESULT index = SendDlgItemMessage(kListId, LB_ADDSTRING, 0,
                                                 reinterpret_cast<LPARAM>(entry->GetProjInfo().m_SecondName.c_str()));
        // The address goes to the index LB_ADDSTRING returned, so an item keeps its own entry even
        // if the list box places strings in another order than m_Entries.
        SendDlgItemMessage(kListId, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry.get()));
    }
    m_nEntryCount = static_cast<std::uint32_t>(m_Entries.size());
    SendDlgItemMessage(kListId, LB_SETCURSEL, 0);
    return result;
}

void CSelectProjectDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_LBIndex(exchange, kListId, m_nSelection);
}

void CSelectProjectDialog::OnOK()
{
    // Runs DoDataExchange, which loads m_nSelection for the lookup below.
    if (!UpdateData(TRUE))
        return;
    const LRESULT data = SendDlgItemMessage(kListId, LB_GETITEMDATA, static_cast<WPARAM>(m_nSelection));
    const auto* entry = data != LB_ERR ? reinterpret_cast<const RProjectListInfo*>(data) : nullptr;
    // With no valid selection LB_GETITEMDATA gives LB_ERR, and the dialog stays open.
    if (entry == nullptr)
        return;
    m_ProjInfo = entry->GetProjInfo();
    // The items' data point at the entries: the list goes first.
    SendDlgItemMessage(kListId, LB_RESETCONTENT);
    m_Entries.clear();
    // IDOK is given before the orientation is asked for, so a cancel there still ends this dialog
    // with IDOK; m_fProjectChosen tells the two outcomes apart.
    EndDialog(IDOK);
    CSelectProjectOrientationDialog orientation;
    orientation.m_ePaperSize = static_cast<std::int32_t>(m_ProjInfo.m_OwnPaperSize);
    if (orientation.DoModal() == IDOK)
    {
        m_fProjectChosen = true;
        m_eOrientation = orientation.m_eOrientation;
        m_ePaperSize = orientation.m_ePaperSize;
    }
}

void CSelectProjectDialog::OnCancel()
{
    SendDlgItemMessage(kListId, LB_RESETCONTENT);
    m_Entries.clear();
    CDialog::OnCancel();
}

BOOL CSelectProjectDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK)
    {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
