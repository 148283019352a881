#include "platform/controls/Controls.h"

void RegisterControlClasses()
{
    RegisterButtonClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterTrackbarClass();
    RegisterUpDownClass();
    RegisterProgressClass();
    RegisterMonthCalClass();
    RegisterRichEditClasses();
}
