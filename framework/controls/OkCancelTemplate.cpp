#include "framework/controls/OkCancelTemplate.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Window.h"

DialogTemplate OkCancelTemplate(const char* caption, const char* text)
{
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = 200;
    dialog.cy = 70;
    dialog.caption = caption;
    dialog.pointSize = 9;
    dialog.faceName = "DejaVu Sans";
    dialog.items = {
        MakeChildItem("Static", WORD(-1), 7, 7, 186, 24, SS_LEFT, text),
        MakeChildItem("Button", IDOK, 88, 48, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "OK"),
        MakeChildItem("Button", IDCANCEL, 143, 48, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
    };
    return dialog;
}
