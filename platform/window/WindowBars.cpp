/*
 * Draws a window's own scroll bars as Qt widgets and reports the user's actions on them as scroll
 * messages. The values live in the window's record under the table lock, and the Qt bar only
 * pictures them. Clicks and drags go through Act, Track and Send to the window procedure; a new
 * position comes back through EditWindowScrollValues, which changes the record and redraws the
 * bar. LayOutScrollBars creates a bar when its style first asks for one and places it again on
 * later calls.
 */
#include "platform/window/WindowBars.h"

#include "platform/window/ExceptionReporter.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowInternals.h"
#include "platform/window/WindowWidget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <climits>
#include <utility>

using namespace window_detail;

namespace
{
// The bar number indexes the record's two-element scroll and bars arrays, so a value such as
// SB_CTL has to be refused before it gets that far.
bool OwnBar(int bar)
{
    return bar == SB_HORZ || bar == SB_VERT;
}

// Qt's bar moves itself on every action; this one tells the window and goes
// back to where it was until the window sets a new position. A drag moves
// only the thumb (tracking is off), and the window hears each track
// position as it goes.
class RWindowScrollBar : public QScrollBar
{
public:
    RWindowScrollBar(HWND window, int bar, QWidget* parent)
        : QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, parent), m_window(window), m_bar(bar)
    {
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        setTracking(false);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Act(action); });
        connect(this, &QAbstractSlider::sliderMoved, this, [this](int pos) { Track(pos); });
        connect(this, &QAbstractSlider::sliderReleased, this,
                [this] { Send(SB_THUMBPOSITION, sliderPosition()); });
    }

    void Show(const RScrollValues& values)
    {
        // With the thumb held, setValue and setSliderPosition emit sliderMoved, which would come
        // back through Track as another SB_THUMBTRACK while the window is still answering the
        // first.
        const QSignalBlocker quiet(this);
        const bool dragging = isSliderDown();
        // setValue below moves the thumb as well, so a held thumb's place is kept here and
        // restored after the new range is in.
        const int dragged = sliderPosition();
        // Qt's range ends where the last page starts, as the position does.
        setRange(values.min, values.MaxPos());
        setPageStep(static_cast<int>(std::min<UINT>(values.page, INT_MAX)));
        setValue(values.pos);
        if (dragging)
            setSliderPosition(dragged);
        m_disabledArrows = values.disabledArrows;
        setEnabled(values.CanScroll() && values.disabledArrows != ESB_DISABLE_BOTH);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton)
            m_pressed = true;
        QScrollBar::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt's handler comes first because it emits sliderReleased, so that SB_THUMBPOSITION
        // reaches the window before SB_ENDSCROLL.
        QScrollBar::mouseReleaseEvent(event);
        if (!std::exchange(m_pressed, false))
            return;
        Send(SB_ENDSCROLL, 0);
        // A position the window did not take goes back.
        RScrollValues values;
        if (ReadWindowScrollValues(m_window, m_bar, values))
            Show(values);
    }

    // The wheel belongs to the window, whose widget hears it from here.
    void wheelEvent(QWheelEvent* event) override
    {
        event->accept();
        QWheelEvent forwarded(mapToParent(event->position()), event->globalPosition(), event->pixelDelta(),
                              event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                              event->inverted());
        QCoreApplication::sendEvent(parentWidget(), &forwarded);
    }

