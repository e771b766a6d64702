#include "QtFormPlatform.h"

#include "WordColour.h"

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
    return unlessEmpty(QFileDialog::getOpenFileName(m_window));
}

std::optional<QString> QtFormPlatform::chooseFolder(const QString &title)
{
    return unlessEmpty(QFileDialog::getExistingDirectory(m_window, title));
}

std::optional<WordColor> QtFormPlatform::chooseColour(WordColor current)
{
    const QColor colour = QColorDialog::getColor(toQColor(current), m_window);
    if (!colour.isValid())
        return std::nullopt;
    return toWordColor(colour);
}

std::optional<QString> QtFormPlatform::askText(const QString &title, const QString &prompt)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_window, title, prompt, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void QtFormPlatform::openFolder(const QString &path)
{
    // The desktop's file manager through its URL handler: the path is data,
    // never part of a command.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtFormPlatform::playSound(const QByteArray &wave)
{
    m_player.play(wave);
}

} // namespace calvenne::window
