#include "FillPainter.h"

#include "PdfJpegPictures.h"
#include "PictureCache.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace calvenne::render {

namespace {

// A pattern's bitmap in the fill's two colours. The bitmap marks the
// pattern's own strokes (the dots of "10%", the lines of a hatch) in white
// and the ground in black, whatever its palette: the strokes take the fill
// colour and the ground the back colour, as the deck's author saw them.
QImage twoColourPattern(const QImage &bitmap, const QColor &strokes, const QColor &ground)
{
    QImage pattern(bitmap.size(), QImage::Format_ARGB32);
    pattern.setDotsPerMeterX(bitmap.dotsPerMeterX());
    pattern.setDotsPerMeterY(bitmap.dotsPerMeterY());
    const QRgb strokePixel = strokes.rgba();
    const QRgb groundPixel = ground.rgba();
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            pattern.setPixel(x, y, qGray(bitmap.pixel(x, y)) < 128 ? groundPixel : strokePixel);
    }
    return pattern;
}

// A picture repeated over the outline at its own size (by its resolution,
// 96 dpi when it gives none) times the fill's scale.
void paintTiles(QPainter &painter, const deck::Fill &fill, const QPainterPath &outline,
                const SheetContext &context)
{
    QImage image = context.pictures.image(context.deck, fill.picture);
    if (image.isNull() || !painter.device())
        return;
    if (fill.pattern)
        image = twoColourPattern(image, context.colour(fill.colour),
                                 context.colour(fill.colour2, fill.opacity2));
    constexpr double kMetresPerInch = 0.0254;
    const double imageDpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * kMetresPerInch : 96;
    const double scale = painter.device()->logicalDpiX() / std::max(imageDpi, 1.0);
    const double sx = std::clamp(fill.tileScale->width(), 0.01, 100.0) * scale;
    const double sy = std::clamp(fill.tileScale->height(), 0.01, 100.0) * scale;
    // Tiles too small to see are not worth millions of draws: stretch.
    if (image.width() * sx < 2 || image.height() * sy < 2) {
        paintPicture(painter, fill.picture, {}, outline.boundingRect(), context);
        return;
    }
    QBrush brush(image);
    const QPointF origin = outline.boundingRect().topLeft();
    brush.setTransform(QTransform::fromScale(sx, sy)
                       * QTransform::fromTranslate(origin.x(), origin.y()));
    painter.fillPath(outline, brush);
}

// A metafile's lines a pixel wide stay a pixel wide however large it is
// played: at much more than the slide pictures' detail they thin away.
double pictureDetail(const SheetContext &context, int picture)
{
    constexpr double kMostMetafileDetail = 2;
    const auto &pictures = context.deck.pictures;
    const bool metafile =
        picture >= 0 && picture < int(pictures.size())
        && (pictures[std::size_t(picture)].format == deck::PictureData::Format::Wmf
            || pictures[std::size_t(picture)].format == deck::PictureData::Format::Emf);
    return metafile ? std::min(context.pictureDetail, kMostMetafileDetail) : context.pictureDetail;
}

// Where the device keeps what it is given (PDF), a metafile is played
// straight onto it, a JPEG photograph goes in as the deck keeps it, and any
// other picture is given whole, so that the device stores it once however
// often and however cropped it is drawn: each over the picture's whole
// frame, `target` widened by the crop, what the crop takes away clipped off.
// A metafile drawn see-through stays a picture, as its shapes would show
// each other.
bool paintedAsKept(QPainter &painter, int picture, const QMarginsF &crop, const QRectF &target,
                   QSize drawn, const SheetContext &context)
{
    if (!context.keepsPictures)
        return false;
    const QSizeF whole(target.width() / (1 - crop.left() - crop.right()),
                       target.height() / (1 - crop.top() - crop.bottom()));
    const QRectF frame(target.topLeft()
                           - QPointF(crop.left() * whole.width(), crop.top() * whole.height()),
                       whole);
    painter.save();
    if (!crop.isNull())
        painter.setClipRect(target, Qt::IntersectClip);
    const QImage standIn = context.jpegs ? context.jpegs->standIn(context.deck, picture) : QImage();
    if (!standIn.isNull()) {
        // Kept as it is drawn: a stand-in's pixels say which photograph it is.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(frame, standIn);
    } else if (painter.opacity() < 1
               || !context.pictures.paintMetafile({painter, frame}, context.deck, picture, drawn)) {
        const QImage image = context.pictures.image(context.deck, picture, drawn);
        if (!image.isNull())
            painter.drawImage(frame, image);
    }
    painter.restore();
    return true;
}

} // namespace

