// The component dialog bar down the left edge of the main frame, built from
// template 11421 and painted with bitmap 11421.
#pragma once

#include "app/frame/RBitmapDialogBar.h"

class RComponentDialogBar : public RBitmapDialogBar
{
public:
    static constexpr UINT kTemplateId = 11421;
    static constexpr UINT kBarId = AFX_IDW_DIALOGBAR + 1;

    BOOL Create(CWnd* parent);
};
