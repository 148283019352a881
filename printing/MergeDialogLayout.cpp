/*
 * Fills in a template's style, size, caption and font, but sets no position and adds no items,
 * which are left to the caller.
 */
#include "printing/MergeDialogLayout.h"

#include "platform/dialogs/DialogWindow.h"
#include "platform/window/Window.h"

DialogTemplate MergeDialogFrame(const char* caption, SHORT cx, SHORT cy)
{
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.caption = caption;
    dialog.pointSize = 9;
    dialog.faceName = "DejaVu Sans";
    return dialog;
}

