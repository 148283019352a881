#include "editors/RHeadlineDlg.h"

#include "framework/components/RComponentDocument.h"
#include "framework/controls/OkCancelTemplate.h"

RHeadlineDlg::RHeadlineDlg(RComponentDocument* edited) : CDialog(kTemplateId), m_pEdited(edited)
{
    InitModalIndirect(OkCancelTemplate("Headline", "The headline editor has no pages yet."),
                      ResourceName::FromId(kTemplateId));
}

std::unique_ptr<RComponentDocument> RHeadlineDlg::CreateComponent(RDocument*)
{
    return nullptr;
}
