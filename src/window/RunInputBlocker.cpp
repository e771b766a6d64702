/*
 * Installs an application-wide event filter for its lifetime. The filter swallows input events
 * addressed to any widget whose top-level window is the given one. An application object must
 * exist when it is constructed and when it is destroyed.
 */
#include "RunInputBlocker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace calvenne::window {

RunInputBlocker::RunInputBlocker(QWidget &window) : m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

RunInputBlocker::~RunInputBlocker()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool RunInputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    // Objects that are not widgets, and widgets of other windows, pass untouched.
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    // Returning true consumes the event, so no widget of the window ever sees it.
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

} // namespace calvenne::window
