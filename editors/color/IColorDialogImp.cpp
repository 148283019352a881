/*
 * Picks the dialog by a request flag; the skinned one starts from m_Color and changes it only on
 * OK.
 */
#include "editors/color/IColorDialogImp.h"

#include "editors/color/RColorDialog.h"

int IColorDialogImp::DoModal(CWnd* parent, unsigned int flags)
{
    if ((flags & kSkinnedColorDialogFlag) == 0)
        return RColorDialogInterfaceImp::DoModal(parent, flags);
    RColorDialog dialog(parent, flags);
    dialog.SetStartColor(m_Color);
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    m_Color = dialog.GetPalette().GetSelectedColor();
    return IDOK;
}

bool CreateColorDialogInterface(unsigned long id, void** out)
{
    auto* dialog = new IColorDialogImp;
    if (!dialog->QueryInterface(id, out))
    {
        // The destructor is protected; the friend declaration lets this function free the refused
        // object.
        delete dialog;
        return false;
    }
    return true;
}
