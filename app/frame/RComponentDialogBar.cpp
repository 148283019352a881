#include "app/frame/RComponentDialogBar.h"

BOOL RComponentDialogBar::Create(CWnd* parent)
{
    return CDialogBar::Create(parent, kTemplateId, CBRS_LEFT, kBarId);
}
