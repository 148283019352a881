// The project picker shown at start-up: the kinds of project, the file-open
// and exit entries. While it exists the class library's resource module is
// the picker library; it gives the resource library back when it goes.
#pragma once

#include "platform/dialogs/CDialog.h"

class CDocument;
class RProjectParams;

class RProjectPickerDlg : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1705;

    // startupShown: whether a start-up dialog already ran in this run.
    RProjectPickerDlg(CWnd* parent, bool startupShown);
    ~RProjectPickerDlg() override;

    bool IsProjectChosen() const { return m_fProjectChosen; }
    // The chosen project's type, record, orientation and paper; nothing is
    // filled while no project is chosen.
    void GetProjectParams(RProjectParams& params) const;
    // The choices that apply to the new document after its project exists.
    void ApplyToDocument(CDocument* document) const;
    bool WasStartupShown() const { return m_fStartupShown; }

private:
    bool m_fStartupShown;
    bool m_fProjectChosen = false;
};