private:
    // Qt emits actionTriggered after moving the slider position but before taking it over as the
    // value. Putting the position back to value() therefore cancels the move: at value 10 with a
    // page of 5, a page click makes the position 15, it returns to 10, and the window gets
    // SB_PAGEDOWN to decide on.
    void Act(int action)
    {
        WORD code;
        switch (action)
        {
        case SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case SliderToMinimum:
            code = SB_TOP;
            break;
        case SliderToMaximum:
            code = SB_BOTTOM;
            break;
        default:
            return; // drags are heard through sliderMoved and sliderReleased
        }
        {
            const QSignalBlocker quiet(this);
            setSliderPosition(value());
        }
        const bool back = code == SB_LINEUP || code == SB_PAGEUP || code == SB_TOP;
        if (!(m_disabledArrows & (back ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN)))
            Send(code, 0);
    }

    // The message holds only the low 16 bits of the position, so 70000 arrives as 4464. The full
    // number is stored in trackPos first, and the lock is released before the window procedure
    // runs.
    void Track(int pos)
    {
        {
            std::lock_guard lock(TableLock());
            if (const RRecordPtr record = FindRecord(m_window))
                record->scroll[m_bar].trackPos = pos;
        }
        Send(SB_THUMBTRACK, pos);
    }

    void Send(WORD code, int pos) const
    {
        const HWND window = m_window;
        if (!IsWindow(window) || !IsWindowEnabled(window))
            return;
        const UINT message = m_bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
        CallFromLoop([&] { SendMessage(window, message, MAKEWPARAM(code, static_cast<WORD>(pos)), 0); });
    }

    HWND m_window;
    int m_bar;
    UINT m_disabledArrows = ESB_ENABLE_BOTH;
    bool m_pressed = false;
};

// Copies under the lock and draws after releasing it. Away from the Qt thread nothing is drawn,
// and the record keeps the values for the next drawing. The cast relies on bars holding only what
// LayOutScrollBars creates.
void ShowValues(const RRecordPtr& record, int bar)
{
    if (!IsQtThread())
        return;
    RScrollValues values;
    QPointer<QScrollBar> drawn;
    {
        std::lock_guard lock(TableLock());
        values = record->scroll[bar];
        drawn = record->bars[bar];
    }
    if (drawn)
        static_cast<RWindowScrollBar*>(drawn.data())->Show(values);
}
} // namespace

bool EditWindowScrollValues(HWND window, int bar, const std::function<void(RScrollValues&)>& edit)
{
    const RRecordPtr record = FindRecord(window);
    if (!record || !OwnBar(bar))
        return false;
    {
        std::lock_guard lock(TableLock());
        // edit runs with the table lock held, so it must only change the values and not send
        // messages.
        edit(record->scroll[bar]);
    }
    ShowValues(record, bar);
    return true;
}

bool ReadWindowScrollValues(HWND window, int bar, RScrollValues& values)
{
    std::lock_guard lock(TableLock());
    const RRecordPtr record = FindRecord(window);
    if (!record || !OwnBar(bar))
        return false;
    values = record->scroll[bar];
    return true;
}

void window_detail::LayOutScrollBars(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    if (!record || !IsQtThread())
        return;
    for (int bar : {SB_HORZ, SB_VERT})
    {
        bool shown;
        QRect place;
        QPointer<RWindowWidget> widget;
        QPointer<QScrollBar> drawn;
        {
            std::lock_guard lock(TableLock());
            shown = record->BarShown(bar);
            // A 200 by 100 window with both styles has a 184 by 84 client area: the vertical bar
            // starts at x 184, the horizontal one at y 84, and a 16 by 16 corner is left over.
            place = bar == SB_VERT
                        ? QRect(record->ClientWidth(), 0, kWindowScrollBarThickness, record->ClientHeight())
                        : QRect(0, record->ClientHeight(), record->ClientWidth(), kWindowScrollBarThickness);
            widget = record->widget;
            drawn = record->bars[bar];
        }
        if (!widget)
            return;
        if (!shown)
        {
            if (drawn)
                drawn->hide();
            continue;
        }
        if (!drawn)
        {
            drawn = new RWindowScrollBar(window, bar, widget.data());
            std::lock_guard lock(TableLock());
            record->bars[bar] = drawn;
        }
        ShowValues(record, bar);
        drawn->setGeometry(place);
        drawn->raise();
        drawn->show();
    }
    if (const QPointer<RWindowWidget> widget = record->widget)
        widget->update(); // the corner between two bars
}
