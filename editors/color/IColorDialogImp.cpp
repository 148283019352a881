#include "editors/color/IColorDialogImp.h"

bool CreateColorDialogInterface(unsigned long id, void** out)
{
    auto* dialog = new IColorDialogImp;
    if (!dialog->QueryInterface(id, out))
    {
        delete dialog;
        return false;
    }
    return true;
}
