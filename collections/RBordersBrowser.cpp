#include "collections/RBordersBrowser.h"

#include "framework/components/RComponentDocument.h"
#include "framework/controls/OkCancelTemplate.h"

RBordersBrowser::RBordersBrowser(IComponentInfo* info, RComponentDocument* edited, bool fMiniBorder)
    : CDialog(kTemplateId), m_pInfo(info), m_pEdited(edited), m_fMiniBorder(fMiniBorder)
{
    InitModalIndirect(OkCancelTemplate("Borders", "No border collection is open."),
                      ResourceName::FromId(kTemplateId));
}

std::unique_ptr<RComponentDocument> RBordersBrowser::CreateComponent()
{
    return nullptr; // nothing can be chosen yet
}
