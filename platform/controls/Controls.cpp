/*
 * One call runs the registration function of each control in turn; it has to come before a window
 * of those classes is created.
 */
#include "platform/controls/Controls.h"

void RegisterControlClasses()
{
    RegisterButtonClass();
    RegisterEditClass();
    RegisterStaticClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterTabClass();
    RegisterTreeViewClass();
    RegisterListViewClass();
    RegisterTrackbarClass();
    RegisterUpDownClass();
    RegisterProgressClass();
    RegisterMonthCalClass();
    RegisterAnimateClass();
    RegisterRichEditClasses();
}
