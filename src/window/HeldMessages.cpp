/*
 * Installs a static handler that copies each non-fatal Qt message into the one live instance's
 * list under a single mutex. release() replays that list through the handler that was installed
 * before, and the destructor puts that handler back.
 */
#include "HeldMessages.h"

#include <QMutex>

namespace calvenne::window {

namespace {

// Qt's back ends may speak from threads of their own.
QMutex heldLock;
HeldMessages *holding = nullptr;

} // namespace

HeldMessages::HeldMessages()
{
    const QMutexLocker locker(&heldLock);
    Q_ASSERT(!holding);
    // The assertion keeps one instance at a time, since hold() is static and finds its target only
    // through this pointer.
    holding = this;
    m_previous = qInstallMessageHandler(&HeldMessages::hold);
}

HeldMessages::~HeldMessages()
{
    qInstallMessageHandler(m_previous);
    const QMutexLocker locker(&heldLock);
    holding = nullptr;
}

void HeldMessages::hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QMutexLocker locker(&heldLock);
    if (!holding)
        return;
    // Qt ends the program after a fatal message: it is not held back.
    if (type == QtFatalMsg) {
        holding->m_previous(type, context, text);
        return;
    }
    holding->m_held.append(
        {type, context.file, context.line, context.function, context.category, text});
}

void HeldMessages::release()
{
    QList<Message> held;
    {
        const QMutexLocker locker(&heldLock);
        // Swapped out under the lock and replayed after it: a message the earlier handler raises
        // comes back to hold(), which would otherwise wait on this non-recursive lock.
        held.swap(m_held);
    }
    for (const Message &message : held) {
        const auto text = [](const QByteArray &bytes) {
            // A null field stays a null pointer rather than becoming an empty string.
            return bytes.isNull() ? nullptr : bytes.constData();
        };
        const QMessageLogContext context(text(message.file), message.line, text(message.function),
                                         text(message.category));
        m_previous(message.type, context, message.text);
    }
}

} // namespace calvenne::window
