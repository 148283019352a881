/*
 * Lays out a dialog by taking the numbers in its template as pixels, without the usual conversion
 * from dialog units. One function moves the controls, the other sizes the window around its client
 * area. Both do nothing if the template is not found or the dialog has no window yet.
 */
#include "projects/picker/pages/PickerPixels.h"

#include "platform/resources/ResourceName.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"

#include <optional>

namespace
{
std::optional<DialogTemplate> PickerTemplate(UINT templateId)
{
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(templateId));
    return LoadDialogTemplate(AfxFindResourceHandle(name, RT_DIALOG), name);
}
} // namespace

void PlaceControlsAtTemplatePixels(const CWnd& dialog, UINT templateId)
{
    const std::optional<DialogTemplate> found = PickerTemplate(templateId);
    if (!found || !dialog.GetSafeHwnd())
        return;
    for (const DialogItemTemplate& item : found->items)
    {
        const HWND control = ::GetDlgItem(dialog.GetSafeHwnd(), item.id);
        if (control)
            ::MoveWindow(control, item.x, item.y, item.cx, item.cy, FALSE);
    }
}

void SizeClientToTemplatePixels(const CWnd& dialog, UINT templateId)
{
    const std::optional<DialogTemplate> found = PickerTemplate(templateId);
    if (!found || !dialog.GetSafeHwnd())
        return;
    RECT window;
    RECT client;
    dialog.GetWindowRect(&window);
    dialog.GetClientRect(&client);
    // The frame is the difference between window and client size: a 306 by 228 window with a 300
    // by 200 client area has 6 by 28, so a 640 by 480 template needs a 646 by 508 window.
    const int frameWidth = (window.right - window.left) - (client.right - client.left);
    const int frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    dialog.SetWindowPos(nullptr, 0, 0, found->cx + frameWidth, found->cy + frameHeight,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
