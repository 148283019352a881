/*
 * Makes a click on a label act like a click on its radio button, sending BN_CLICKED itself because
 * CheckDlgButton does not; an already checked radio is left alone.
 */
#include "collections/RadioLabel.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"

void ClickRadioLabel(CDialog& dialog, std::span<const RRadioLabel> labels, int labelId)
{
    for (const RRadioLabel& label : labels)
    {
        if (label.label == labelId && !dialog.IsDlgButtonChecked(label.radio))
        {
            dialog.CheckDlgButton(label.radio, BST_CHECKED);
            dialog.CheckDlgButton(label.partner, BST_UNCHECKED);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(label.radio, BN_CLICKED));
        }
    }
}
