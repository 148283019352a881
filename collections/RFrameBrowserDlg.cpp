#include "collections/RFrameBrowserDlg.h"

#include "framework/components/RComponentDocument.h"
#include "framework/controls/OkCancelTemplate.h"

RFrameBrowserDlg::RFrameBrowserDlg(IComponentInfo* info, RComponentDocument* edited)
    : CDialog(kTemplateId), m_pInfo(info), m_pEdited(edited)
{
    InitModalIndirect(OkCancelTemplate("Photo Frames", "No frame collection is open."),
                      ResourceName::FromId(kTemplateId));
}

std::unique_ptr<RComponentDocument> RFrameBrowserDlg::CreateComponent()
{
    return nullptr; // nothing can be chosen yet
}
