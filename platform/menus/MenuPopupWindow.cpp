/*
 * Shows one popup as a window of its own and blocks in Run until it closes. Run paints the view
 * into m_image; mouse and key events then move the highlight within that image, or activate an
 * item. Finish stores the command and quits the local loop, and Run returns what was stored. A
 * submenu is run from within Activate, and a command chosen there finishes this popup too.
 */
#include "platform/menus/MenuPopupWindow.h"

#include "platform/menus/PopupShow.h"
#include "platform/menus/PopupTracking.h"
#include "platform/window/ExceptionReporter.h"
#include "platform/window/ModalLoops.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace
{
POINT PointOf(const QPointF& position)
{
    return POINT{static_cast<LONG>(position.x()), static_cast<LONG>(position.y())};
}
} // namespace

RMenuPopupWindow::RMenuPopupWindow(HMENU menu, HWND owner)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_view(menu, owner)
{
    // Without tracking, Qt reports moves only while a button is down, and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

UINT RMenuPopupWindow::Run(POINT screenPoint, UINT flags)
{
    m_view.Measure();
    const SIZE size = m_view.Layout().size;
    m_image = QImage(size.cx, size.cy, QImage::Format_RGB32);
    m_view.Paint(m_image);
    int x = screenPoint.x;
    int y = screenPoint.y;
    // With x at 500 and a width of 120, centring gives 440 and right alignment 380.
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    // As the system does, a menu that would leave the screen is moved back
    // onto it.
    const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
    {
        const QRect area = screen->availableGeometry();
        // QRect's right() is the last pixel inside, hence the + 1: on an area from 0 to 1919, a
        // width of 120 allows x up to 1800. The outer max wins for a popup larger than the screen,
        // so its top left corner stays visible.
        x = std::max(area.left(), std::min(x, area.right() + 1 - int(size.cx)));
        y = std::max(area.top(), std::min(y, area.bottom() + 1 - int(size.cy)));
    }
    setGeometry(x, y, size.cx, size.cy);
    // Closing without a call to Finish then answers 0, as for a cancel.
    m_result = 0;
    show();
    const RModalLoopScope scope([this] { m_loop.quit(); });
    m_loop.exec();
    // This triggers hideEvent, whose quit() has no effect on a loop that has already ended.
    hide();
    return m_result;
}

void RMenuPopupWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void RMenuPopupWindow::Highlight(int index)
{
    // Select can run the owner's drawing code, so it goes through CallFromLoop rather than
    // straight from a Qt event handler.
    CallFromLoop([&] { m_view.Select(m_image, index); });
    update();
}

void RMenuPopupWindow::mouseMoveEvent(QMouseEvent* event)
{
    Highlight(m_view.HitTest(PointOf(event->position())));
}

void RMenuPopupWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the items does nothing, and the popup stays open.
    const int index = m_view.HitTest(PointOf(event->position()));
    if (index >= 0)
        Activate(index);
}

void RMenuPopupWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Escape:
        Finish(0);
        break;
    case Qt::Key_Up:
        Highlight(m_view.Step(m_view.Selected(), -1));
        break;
    case Qt::Key_Down:
        Highlight(m_view.Step(m_view.Selected(), 1));
        break;
    case Qt::Key_Left:
        Highlight(m_view.StepColumn(m_view.Selected(), -1));
        break;
    case Qt::Key_Right:
        Highlight(m_view.StepColumn(m_view.Selected(), 1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_view.Selected() >= 0)
            Activate(m_view.Selected());
        break;
    default:
        break;
    }
}

void RMenuPopupWindow::hideEvent(QHideEvent*)
{
    // A click elsewhere closes a Qt popup: that cancels.
    m_loop.quit();
}

void RMenuPopupWindow::Activate(int index)
{
    const RMenuItemInfo& item = m_view.Items()[std::size_t(index)];
    // A click on a disabled item leaves the popup open.
    if (item.IsSeparator() || !item.IsEnabled())
        return;
    if (!item.IsPopup())
    {
        Finish(item.id);
        return;
    }
    const RECT& rect = m_view.Layout().items[std::size_t(index)];
    const QPoint corner = mapToGlobal(QPoint(rect.right, rect.top));
    UINT chosen = 0;
    CallFromLoop(
        [&]
        {
            RunMenuUpdatePass(m_view.Owner(), item.popup, static_cast<UINT>(index));
            chosen = ShowPopup(item.popup, m_view.Owner(), POINT{corner.x(), corner.y()}, 0);
        });
    // Zero means that the submenu was cancelled, which does not finish this popup.
    if (chosen)
        Finish(chosen);
}

void RMenuPopupWindow::Finish(UINT command)
{
    m_result = command;
    m_loop.quit();
}
