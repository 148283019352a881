#include "projects/picker/pages/RCustomizeDlg.h"

#include "framework/core/RAlert.h"
#include "projects/picker/RPickerRules.h"

BOOL RCustomizeDlg::OnInitDialog()
{
    RPickerPage::OnInitDialog();
    AttachOkAndBack();
    SetOkLook(ELook::kFinish, false);
    SetBackLook();
    return TRUE;
}

// FIXME: the search of the ready-made collections; until it exists no
// ready-made is ever found.
bool RCustomizeDlg::Fill()
{
    RAlert::AlertUser(kNoReadyMadeAlert);
    if (m_nKind == picker::kBirthdayKit || m_nKind == picker::kPhotoFun || m_nKind == picker::kCraft)
        SendPageCode(picker::kProjectTypePage);
    else
        SendPageCode(picker::kConstructionPage, 0);
    return false;
}

void RCustomizeDlg::OnPageOK()
{
    SendPageCode(picker::kFinish);
}

void RCustomizeDlg::OnPageBack()
{
    const std::uint32_t code = picker::BackTarget(picker::kCustomizePage, m_nKind);
    SendPageCode(code, code == picker::kConstructionPage ? 1 : 0);
}
