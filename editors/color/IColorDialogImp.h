// The program's colour dialog behind the framework's colour dialog object:
// for now every request gets the framework's own dialog.
#pragma once

#include "framework/graphics/RColorDialogInterface.h"

class IColorDialogImp : public RColorDialogInterfaceImp
{
protected:
    ~IColorDialogImp() override = default;

    friend bool CreateColorDialogInterface(unsigned long id, void** out);
};

// The colour-dialog factory of the application globals: a new dialog
// object asked for interface id. A refused id frees the object and answers
// false; otherwise out holds the interface, which the caller releases.
bool CreateColorDialogInterface(unsigned long id, void** out);
