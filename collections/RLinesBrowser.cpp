#include "collections/RLinesBrowser.h"

#include "framework/components/RComponentDocument.h"
#include "framework/controls/OkCancelTemplate.h"

RLinesBrowser::RLinesBrowser(IComponentInfo* info, RComponentDocument* edited, bool fVertical)
    : CDialog(kTemplateId), m_pInfo(info), m_pEdited(edited), m_fVertical(fVertical)
{
    InitModalIndirect(OkCancelTemplate("Lines", "No line collection is open."),
                      ResourceName::FromId(kTemplateId));
}

std::unique_ptr<RComponentDocument> RLinesBrowser::CreateComponent()
{
    return nullptr; // nothing can be chosen yet
}
