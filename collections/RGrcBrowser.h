// The graphics browser: picks a graphic from the collections or imports a
// picture file, for a new graphic component or to rework an edited one.
#pragma once

#include "platform/dialogs/CDialog.h"

#include <memory>

class IComponentInfo;
class RComponentDocument;

class RGrcBrowser : public CDialog
{
public:
    static constexpr UINT kTemplateId = 13104;

    // edited: null for a new graphic. mode 0 opens the collection tabs, 2
    // the import tab.
    RGrcBrowser(IComponentInfo* info, RComponentDocument* edited, int graphicType, bool flag, int mode);

    // After OK: the component made from the choice, or null when nothing is
    // chosen.
    std::unique_ptr<RComponentDocument> CreateComponent();

    int GetGraphicType() const { return m_GraphicType; }
    int GetMode() const { return m_Mode; }
    RComponentDocument* GetEditedComponent() const { return m_pEdited; }

private:
    IComponentInfo* m_pInfo;
    RComponentDocument* m_pEdited;
    int m_GraphicType;
    bool m_fFlag;
    int m_Mode;
};
