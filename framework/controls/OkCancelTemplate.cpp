/*
 * Builds a dialog template in memory, with fixed positions in dialog units and no resource behind
 * it. Item fills in one control, and OkCancelTemplate supplies the frame and the three controls.
 */
#include "framework/controls/OkCancelTemplate.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Window.h"

namespace
{
// Adds the child and visible styles itself, so callers pass only what differs between controls.
DialogItemTemplate Item(const char* className, WORD id, SHORT x, SHORT y, SHORT cx, SHORT cy, DWORD style,
                        const char* text)
{
    DialogItemTemplate item;
    item.className = className;
    item.id = id;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.text = text;
    return item;
}
} // namespace

DialogTemplate OkCancelTemplate(const char* caption, const char* text)
{
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = 200;
    dialog.cy = 70;
    dialog.caption = caption;
    dialog.pointSize = 9;
    dialog.faceName = "DejaVu Sans";
    // The right edges line up at 193, leaving a margin of 7 in the width of 200: 7 + 186 for the
    // text, 143 + 50 for Cancel.
    dialog.items = {
        Item("Static", WORD(-1), 7, 7, 186, 24, SS_LEFT, text),
        Item("Button", IDOK, 88, 48, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "OK"),
        Item("Button", IDCANCEL, 143, 48, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
    };
    return dialog;
}
