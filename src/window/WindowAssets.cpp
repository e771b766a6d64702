/*
 * Loads the window's pictures, icon and sound from the compiled-in Qt resources; each call reads
 * the resource anew and returns its own object.
 */
#include "WindowAssets.h"

#include <QFile>

namespace calvenne::window::WindowAssets {

QPixmap background()
{
    return QPixmap(QStringLiteral(":/window/background.gif"));
}

QPixmap greenBall()
{
    return QPixmap(QStringLiteral(":/window/ball-green.png"));
}

QPixmap redBall()
{
    return QPixmap(QStringLiteral(":/window/ball-red.png"));
}

QIcon applicationIcon()
{
    QIcon icon;
    // Each size is registered with its own file, so Qt can pick the closest one for each use.
    for (int size : {16, 24, 32, 48})
        icon.addFile(QStringLiteral(":/window/calvenne-%1.png").arg(size), QSize(size, size));
    return icon;
}

QByteArray startupSound()
{
    QFile file(QStringLiteral(":/window/startup.wav"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace calvenne::window::WindowAssets
