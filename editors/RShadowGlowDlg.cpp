#include "editors/RShadowGlowDlg.h"

#include "framework/controls/OkCancelTemplate.h"

RShadowGlowDlg::RShadowGlowDlg(RCompositeSelection* selection, bool fShadow, CWnd* parent)
    : CDialog(kTemplateId, parent), m_pSelection(selection), m_fShadow(fShadow)
{
    InitModalIndirect(OkCancelTemplate(fShadow ? "Shadow" : "Glow", "The settings cannot be changed yet."),
                      ResourceName::FromId(kTemplateId));
}

bool RShadowGlowDlg::GetShadowSettings(RSoftShadowSettings&) const
{
    return false;
}

bool RShadowGlowDlg::GetGlowSettings(RSoftGlowSettings&) const
{
    return false;
}
