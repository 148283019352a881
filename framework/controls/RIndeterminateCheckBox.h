// A three-state check box (off, on, mixed) drawn with face bitmaps: its
// face, sunken while on, and its mixed face while the selection it shows
// mixes both. Without faces it is the platform's three-state check box.
#pragma once

#include "platform/window/CWnd.h"

class RIndeterminateCheckBox : public CWnd
{
public:
    RIndeterminateCheckBox() = default;
    ~RIndeterminateCheckBox() override;
    RIndeterminateCheckBox(const RIndeterminateCheckBox&) = delete;
    RIndeterminateCheckBox& operator=(const RIndeterminateCheckBox&) = delete;

    // Ids of 0 mean none. FALSE when the face does not load.
    BOOL SetIndeterminateBitmap(UINT face, UINT mixedFace, UINT disabledFace);
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    void SetCheck(int state);
    int GetCheck() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void FreeFaces();

    HBITMAP m_hFace;
    HBITMAP m_hMixedFace;
    HBITMAP m_hDisabledFace;
};
