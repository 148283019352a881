// An owner-drawn button with four 15 x 15 pictures (normal, selected,
// focused, disabled) whose greys 128, 192 and 223 follow the system's 3D
// colours; the pictures are loaded again when those colours change.
#pragma once

#include "platform/controls/CBitmapButton.h"

class CPictureButton : public CBitmapButton
{
public:
    static constexpr int kPictureSize = 15;

    CPictureButton(UINT normal, UINT selected, UINT focused, UINT disabled, UINT controlId);
    CPictureButton(UINT picture, UINT controlId);

    // A visible child of parent at (0, 0) sized to its picture; FALSE when
    // a picture does not load.
    BOOL Create(CWnd* parent);
    // The four pictures from the resource module, in order; the first that
    // does not load ends with FALSE.
    BOOL LoadPictures();
    void FreePictures();
    BOOL ReloadPictures();
    SIZE GetPictureSize() const;
    UINT GetControlId() const { return m_uControlId; }

private:
    UINT m_uNormalId;
    UINT m_uSelectedId;
    UINT m_uFocusedId;
    UINT m_uDisabledId;
    UINT m_uControlId;
};
