#include "collections/RBackdropBrowserDlg.h"

#include "framework/components/RComponentDocument.h"
#include "framework/controls/OkCancelTemplate.h"

RBackdropBrowserDlg::RBackdropBrowserDlg(IComponentInfo* info, std::uint16_t backdropShape,
                                         RComponentDocument* edited)
    : CDialog(kTemplateId), m_pInfo(info), m_pEdited(edited), m_BackdropShape(backdropShape)
{
    InitModalIndirect(OkCancelTemplate("Backdrops", "No backdrop collection is open."),
                      ResourceName::FromId(kTemplateId));
}

std::unique_ptr<RComponentDocument> RBackdropBrowserDlg::CreateComponent()
{
    return nullptr; // nothing can be chosen yet
}
