// The simple project list shown at start-up in place of the picker: the
// project kinds that are not hidden and the custom label files.
#pragma once

#include "platform/dialogs/CDialog.h"

class RProjectParams;

class CSelectProjectDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1700;

    CSelectProjectDialog() : CDialog(kTemplateId) {}

    bool IsProjectChosen() const { return m_fProjectChosen; }
    // The chosen type, record, orientation and paper; nothing is filled
    // while no project is chosen.
    void GetProjectParams(RProjectParams&) const {}

private:
    bool m_fProjectChosen = false;
};
