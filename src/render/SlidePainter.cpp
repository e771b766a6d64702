#include "SlidePainter.h"

#include "AutomationError.h"
#include "FillPainter.h"
#include "PictureCache.h"
#include "ShapePainter.h"

#include <QPainter>

#include <new>

namespace calvenne {

namespace {

constexpr double kEmuPerInch = 914400.0;
constexpr double kMetresPerInch = 0.0254;
// No slide picture is larger than this many pixels a side.
constexpr int kMaxSide = 16384;

// The master's placeholders are not drawn on its slides, except the date,
// footer and slide number as the slide's header and footer settings say.
bool showsOnSlide(const ShapeModel &masterShape, const HeaderFooter &settings)
{
    constexpr int kDate = 7, kSlideNumber = 8, kFooter = 9;
    if (!masterShape.placeholderType)
        return masterShape.kind != ShapeModel::Kind::Placeholder;
    switch (*masterShape.placeholderType) {
    case kDate: return settings.date;
    case kSlideNumber: return settings.slideNumber;
    case kFooter: return settings.footer;
    default: return false;
    }
}

// The page with its background. A plain colour is filled in one go. A
// gradient or picture is drawn once per deck where slides take it from
// their master (most do), and the drawn page is copied for each of them.
QImage page(const Fill &background, bool fromMaster, QSize size, int dpi,
            const SheetContext &context)
{
    const bool plain = background.type == Fill::Type::None
                       || (background.type == Fill::Type::Solid && background.opacity >= 1);
    const auto draw = [&] {
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull())
            throw std::bad_alloc();
        image.setDotsPerMeterX(qRound(dpi / kMetresPerInch));
        image.setDotsPerMeterY(qRound(dpi / kMetresPerInch));
        if (plain) {
            image.fill(context.colour(background.type == Fill::Type::None
                                          ? ColourRef::fromScheme(ColourScheme::Background)
                                          : background.colour));
            return image;
        }
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath whole;
        whole.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
        paintFill(painter, background, whole, context);
        return image;
    };
    if (plain || !fromMaster)
        return draw();
    // The same master's background looks different under another colour
    // scheme.
    QByteArray key = "background " + QByteArray::number(quintptr(&background)) + ' '
                     + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
    for (const quint32 colour : context.scheme.colours)
        key += ' ' + QByteArray::number(colour, 16);
    return context.pictures.drawing(context.deck, key, draw);
}

} // namespace

QImage SlidePainter::render(const DeckModel &deck, int slideIndex, int dpi, PictureCache &pictures)
{
    const SlideModel &slide = deck.slides.at(std::size_t(slideIndex));
    const double pixelsPerEmu = dpi / kEmuPerInch;
    const QSize size(qRound(deck.slideSize.width() * pixelsPerEmu),
                     qRound(deck.slideSize.height() * pixelsPerEmu));
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSide
        || size.height() > kMaxSide)
        throw AutomationError(
            QStringLiteral("The slide size gives no picture at %1 dpi.").arg(dpi));

    const MasterModel *master = slide.master >= 0 && slide.master < int(deck.masters.size())
                                    ? &deck.masters[std::size_t(slide.master)]
                                    : nullptr;
    const SheetContext context{
        deck,         slide.scheme,       master ? &master->textStyles : nullptr,
        slide.number, slide.headerFooter, pictures};
    const bool masterBackground = master && slide.followMasterBackground;
    QImage image = page(masterBackground ? master->background.fill : slide.background.fill,
                        masterBackground, size, dpi, context);

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    const ShapePainter shapes(context, image, pixelsPerEmu);
    const QTransform mapping = QTransform::fromScale(pixelsPerEmu, pixelsPerEmu);
    if (master && slide.followMasterObjects) {
        for (const ShapeModel &shape : master->shapes) {
            if (showsOnSlide(shape, slide.headerFooter))
                shapes.draw(painter, shape, mapping);
        }
    }
    for (const ShapeModel &shape : slide.shapes)
        shapes.draw(painter, shape, mapping);
    return image;
}

} // namespace calvenne
