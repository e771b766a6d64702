#include "SlidePainter.h"

#include "AutomationError.h"
#include "FillPainter.h"
#include "ShapePainter.h"

#include <QPainter>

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

} // namespace

QImage SlidePainter::render(const DeckModel &deck, int slideIndex, int dpi, PictureCache &pictures)
{
    const SlideModel &slide = deck.slides.at(std::size_t(slideIndex));
    const double pixelsPerEmu = dpi / kEmuPerInch;
    const QSize size(qRound(deck.slideSize.width() * pixelsPerEmu),
                     qRound(deck.slideSize.height() * pixelsPerEmu));
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSide
        || size.height() > kMaxSide)
        throw AutomationError(QStringLiteral("The slide size gives no picture at %1 dpi.").arg(dpi));

    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / kMetresPerInch));
    image.setDotsPerMeterY(qRound(dpi / kMetresPerInch));
    image.fill(Qt::white);

    const MasterModel *master =
        slide.master >= 0 && slide.master < int(deck.masters.size())
        ? &deck.masters[std::size_t(slide.master)]
        : nullptr;
    const SheetContext context{deck, slide.scheme, master ? &master->textStyles : nullptr,
                               slide.number, slide.headerFooter, pictures};

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    const Fill &background = master && slide.followMasterBackground ? master->background.fill
                                                                    : slide.background.fill;
    QPainterPath page;
    page.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
    if (background.type == Fill::Type::None)
        painter.fillPath(page, context.colour(ColourRef::fromScheme(ColourScheme::Background)));
    else
        paintFill(painter, background, page, context);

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
