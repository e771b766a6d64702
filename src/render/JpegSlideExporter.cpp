#include "JpegSlideExporter.h"

#include "AutomationError.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace calvenne {

namespace {

// Until the model keeps the slide size: the usual 10 x 7.5 in slide.
constexpr double SlideWidthInches = 10.0;
constexpr double SlideHeightInches = 7.5;

QImage drawSlide(const DeckModel &, int, int dpi) {
    QImage image(qRound(SlideWidthInches * dpi), qRound(SlideHeightInches * dpi),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

void JpegSlideExporter::exportSlide(const DeckModel &deck, int slide, const QString &path,
                                    const QString &filter) {
    if (filter.compare(QLatin1String("JPG"), Qt::CaseInsensitive) != 0)
        throw AutomationError(QStringLiteral("Unknown picture filter \"%1\"").arg(filter));
    const QImage image = drawSlide(deck, slide, m_settings.dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(m_settings.quality);
    if (!writer.write(image))
        throw AutomationError(QStringLiteral("Cannot make the picture of slide %1: %2")
                                  .arg(slide)
                                  .arg(writer.errorString()));
    writeWholeFile(path, bytes);
}

} // namespace calvenne
