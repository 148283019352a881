/*
 * Hands out device contexts on a window's backing image and presents the image when they are given
 * back. BeginPaint pairs with EndPaint and is limited to the update area; GetDC pairs with
 * ReleaseDC and covers the whole image.
 */
#include "platform/paint/Paint.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <QImage>
#include <QRegion>

#include <mutex>
#include <unordered_map>

namespace
{
// Which window each GetDC context draws on, so ReleaseDC presents it.
std::mutex gLock;
std::unordered_map<std::uint32_t, HWND> gWindowContexts;
} // namespace

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (!paint)
        return HDC();
    *paint = PAINTSTRUCT{};
    QImage* image = GetWindowBackingImage(window);
    // The image is tested first, so a window without one keeps its pending update.
    if (!image || !TakeWindowUpdate(window, paint))
        return HDC();
    // QRect takes width and height: left 10 and right 50 give 40.
    const QRect area(paint->rcPaint.left, paint->rcPaint.top, paint->rcPaint.right - paint->rcPaint.left,
                     paint->rcPaint.bottom - paint->rcPaint.top);
    const QRegion clip = QRegion(area).intersected(QRect(QPoint(0, 0), image->size()));
    paint->hdc = CreateImageDC(image, &clip);
    // A nonzero answer means the background was erased; otherwise fErase stays TRUE and the caller
    // must erase.
    if (paint->hdc && paint->fErase)
        paint->fErase =
            SendMessage(window, WM_ERASEBKGND, static_cast<WPARAM>(paint->hdc.id), 0) ? FALSE : TRUE;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (!paint || !paint->hdc)
        return FALSE;
    DeleteDC(paint->hdc);
    PresentWindowSurface(window, &paint->rcPaint);
    return TRUE;
}

HDC GetDC(HWND window)
{
    QImage* image = GetWindowBackingImage(window);
    if (!image)
        return HDC();
    const HDC dc = CreateImageDC(image);
    if (dc)
    {
        std::lock_guard lock(gLock);
        gWindowContexts[dc.id] = window;
    }
    return dc;
}

int ReleaseDC(HWND window, HDC dc)
{
    {
        std::lock_guard lock(gLock);
        const auto found = gWindowContexts.find(dc.id);
        // An unknown context or the wrong window changes nothing, and so does a second release.
        if (found == gWindowContexts.end() || found->second != window)
            return 0;
        gWindowContexts.erase(found);
    }
    DeleteDC(dc);
    PresentWindowSurface(window, nullptr);
    return 1;
}
