// The program's colour dialog behind the framework's colour dialog object:
// requests with flag 4 get the program's skinned dialog (RColorDialog),
// every other request the framework's own dialog.
#pragma once

#include "framework/graphics/RColorDialogInterface.h"

inline constexpr unsigned int kSkinnedColorDialogFlag = 4;

class IColorDialogImp : public RColorDialogInterfaceImp
{
public:
    // 1 after OK and 2 otherwise with flag 4; else the framework's answer.
    int DoModal(CWnd* parent, unsigned int flags) override;

protected:
    ~IColorDialogImp() override = default;

    friend bool CreateColorDialogInterface(unsigned long id, void** out);
};

// The colour-dialog factory of the application globals: a new dialog
// object asked for interface id. A refused id frees the object and answers
// false; otherwise out holds the interface, which the caller releases.
bool CreateColorDialogInterface(unsigned long id, void** out);
