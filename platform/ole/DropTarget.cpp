/*
 * Translates the Qt drag events of a window's widget into the virtual calls of a COleDropTarget,
 * and its answers back into accepted or ignored events. Register installs a filter on the widget;
 * the filter wraps the event's data, calls the target and remembers the last effect for the drop.
 * The widget owns the filter and the target refers to it weakly, so either can go first. Revoke
 * cuts the link from the target's side.
 */
#include "platform/ole/DropTarget.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/window/CWnd.h"
#include "platform/window/ExceptionReporter.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowWidget.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

namespace
{
// Borrows the event's mime data and lives on the stack for one event, so a target must read what
// it needs during the call and not keep the pointer.
class RMimeDataObject final : public COleDataObject
{
public:
    explicit RMimeDataObject(const QMimeData* data) : m_data(data) {}

    bool IsDataAvailable(const char* formatName) const override
    {
        return m_data != nullptr && m_data->hasFormat(QString::fromStdString(ClipboardMimeType(formatName)));
    }
    std::vector<std::uint8_t> GetData(const char* formatName) const override
    {
        // This test also covers null mime data, which the read below would dereference.
        if (!IsDataAvailable(formatName))
            return {};
        const QByteArray bytes = m_data->data(QString::fromStdString(ClipboardMimeType(formatName)));
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }

private:
    const QMimeData* m_data;
};

// Flags combine: a left-button drag with Control held gives MK_LBUTTON | MK_CONTROL.
DWORD KeyStateOf(const QDropEvent& event)
{
    DWORD state = 0;
    const Qt::MouseButtons buttons = event.buttons();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

// The position is relative to the widget and is rounded to whole pixels, so 10.6 becomes 11.
POINT PointOf(const QDropEvent& event)
{
    const QPoint point = event.position().toPoint();
    return POINT{point.x(), point.y()};
}

// Move is tested first, so an effect of 3, copy and move together, becomes a move. With neither
// bit set the action is ignore.
Qt::DropAction ActionOf(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}
} // namespace

// Turns the drag events of one window's widget into calls on its target.
// It lives as a child of the widget, so it goes with it.
class COleDropTarget::RFilter final : public QObject
{
public:
    RFilter(COleDropTarget& target, CWnd& window, QWidget& widget)
        : QObject(&widget), m_target(&target), m_window(&window), m_widget(&widget)
    {
        // Qt delivers no drag events to a widget that does not accept drops.
        widget.setAcceptDrops(true);
        widget.installEventFilter(this);
    }
    ~RFilter() override
    {
        if (m_widget)
            m_widget->setAcceptDrops(false);
    }
    // The target went first: nothing is delivered any more.
    void Detach() { m_target = nullptr; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Once detached, events pass on to the widget as if there were no filter.
        if (m_target == nullptr)
            return false;
        switch (event->type())
        {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        {
            // QDragEnterEvent derives from QDragMoveEvent, so this cast holds for both event
            // types.
            auto& drag = static_cast<QDragMoveEvent&>(*event);
            RMimeDataObject data(drag.mimeData());
            // Starts as none, so a call that ends without assigning an effect leaves the drag
            // refused.
            DROPEFFECT effect = DROPEFFECT_NONE;
            const bool entering = event->type() == QEvent::DragEnter;
            CallFromLoop(
                [&]
                {
                    effect = entering ? m_target->OnDragEnter(m_window, &data, KeyStateOf(drag), PointOf(drag))
                                      : m_target->OnDragOver(m_window, &data, KeyStateOf(drag), PointOf(drag));
                });
            // Kept because OnDrop is given the effect rather than asked for it: if the last move
            // answered DROPEFFECT_COPY, the drop is delivered as a copy.
            m_lastEffect = effect;
            if (effect == DROPEFFECT_NONE)
                drag.ignore();
            else
            {
                drag.setDropAction(ActionOf(effect));
                drag.accept();
            }
            return true;
        }
        case QEvent::DragLeave:
            CallFromLoop([&] { m_target->OnDragLeave(m_window); });
            return true;
        case QEvent::Drop:
        {
            auto& drop = static_cast<QDropEvent&>(*event);
            RMimeDataObject data(drop.mimeData());
            BOOL dropped = FALSE;
            CallFromLoop([&] { dropped = m_target->OnDrop(m_window, &data, m_lastEffect, PointOf(drop)); });
            // The target has the last word: FALSE ignores the drop even when the preceding move
            // was accepted.
            if (dropped)
            {
                drop.setDropAction(ActionOf(m_lastEffect));
                drop.accept();
            }
            else
                drop.ignore();
            return true;
        }
        default:
            return false;
        }
    }

private:
    COleDropTarget* m_target;
    CWnd* m_window;
    QPointer<QWidget> m_widget;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};

// The filter dies with its widget, so the target holds it weakly.
struct COleDropTarget::RRegistration
{
    QPointer<RFilter> filter;
};

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget()
{
    // The filter can outlive the target, so its pointer must be cleared here.
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* window)
{
    // A target serves one window at a time. The old registration goes before the new window is
    // checked, so a failed call leaves the target unregistered.
    Revoke();
    QWidget* widget = window ? GetWindowWidget(window->GetSafeHwnd()) : nullptr;
    if (widget == nullptr)
        return FALSE;
    m_registration = std::make_unique<RRegistration>();
    m_registration->filter = new RFilter(*this, *window, *widget);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (!m_registration)
        return;
    if (RFilter* filter = m_registration->filter.data())
    {
        filter->Detach();
        // Not deleted at once: a target may revoke itself from one of its own callbacks, while the
        // filter's eventFilter is still running.
        filter->deleteLater();
    }
    m_registration.reset();
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, POINT point)
{
    // A derived class that overrides just OnDragOver thereby answers the entering event too.
    return OnDragOver(window, data, keyState, point);
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, POINT)
{
    return FALSE;
}
