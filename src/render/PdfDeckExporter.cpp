#include "PdfDeckExporter.h"

#include "AutomationError.h"
#include "PdfOutlineUpdate.h"
#include "PdfWrittenDocument.h"
#include "SlidePainter.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <optional>

namespace calvenne::render {

namespace {

constexpr double kEmuPerPoint = 12700.0;
// The page's units: those of the slide pictures at their default
// resolution, so that text is laid out as on them. Pictures are made for
// the detail of 1200 dots an inch (most photographs keep their own size,
// metafiles are played at up to the players' largest size).
constexpr int kUnitsPerInch = 96;
constexpr double kPictureDetail = 1200.0 / kUnitsPerInch;

QPageLayout slidePage(const deck::DeckModel &deck)
{
    const QSizeF points = deck.slideSize / kEmuPerPoint;
    if (!(points.width() >= 1 && points.height() >= 1 && points.width() <= 14400
          && points.height() <= 14400))
        throw automation::AutomationError(QStringLiteral("The slide size gives no PDF page."));
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF());
}

// The text of a shape's title placeholder, the first in drawing order (in
// groups too), on one line.
std::optional<QString> titleOf(const std::vector<deck::ShapeModel> &shapes)
{
    for (const deck::ShapeModel &shape : shapes) {
        if (shape.text
            && (shape.text->type == deck::TextType::Title
                || shape.text->type == deck::TextType::CentreTitle)) {
            QString text;
            for (const deck::Paragraph &paragraph : shape.text->paragraphs) {
                text += QLatin1Char(' ');
                for (const deck::TextRun &run : paragraph.runs)
                    text += run.text;
            }
            text = text.simplified();
            if (!text.isEmpty())
                return text;
        }
        if (const auto inGroup = titleOf(shape.children))
            return inGroup;
    }
    return std::nullopt;
}

// A slide's bookmark: its title, or its number where it has none.
QString bookmarkOf(const deck::DeckModel &deck, int slide)
{
    return titleOf(deck.slides[std::size_t(slide - 1)].shapes)
        .value_or(QStringLiteral("第%1页").arg(slide));
}

} // namespace

void PdfDeckExporter::exportSlide(const deck::DeckModel &, int, const QString &,
                                  const QString &filter)
{
    throw automation::AutomationError(QStringLiteral("Unknown picture filter \"%1\"").arg(filter));
}

void PdfDeckExporter::exportDocument(const deck::DeckModel &deck, const QList<int> &slides,
                                     const QString &path)
{
    m_jpegs.clear();
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(m_settings.archival ? QPagedPaintDevice::PdfVersion_A1b
                                                 : QPagedPaintDevice::PdfVersion_1_4);
        writer.setCreator(QStringLiteral("Calvenne"));
        writer.setTitle(deck.title);
        writer.setResolution(kUnitsPerInch);
        writer.setPageLayout(slidePage(deck));
        QPainter painter;
        if (!painter.begin(&writer))
            throw automation::AutomationError(QStringLiteral("The PDF document cannot be started"));
        try {
            for (qsizetype at = 0; at < slides.size(); ++at) {
                if (at > 0)
                    writer.newPage();
                SlidePainter::paint(painter, deck, slides[at] - 1, kUnitsPerInch, kPictureDetail,
                                    m_pictures, &m_jpegs);
            }
        } catch (...) {
            painter.end();
            m_pictures.clear();
            m_jpegs.clear();
            throw;
        }
        painter.end();
    }
    m_pictures.clear();
    PdfOutline outline{deck.title, deck.author, {}};
    for (const int slide : slides)
        outline.pageTitles << bookmarkOf(deck, slide);
    const QMap<int, QByteArray> photographs = m_jpegs.photographObjects(WrittenDocument(document));
    m_jpegs.clear();
    automation::writeWholeFile(path, withOutline(document, outline, photographs));
}

} // namespace calvenne::render
