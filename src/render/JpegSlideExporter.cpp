#include "JpegSlideExporter.h"

#include "AutomationError.h"
#include "SlidePainter.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace calvenne {

void JpegSlideExporter::exportSlide(const DeckModel &deck, int slide, const QString &path,
                                    const QString &filter) {
    if (filter.compare(QLatin1String("JPG"), Qt::CaseInsensitive) != 0)
        throw AutomationError(QStringLiteral("Unknown picture filter \"%1\"").arg(filter));
    const QImage image = SlidePainter::render(deck, slide - 1, m_settings.dpi, m_pictures);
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
