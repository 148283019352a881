// The simple project list shown at start-up in place of the picker: the
// project kinds that are not hidden and the custom label files. After a
// choice the orientation dialog asks for tall or wide and the paper.
#pragma once

#include "app/RProjInfo.h"
#include "platform/dialogs/CDialog.h"
#include "projects/picker/RProjectList.h"

class RProjectParams;

class CSelectProjectDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1700;
    static constexpr int kListId = 1012;

    CSelectProjectDialog() : CDialog(kTemplateId) {}

    bool IsProjectChosen() const { return m_fProjectChosen; }
    // The chosen type, record, orientation and paper; nothing is filled
    // while no project is chosen.
    void GetProjectParams(RProjectParams& params) const;
    // The label files are looked for there; the current folder by default.
    void SetLabelFolder(std::string folder) { m_LabelFolder = std::move(folder); }
    std::uint32_t GetEntryCount() const { return m_nEntryCount; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    RProjInfo m_ProjInfo;
    int m_nSelection = 0;
    std::uint32_t m_nEntryCount = 0;
    std::uint32_t m_eOrientation = 0;
    std::int32_t m_ePaperSize = 0;
    bool m_fProjectChosen = false;
    // The list items' data point at these.
    YProjectList m_Entries;
    std::string m_LabelFolder = ".";
};
