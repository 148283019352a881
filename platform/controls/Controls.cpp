#include "platform/controls/Controls.h"

void RegisterControlClasses()
{
    RegisterButtonClass();
    RegisterEditClass();
    RegisterStaticClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterTrackbarClass();
    RegisterUpDownClass();
    RegisterProgressClass();
    RegisterMonthCalClass();
    RegisterRichEditClasses();
}
