// The main dialog bar along the top of the main frame, built from template
// 11420 and painted with bitmap 11420.
#pragma once

#include "app/frame/RBitmapDialogBar.h"

class RMainDialogBar : public RBitmapDialogBar
{
public:
    static constexpr UINT kTemplateId = 11420;
    static constexpr UINT kBarId = AFX_IDW_DIALOGBAR;

    BOOL Create(CWnd* parent);
    // The installed fonts changed.
    void OnFontChange() {}
    // No fly-over button stays lit or pushed.
    void ReleaseAllButtons() {}
};
