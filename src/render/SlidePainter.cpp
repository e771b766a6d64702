#include "SlidePainter.h"

#include "AutomationError.h"
#include "FillPainter.h"
#include "MasterLayer.h"
#include "PictureCache.h"
#include "ShapePainter.h"

#include <QPainter>

#include <new>
#include <vector>

namespace calvenne::render {

namespace {

constexpr double kEmuPerInch = 914400.0;
constexpr double kMetresPerInch = 0.0254;
// No slide picture is larger than this many pixels a side.
constexpr int kMaxSide = 16384;

bool isPlain(const deck::Fill &background)
{
    return background.type == deck::Fill::Type::None
           || (background.type == deck::Fill::Type::Solid && background.opacity >= 1);
}

QColor plainColour(const deck::Fill &background, const SheetContext &context)
{
    return context.colour(background.type == deck::Fill::Type::None
                              ? deck::ColourRef::fromScheme(deck::ColourScheme::Background)
                              : background.colour);
}

// The background on a page of `size`. A page drawn from the master's
// background starts white, as a picture would show through to it.
void paintBackground(QPainter &painter, const deck::Fill &background, QSizeF size,
                     const SheetContext &context)
{
    const QRectF whole(QPointF(0, 0), size);
    if (isPlain(background)) {
        painter.fillRect(whole, plainColour(background, context));
        return;
    }
    painter.fillRect(whole, Qt::white);
    QPainterPath outline;
    outline.addRect(whole);
    paintFill(painter, background, outline, context);
}

// The page with its background. A plain colour is filled in one go. A
// gradient or picture is drawn once per deck where slides take it from
// their master (most do), and the drawn page is copied for each of them.
QImage page(const deck::Fill &background, bool fromMaster, QSize size, int dpi,
            const SheetContext &context)
{
    const bool plain = isPlain(background);
    const auto draw = [&] {
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull())
            throw std::bad_alloc();
        image.setDotsPerMeterX(qRound(dpi / kMetresPerInch));
        image.setDotsPerMeterY(qRound(dpi / kMetresPerInch));
        if (plain) {
            image.fill(plainColour(background, context));
            return image;
        }
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        paintBackground(painter, background, QSizeF(size), context);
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

// A slide's master, where it has one, and what its shapes are drawn with.
struct Sheet {
    const deck::SlideModel &slide;
    const deck::MasterModel *master;
    SheetContext context;

    Sheet(const deck::DeckModel &deck, int slideIndex, PictureCache &pictures,
          double pictureDetail = 1, bool ligatures = true)
        : slide(deck.slides.at(std::size_t(slideIndex))),
          master(slide.master >= 0 && slide.master < int(deck.masters.size())
                     ? &deck.masters[std::size_t(slide.master)]
                     : nullptr),
          context{deck,          slide.scheme,       master ? &master->textStyles : nullptr,
                  slide.number,  slide.headerFooter, pictures,
                  pictureDetail, ligatures}
    {
    }

    bool masterBackground() const { return master && slide.followMasterBackground; }
    const deck::Fill &background() const
    {
        return masterBackground() ? master->background.fill : slide.background.fill;
    }

    // The master's shapes the slide shows, back to front.
    MasterShapes masterShapes() const
    {
        return master && slide.followMasterObjects ? masterShapesShown(*master, slide.headerFooter)
                                                   : MasterShapes{};
    }

    using Shapes = std::vector<const deck::ShapeModel *>;

    // `from` on of the master's shapes, then the slide's own.
    Shapes shapesFrom(const MasterShapes &masterShapes, std::size_t from) const
    {
        Shapes shapes(masterShapes.shown.cbegin() + std::ptrdiff_t(from),
                      masterShapes.shown.cend());
        for (const deck::ShapeModel &shape : slide.shapes)
            shapes.push_back(&shape);
        return shapes;
    }

    // `metrics`: the device text is measured on.
    void paintShapes(QPainter &painter, const QPaintDevice &metrics, double pixelsPerEmu,
                     Shapes::const_iterator first, Shapes::const_iterator last) const
    {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        const ShapePainter shapes(context, metrics, pixelsPerEmu);
        const QTransform mapping = QTransform::fromScale(pixelsPerEmu, pixelsPerEmu);
        for (auto shape = first; shape != last; ++shape)
            shapes.draw(painter, **shape, mapping);
    }
};

} // namespace

QImage SlidePainter::render(const deck::DeckModel &deck, int slideIndex, int dpi,
                            PictureCache &pictures)
{
    const double pixelsPerEmu = dpi / kEmuPerInch;
    const QSize size(qRound(deck.slideSize.width() * dpi / kEmuPerInch),
                     qRound(deck.slideSize.height() * dpi / kEmuPerInch));
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSide
        || size.height() > kMaxSide)
        throw automation::AutomationError(
            QStringLiteral("The slide size gives no picture at %1 dpi.").arg(dpi));

    const Sheet sheet(deck, slideIndex, pictures);
    const MasterShapes masterShapes = sheet.masterShapes();
    // The master's shapes that look alike on every slide are drawn with its
    // background once, under a key of all that changes how they look.
    std::size_t perSlide = 0;
    QImage image;
    if (sheet.masterBackground() && masterShapes.alike > 0) {
        perSlide = masterShapes.alike;
        QByteArray key = "master layer " + QByteArray::number(sheet.slide.master) + ' '
                         + QByteArray::number(qulonglong(masterShapes.alikeEnd)) + ' '
                         + QByteArray::number(size.width()) + 'x'
                         + QByteArray::number(size.height());
        for (const quint32 colour : sheet.context.scheme.colours)
            key += ' ' + QByteArray::number(colour, 16);
        image = pictures.drawing(deck, key, [&] {
            QImage layer = page(sheet.background(), false, size, dpi, sheet.context);
            QPainter painter(&layer);
            const auto &alike = masterShapes.shown;
            sheet.paintShapes(painter, layer, pixelsPerEmu, alike.cbegin(),
                              alike.cbegin() + std::ptrdiff_t(perSlide));
            return layer;
        });
    } else {
        image = page(sheet.background(), sheet.masterBackground(), size, dpi, sheet.context);
    }
    const Sheet::Shapes shapes = sheet.shapesFrom(masterShapes, perSlide);
    QPainter painter(&image);
    sheet.paintShapes(painter, image, pixelsPerEmu, shapes.cbegin(), shapes.cend());
    return image;
}

void SlidePainter::paint(QPainter &painter, const deck::DeckModel &deck, int slideIndex, int dpi,
                         double pictureDetail, PictureCache &pictures, PdfJpegPictures *jpegs)
{
    const double pixelsPerEmu = dpi / kEmuPerInch;
    // Fonts are hinted to the device's pixels: laid out on a picture of the
    // same resolution, the text breaks into the same lines, glyph for glyph
    // where the picture has it.
    QImage metrics(1, 1, QImage::Format_RGB32);
    metrics.setDotsPerMeterX(qRound(dpi / kMetresPerInch));
    metrics.setDotsPerMeterY(qRound(dpi / kMetresPerInch));
    Sheet sheet(deck, slideIndex, pictures, pictureDetail, false);
    sheet.context.keepsPictures = true;
    sheet.context.jpegs = jpegs;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paintBackground(painter, sheet.background(), QSizeF(deck.slideSize) * pixelsPerEmu,
                    sheet.context);
    painter.restore();
    const Sheet::Shapes shapes = sheet.shapesFrom(sheet.masterShapes(), 0);
    sheet.paintShapes(painter, metrics, pixelsPerEmu, shapes.cbegin(), shapes.cend());
}

} // namespace calvenne::render
