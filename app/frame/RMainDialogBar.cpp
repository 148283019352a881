#include "app/frame/RMainDialogBar.h"

BOOL RMainDialogBar::Create(CWnd* parent)
{
    return CDialogBar::Create(parent, kTemplateId, CBRS_TOP, kBarId);
}
