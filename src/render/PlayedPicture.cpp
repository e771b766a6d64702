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
    const double largest = std::max(inches.width(), inches.height()) * scale;
    if (largest > kMaxPlayedSide)
        scale *= kMaxPlayedSide / largest;
    return QSize(std::max(1, int(inches.width() * scale)),
                 std::max(1, int(inches.height() * scale)));
}

QImage clearPicture(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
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
    return QTransform::fromTranslate(-frame.left(), -frame.top())
           * QTransform::fromScale(picture.width() / frame.width(),
                                   picture.height() / frame.height());
}

} // namespace calvenne::render
