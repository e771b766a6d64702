/*
 * Shows the automation layer's messages as a blocking QMessageBox, translating its icon and button
 * choices into Qt's.
 */
#include "WidgetMessageBox.h"

#include <QMessageBox>

namespace calvenne::window {

namespace {

QMessageBox::Icon qtIcon(automation::MessageIcon icon)
{
    switch (icon) {
    case automation::MessageIcon::None: return QMessageBox::NoIcon;
    case automation::MessageIcon::Information: return QMessageBox::Information;
    case automation::MessageIcon::Error: return QMessageBox::Critical;
    }
    // Reached only for a value outside the three listed; such a value shows no icon.
    return QMessageBox::NoIcon;
}

} // namespace

void WidgetMessageBox::Show(const QString &text, const QString &title, automation::MessageIcon icon,
                            automation::MessageButtons buttons)
{
    // Any buttons value but Ok offers Ok and Cancel; exec's answer is dropped, so the caller never
    // learns which button was pressed.
    QMessageBox box(qtIcon(icon), title.isEmpty() ? QStringLiteral("Calvenne") : title, text,
                    buttons == automation::MessageButtons::Ok
                        ? QMessageBox::Ok
                        : QMessageBox::Ok | QMessageBox::Cancel,
                    m_parent);
    // The window stays on top of everything; its messages must not hide behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace calvenne::window
