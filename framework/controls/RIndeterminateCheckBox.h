// A three-state check box (off, on, mixed) drawn with face bitmaps: its
// face, sunken while on, and its mixed face while the selection it shows
// mixes both. An owner-drawn button (BS_OWNERDRAW in its template) that
// keeps its own state; its owner decides what a click changes.
#pragma once

#include "platform/controls/COwnerDrawWnd.h"

class RIndeterminateCheckBox : public COwnerDrawWnd
{
public:
    RIndeterminateCheckBox() = default;
    ~RIndeterminateCheckBox() override;
    RIndeterminateCheckBox(const RIndeterminateCheckBox&) = delete;
    RIndeterminateCheckBox& operator=(const RIndeterminateCheckBox&) = delete;

    // Ids of 0 mean none. FALSE when the face does not load.
    BOOL SetIndeterminateBitmap(UINT face, UINT mixedFace, UINT disabledFace);
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; BM_SETCHECK and
    // BM_GETCHECK do the same.
    void SetCheck(int state);
    int GetCheck() const { return m_nState; }

    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FreeFaces();

    HBITMAP m_hFace;
    HBITMAP m_hMixedFace;
    HBITMAP m_hDisabledFace;
    int m_nState = int(BST_UNCHECKED);
};
