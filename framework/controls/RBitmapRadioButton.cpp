/*
 * Keeps the button's tab stop, check state and painted face in step, and does nothing without a
 * window.
 */
#include "framework/controls/RBitmapRadioButton.h"

#include "platform/controls/ControlDefs.h"

void RBitmapRadioButton::SetChecked(bool checked)
{
    if (GetSafeHwnd() == nullptr)
        return;
    checked ? ModifyStyle(0, WS_TABSTOP) : ModifyStyle(WS_TABSTOP, 0);
    SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
    UpdateWindow();
}
