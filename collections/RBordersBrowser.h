// The borders browser: picks a border, or a mini border.
#pragma once

#include "platform/dialogs/CDialog.h"

#include <cstdint>
#include <memory>

class IComponentInfo;
class RComponentDocument;

class RBordersBrowser : public CDialog
{
public:
    static constexpr UINT kTemplateId = 13110;

    // edited: null for a new border.
    RBordersBrowser(IComponentInfo* info, RComponentDocument* edited, bool fMiniBorder);

    // After OK: the chosen border's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    RComponentDocument* GetEditedComponent() const { return m_pEdited; }
    bool IsMiniBorder() const { return m_fMiniBorder; }

private:
    IComponentInfo* m_pInfo;
    RComponentDocument* m_pEdited;
    bool m_fMiniBorder;
};