void paintFill(QPainter &painter, const deck::Fill &fill, const QPainterPath &outline,
               const SheetContext &context)
{
    const QRectF bounds = outline.boundingRect();
    switch (fill.type) {
    case deck::Fill::Type::None: return;
    case deck::Fill::Type::Solid:
        painter.fillPath(outline, context.colour(fill.colour, fill.opacity));
        return;
    case deck::Fill::Type::Gradient: {
        // The gradient runs along the fill angle, top to bottom when the
        // angle is 0, with the fill colour where its focus says.
        const double radians = qDegreesToRadians(fill.gradientAngle + 90.0);
        const QPointF direction(std::cos(radians), std::sin(radians));
        const double half =
            (std::abs(direction.x()) * bounds.width() + std::abs(direction.y()) * bounds.height())
            / 2;
        QLinearGradient gradient(bounds.center() - direction * half,
                                 bounds.center() + direction * half);
        const QColor colour = context.colour(fill.colour, fill.opacity);
        const QColor second = context.colour(fill.colour2, fill.opacity2);
        const double at = 1 - std::clamp(std::abs(fill.gradientFocus) / 100.0, 0.0, 1.0);
        if (at <= 0) {
            gradient.setColorAt(0, colour);
            gradient.setColorAt(1, second);
        } else {
            gradient.setColorAt(0, second);
            gradient.setColorAt(at, colour);
            if (at < 1)
                gradient.setColorAt(1, second);
        }
        painter.fillPath(outline, gradient);
        return;
    }
    case deck::Fill::Type::Picture:
        painter.save();
        painter.setOpacity(painter.opacity() * fill.opacity);
        if (fill.tileScale) {
            paintTiles(painter, fill, outline, context);
        } else {
            painter.setClipPath(outline, Qt::IntersectClip);
            paintPicture(painter, fill.picture, {}, bounds, context);
        }
        painter.restore();
        return;
    }
}

void paintPicture(QPainter &painter, int picture, const QMarginsF &crop, const QRectF &target,
                  const SheetContext &context,
                  const std::optional<deck::ColourRef> &transparentColour)
{
    // The pixels the whole picture, crop and all, covers on the device.
    // A picture with a transparent colour comes at its own size: scaling
    // would blend that colour into its neighbours and leave a fringe.
    QSize drawn;
    const double keptWidth = 1 - crop.left() - crop.right();
    const double keptHeight = 1 - crop.top() - crop.bottom();
    if (!transparentColour && keptWidth > 0 && keptHeight > 0) {
        const QTransform device = painter.combinedTransform();
        drawn = (QSizeF(target.width() * std::hypot(device.m11(), device.m12()) / keptWidth,
                        target.height() * std::hypot(device.m21(), device.m22()) / keptHeight)
                 * pictureDetail(context, picture))
                    .toSize();
    }
    if (!drawn.isEmpty() && paintedAsKept(painter, picture, crop, target, drawn, context))
        return;
    QImage image = context.pictures.image(context.deck, picture, drawn);
    if (image.isNull())
        return;
    if (transparentColour) {
        // Pixels of exactly that colour are left clear, as in the program
        // that set it.
        const QImage mask =
            image.createMaskFromColor(context.colour(*transparentColour).rgb(), Qt::MaskOutColor);
        image = image.convertToFormat(QImage::Format_ARGB32);
        image.setAlphaChannel(mask);
    }
    const QRectF whole(QPointF(0, 0), QSizeF(image.size()));
    const QRectF source(whole.left() + crop.left() * whole.width(),
                        whole.top() + crop.top() * whole.height(),
                        whole.width() * (1 - crop.left() - crop.right()),
                        whole.height() * (1 - crop.top() - crop.bottom()));
    if (source.width() <= 0 || source.height() <= 0)
        return;
    painter.drawImage(target, image, source);
}

} // namespace calvenne::render
