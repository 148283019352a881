// The about box: a modal dialog from template 1725 that OK closes.
#pragma once

#include "platform/dialogs/CDialog.h"

class RAboutBoxDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1725;

    explicit RAboutBoxDialog(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}
};
