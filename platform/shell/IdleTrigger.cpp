/*
 * Sees each event on its way through the application by a filter on the QCoreApplication object
 * and notes in one flag that the interface may be out of date; RunIfWanted uses the flag up.
 */
#include "platform/shell/IdleTrigger.h"

#include <QCoreApplication>

RIdleTrigger::RIdleTrigger()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

RIdleTrigger::~RIdleTrigger()
{
    // Looked up again, since the application object may be gone by now.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool RIdleTrigger::WakesIdle(QEvent::Type type)
{
    switch (type)
    {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Expose:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::ChildPolished:
    case QEvent::DeferredDelete:
    case QEvent::Timer:
        return false;
    default:
        return true;
    }
}

bool RIdleTrigger::eventFilter(QObject*, QEvent* event)
{
    if (!m_inPass && WakesIdle(event->type()))
        m_wanted = true;
    // False lets the event go on to its receiver.
    return false;
}
