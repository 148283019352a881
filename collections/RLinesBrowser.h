// The lines browser: picks a horizontal or vertical line.
#pragma once

#include "platform/dialogs/CDialog.h"

#include <cstdint>
#include <memory>

class IComponentInfo;
class RComponentDocument;

class RLinesBrowser : public CDialog
{
public:
    static constexpr UINT kTemplateId = 13111;

    // edited: null for a new line.
    RLinesBrowser(IComponentInfo* info, RComponentDocument* edited, bool fVertical);

    // After OK: the chosen line's component, or null when nothing is chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    RComponentDocument* GetEditedComponent() const { return m_pEdited; }
    bool IsVertical() const { return m_fVertical; }

private:
    IComponentInfo* m_pInfo;
    RComponentDocument* m_pEdited;
    bool m_fVertical;
};
