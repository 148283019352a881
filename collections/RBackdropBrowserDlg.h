// The backdrop browser: picks a backdrop that fits the panel's shape.
#pragma once

#include "platform/dialogs/CDialog.h"

#include <cstdint>
#include <memory>

class IComponentInfo;
class RComponentDocument;

class RBackdropBrowserDlg : public CDialog
{
public:
    static constexpr UINT kTemplateId = 13108;

    // edited: null for a new backdrop.
    RBackdropBrowserDlg(IComponentInfo* info, std::uint16_t backdropShape, RComponentDocument* edited);

    // After OK: the chosen backdrop's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    RComponentDocument* GetEditedComponent() const { return m_pEdited; }
    std::uint16_t GetBackdropShape() const { return m_BackdropShape; }

private:
    IComponentInfo* m_pInfo;
    RComponentDocument* m_pEdited;
    std::uint16_t m_BackdropShape;
};
