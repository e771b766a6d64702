#include "JpegSlideExporter.h"

#include "AutomationError.h"
#include "SlidePainter.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace calvenne {

namespace {

void writeJpeg(const QImage &image, int slide, int quality, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        throw AutomationError(QStringLiteral("Cannot make the picture of slide %1: %2")
                                  .arg(slide)
                                  .arg(writer.errorString()));
    writeWholeFile(path, bytes);
}

} // namespace

JpegSlideExporter::~JpegSlideExporter()
{
    // A failure nobody asked for any more: the deck it belonged to has gone.
    if (m_writing.valid()) {
        try {
            m_writing.get();
        } catch (...) {
        }
    }
}

void JpegSlideExporter::exportSlide(const DeckModel &deck, int slide, const QString &path,
                                    const QString &filter) {
    if (filter.compare(QLatin1String("JPG"), Qt::CaseInsensitive) != 0)
        throw AutomationError(QStringLiteral("Unknown picture filter \"%1\"").arg(filter));
    QImage image = SlidePainter::render(deck, slide - 1, m_settings.dpi, m_pictures);
    finish();
    m_writing = std::async(std::launch::async,
                           [image = std::move(image), slide, quality = m_settings.quality, path] {
                               writeJpeg(image, slide, quality, path);
                           });
}

void JpegSlideExporter::finish()
{
    if (m_writing.valid())
        m_writing.get();   // get() leaves the future empty, so a failure is thrown once
}

} // namespace calvenne
