// A button that paints itself in the three-dimensional button style and
// keeps its own push, check-box and radio-button state (a checked button
// shows a fine checkerboard face). Its template keeps the check or radio
// style, which decides how a click changes the check.
#pragma once

#include "platform/controls/COwnerDrawWnd.h"

struct DRAWITEMSTRUCT;

class ROwnerDrawBtn : public COwnerDrawWnd
{
public:
    ROwnerDrawBtn() = default;

    // Draws the face for the request; the parent hands it back from
    // WM_DRAWITEM.
    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The owner-draw state for the button's state and window.
    UINT DrawState() const;

private:
    void Redraw(UINT action, HDC paintDC = HDC());
    void SetCheckState(WPARAM check);
    void SetPushed(bool pushed);
    // A release of the mouse at point (mouse) or of the space bar.
    void Click(bool mouse, LPARAM point);
    bool IsRadio() const;

    // BST_CHECKED, BST_PUSHED and BST_FOCUS bits.
    WPARAM m_State = 0;
};
