#include "SlidePainter.h"

#include "AutomationError.h"
#include "FillPainter.h"
#include "MasterLayer.h"
#include "PictureCache.h"
#include "ShapePainter.h"

#include <QPainter>

#include <new>
#include <vector>

namespace calvenne {

namespace {

constexpr double kEmuPerInch = 914400.0;
constexpr double kMetresPerInch = 0.0254;
// No slide picture is larger than this many pixels a side.
constexpr int kMaxSide = 16384;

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
    const QSize size(qRound(deck.slideSize.width() * dpi / kEmuPerInch),
                     qRound(deck.slideSize.height() * dpi / kEmuPerInch));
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
    const MasterShapes masterShapes = master && slide.followMasterObjects
                                          ? masterShapesShown(*master, slide.headerFooter)
                                          : MasterShapes{};
    const double pixelsPerEmu = dpi / kEmuPerInch;
    const QTransform mapping = QTransform::fromScale(pixelsPerEmu, pixelsPerEmu);
    const auto drawShapes = [&](QImage &image, auto first, auto last) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        const ShapePainter shapes(context, image, pixelsPerEmu);
        for (auto shape = first; shape != last; ++shape)
            shapes.draw(painter, **shape, mapping);
    };

    // The master's shapes that look alike on every slide are drawn with its
    // background once, under a key of all that changes how they look.
    auto perSlide = masterShapes.shown.cbegin();
    QImage image;
    if (masterBackground && masterShapes.alike > 0) {
        perSlide += std::ptrdiff_t(masterShapes.alike);
        QByteArray key = "master layer " + QByteArray::number(slide.master) + ' '
                         + QByteArray::number(qulonglong(masterShapes.alikeEnd)) + ' '
                         + QByteArray::number(size.width()) + 'x'
                         + QByteArray::number(size.height());
        for (const quint32 colour : context.scheme.colours)
            key += ' ' + QByteArray::number(colour, 16);
        image = pictures.drawing(deck, key, [&] {
            QImage layer = page(master->background.fill, false, size, dpi, context);
            drawShapes(layer, masterShapes.shown.cbegin(), perSlide);
            return layer;
        });
    } else {
        image = page(masterBackground ? master->background.fill : slide.background.fill,
                     masterBackground, size, dpi, context);
    }

    std::vector<const ShapeModel *> shapes(perSlide, masterShapes.shown.cend());
    for (const ShapeModel &shape : slide.shapes)
        shapes.push_back(&shape);
    drawShapes(image, shapes.cbegin(), shapes.cend());
    return image;
}

} // namespace calvenne
