#include "editors/REditDayDialogs.h"

#include "framework/controls/OkCancelTemplate.h"

REditGenericDayDialog::REditGenericDayDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent)
{
    InitModalIndirect(OkCancelTemplate("Edit Day", "The day's text and picture cannot be changed yet."),
                      ResourceName::FromId(static_cast<WORD>(templateId)));
}
