/*
 * Works out how large a played picture is and gets it ready, then has a player draw either into a
 * picture of its own or onto another painter. playedSize gives the pixel size, clearPicture makes
 * a transparent picture of it, and both paths of playPicture apply setPlayingHints, so either way
 * is drawn with the same smoothing.
 */
#include "PlayedPicture.h"

#include <QPainter>

#include <algorithm>
#include <new>

namespace calvenne::render {

namespace {

constexpr double kPixelsPerInch = 192;

} // namespace

QSize playedSize(QSizeF inches, QSize asked)
{
    if (asked.isValid() && !asked.isEmpty())
        return asked;
    double scale = kPixelsPerInch;
    // For 20 by 10 inches: largest is 3840, past 2048, so scale becomes 192 × 2048 / 3840 = 102.4
    // and the size 2048 by 1024.
    const double largest = std::max(inches.width(), inches.height()) * scale;
    if (largest > kMaxPlayedSide)
        scale *= kMaxPlayedSide / largest;
    // Truncation could leave a tiny side at zero pixels; it is kept at one.
    return QSize(std::max(1, int(inches.width() * scale)),
                 std::max(1, int(inches.height() * scale)));
}

QImage clearPicture(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A null image means the pixels could not be allocated.
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(Qt::transparent);
    return image;
}

void setPlayingHints(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
}

QTransform frameOnto(const QRectF &frame, QSize picture)
{
    // Qt applies the left transform first: frame (10,20,100,50) onto 200 by 100 takes (10,20) to
    // (0,0) and (110,70) to (200,100).
    return QTransform::fromTranslate(-frame.left(), -frame.top())
           * QTransform::fromScale(picture.width() / frame.width(),
                                   picture.height() / frame.height());
}

QImage playPicture(QSize size, const PlayOnto *onto, const std::function<void(QPainter &)> &play)
{
    if (!onto) {
        QImage image = clearPicture(size);
        QPainter painter(&image);
        setPlayingHints(painter);
        play(painter);
        painter.end();
        return image;
    }
    QPainter &painter = onto->painter;
    // The caller's transform and clip come back at restore, on success or failure.
    painter.save();
    painter.translate(onto->target.topLeft());
    painter.scale(onto->target.width() / size.width(), onto->target.height() / size.height());
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::IntersectClip);
    setPlayingHints(painter);
    try {
        play(painter);
    } catch (...) {
        painter.restore();
        throw;
    }
    painter.restore();
    return {};
}

} // namespace calvenne::render
