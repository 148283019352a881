#include "framework/graphics/RWinColorDlg.h"

#include "framework/application/RApplicationGlobals.h"
#include "platform/commondlg/CColorDialog.h"
#include "platform/dialogs/MessageBox.h"

unsigned long RColorDialogInterfaceImp::Release()
{
    const unsigned long left = --m_References;
    if (left == 0)
        delete this;
    return left;
}

bool RColorDialogInterfaceImp::QueryInterface(unsigned long id, void** out)
{
    if (out == nullptr || id != kColorDialogInterfaceId)
        return false;
    *out = static_cast<RColorDialogInterface*>(this);
    AddRef();
    return true;
}

int RColorDialogInterfaceImp::DoModal(CWnd* parent, unsigned int /*flags*/)
{
    // The framework's flags choose among the program's dialogs; the
    // platform's has none of them.
    CColorDialog dialog(m_Color.GetSolidColor(0.0f).GetValue(), CC_RGBINIT, parent);
    const int answer = dialog.DoModal();
    if (answer == IDOK)
        m_Color = RColor(RSolidColor(dialog.GetColor()));
    return answer;
}

RWinColorDlg::RWinColorDlg(CWnd* parent, unsigned short flags) : m_pParent(parent), m_Flags(flags)
{
    void* out = nullptr;
    if (const YCreateColorDialogFunction create = RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog;
        create != nullptr && create(kColorDialogInterfaceId, &out) && out != nullptr)
    {
        m_pInterface = static_cast<RColorDialogInterface*>(out);
        return;
    }
    auto* standard = new RColorDialogInterfaceImp;
    standard->QueryInterface(kColorDialogInterfaceId, &out);
    m_pInterface = static_cast<RColorDialogInterface*>(out);
}

RWinColorDlg::~RWinColorDlg()
{
    m_pInterface->Release();
}
