// An owner-drawn button showing one cell of an image list centred on its
// face: shifted a pixel while pressed or checked, greyed while disabled,
// with a focus rectangle while focused. Serves as push, check and radio
// button as its style says.
#pragma once

#include "controls/buttons/ROwnerDrawBtn.h"

class RWindowsImageList;

class RImageBtn : public ROwnerDrawBtn
{
public:
    // The list stays the caller's; repaints when the button has a window.
    void SetImage(RWindowsImageList* images, int index);

    void DrawItem(DRAWITEMSTRUCT* item) override;

private:
    RWindowsImageList* m_pImages = nullptr;
    int m_nImage = 0;
};
