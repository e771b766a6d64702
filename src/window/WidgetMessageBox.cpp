#include "WidgetMessageBox.h"

#include <QMessageBox>

namespace calvenne::window {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void WidgetMessageBox::Show(const QString &text, const QString &title, MessageIcon icon,
                            MessageButtons buttons)
{
    QMessageBox box(qtIcon(icon), title.isEmpty() ? QStringLiteral("Calvenne") : title, text,
                    buttons == MessageButtons::Ok ? QMessageBox::Ok
                                                  : QMessageBox::Ok | QMessageBox::Cancel,
                    m_parent);
    // The window stays on top of everything; its messages must not hide behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace calvenne::window
