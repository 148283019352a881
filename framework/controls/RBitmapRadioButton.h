// A bitmap button used as one of a group of page or kind choices: checked,
// it shows its down face; the owner keeps one button of the group checked
// and makes that one the group's tab stop.
#pragma once

#include "framework/controls/RBitmapButton.h"

class RBitmapRadioButton : public RBitmapButton
{
public:
    // Checks or unchecks the button, moves the tab stop with the check and
    // repaints it.
    void SetChecked(bool checked);
    bool IsChecked() const { return GetCheck() == BST_CHECKED; }
};
