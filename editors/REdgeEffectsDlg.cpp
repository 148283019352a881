#include "editors/REdgeEffectsDlg.h"

#include "framework/controls/OkCancelTemplate.h"
#include "framework/images/RBitmapImage.h"

REdgeEffectsDlg::REdgeEffectsDlg(RCompositeSelection* selection, IComponentInfo* info, CWnd* parent)
    : CDialog(kTemplateId, parent), m_pSelection(selection), m_pInfo(info)
{
    InitModalIndirect(OkCancelTemplate("Edge Effects", "No edge effect can be chosen yet."),
                      ResourceName::FromId(kTemplateId));
}

bool REdgeEffectsDlg::GetChosenEffect(int& kind) const
{
    kind = kEdgeEffectNone;
    return false;
}

std::unique_ptr<RBitmapImage> REdgeEffectsDlg::CreateMaskImage() const
{
    return nullptr;
}
