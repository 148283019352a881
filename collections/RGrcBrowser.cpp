#include "collections/RGrcBrowser.h"

#include "framework/components/RComponentDocument.h"
#include "framework/controls/OkCancelTemplate.h"

RGrcBrowser::RGrcBrowser(IComponentInfo* info, RComponentDocument* edited, int graphicType, bool flag,
                         int mode)
    : CDialog(kTemplateId), m_pInfo(info), m_pEdited(edited), m_GraphicType(graphicType), m_fFlag(flag),
      m_Mode(mode)
{
    InitModalIndirect(OkCancelTemplate("Graphics", "No graphic collection is open."),
                      ResourceName::FromId(kTemplateId));
}

std::unique_ptr<RComponentDocument> RGrcBrowser::CreateComponent()
{
    return nullptr; // nothing can be chosen yet
}
