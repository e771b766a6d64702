#include "QtFormPlatform.h"

#include "WordColour.h"
#include "X11Display.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QUrl>

namespace calvenne::window {

namespace {

std::optional<QString> unlessEmpty(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> QtFormPlatform::chooseFile()
{
    return unlessEmpty(QFileDialog::getOpenFileName(
        m_window, QString(), QString(),
        QStringLiteral("演示文稿 (*.ppt *.pptx *.PPT *.PPTX);;所有文件 (*)")));
}

std::optional<QString> QtFormPlatform::chooseFolder(const QString &title)
{
    return unlessEmpty(QFileDialog::getExistingDirectory(m_window, title));
}

std::optional<automation::WordColor> QtFormPlatform::chooseColour(automation::WordColor current)
{
    const QColor colour = QColorDialog::getColor(toQColor(current), m_window);
    if (!colour.isValid())
        return std::nullopt;
    return toWordColor(colour);
}

std::optional<QString> QtFormPlatform::askText(const QString &title, const QString &prompt)
{
    QInputDialog dialog(m_window);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // Over the window, not where a window manager puts a new window (the
    // screen's corner, for a window whose owner has no frame).
    if (m_window) {
        dialog.adjustSize();
        dialog.move(m_window->frameGeometry().center() - dialog.rect().center());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool QtFormPlatform::openFolder(const QString &path)
{
    // The desktop's file manager through its URL handler: the path is data,
    // never part of a command.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtFormPlatform::playSound(const QByteArray &wave)
{
    m_player.play(wave);
}

bool QtFormPlatform::composites()
{
    return compositorRuns();
}

} // namespace calvenne::window
