/*
 * Gives painting code a window's backing image and pending update, and schedules repaints of its
 * widget; the update fields are read under the table lock, the image and widget only on the Qt
 * thread.
 */
#include "platform/window/WindowSurface.h"

#include "platform/window/Window.h"
#include "platform/window/WindowInternals.h"
#include "platform/window/WindowWidget.h"

using namespace window_detail;

namespace
{
// QRect's right() and bottom() name the last pixel inside, RECT's the first one outside: x 10 with
// width 20 has right() 29 and becomes 30.
RECT ToRect(const QRect& rect)
{
    if (rect.isEmpty())
        return RECT{};
    return RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}
} // namespace

QImage* GetWindowBackingImage(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    if (!record || !record->presented || !IsQtThread())
        return nullptr;
    return &record->backing;
}

BOOL GetWindowUpdate(HWND window, PAINTSTRUCT* paint)
{
    const RRecordPtr record = FindRecord(window);
    if (!record || !paint)
        return FALSE;
    std::lock_guard lock(TableLock());
    paint->rcPaint = ToRect(record->update.boundingRect());
    paint->fErase = record->erase ? TRUE : FALSE;
    return record->update.isEmpty() ? FALSE : TRUE;
}

BOOL TakeWindowUpdate(HWND window, PAINTSTRUCT* paint)
{
    if (!paint || !IsWindow(window))
        return FALSE;
    // Read before validating, since ValidateRect clears the update being copied.
    GetWindowUpdate(window, paint);
    ValidateRect(window, nullptr);
    return TRUE;
}

void PresentWindowSurface(HWND window, const RECT* rect)
{
    const RRecordPtr record = FindRecord(window);
    if (!record || !IsQtThread())
        return;
    RWindowWidget* widget = record->widget.data();
    if (!widget)
        return;
    if (rect)
        widget->update(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    else
        widget->update();
}
