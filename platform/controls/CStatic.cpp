#include "platform/controls/CStatic.h"

#include "platform/dialogs/DialogWindow.h"

BOOL CStatic::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The standard classes are registered with the dialog class, which a
    // control made outside any dialog may come before.
    RegisterDialogClass();
    return CWnd::Create("STATIC", text, style, rect, parent, id);
}
