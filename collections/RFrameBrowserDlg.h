// The frame browser: picks a photo frame.
#pragma once

#include "platform/dialogs/CDialog.h"

#include <cstdint>
#include <memory>

class IComponentInfo;
class RComponentDocument;

class RFrameBrowserDlg : public CDialog
{
public:
    static constexpr UINT kTemplateId = 13118;

    // edited: null for a new frame.
    RFrameBrowserDlg(IComponentInfo* info, RComponentDocument* edited);

    // After OK: the chosen frame's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    RComponentDocument* GetEditedComponent() const { return m_pEdited; }

private:
    IComponentInfo* m_pInfo;
    RComponentDocument* m_pEdited;
};
