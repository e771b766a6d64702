#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace calvenne::window {

// Holds back what Qt says (its warnings and the like) for as long as it
// lives, for a caller that may say it better in one line of its own. One at
// a time; what it holds is passed on by release() or dropped with it.
class HeldMessages {
public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages &) = delete;
    HeldMessages &operator=(const HeldMessages &) = delete;

    // Passes what was held on to the handler that was there before, in order.
    void release();

private:
    struct Message {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString text;
    };
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler m_previous;
    QList<Message> m_held;
};

} // namespace calvenne::window
