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

constexpr std::size_t kPicturesUnderWay = 2;

} // namespace

JpegSlideExporter::~JpegSlideExporter()
{
    // Failures nobody asked for any more: the deck they belonged to has gone.
    try {
        finish();
    } catch (...) {
    }
}

void JpegSlideExporter::exportSlide(const DeckModel &deck, int slide, const QString &path,
                                    const QString &filter) {
    if (filter.compare(QLatin1String("JPG"), Qt::CaseInsensitive) != 0)
        throw AutomationError(QStringLiteral("Unknown picture filter \"%1\"").arg(filter));
    QImage image = SlidePainter::render(deck, slide - 1, m_settings.dpi, m_pictures);
    while (m_writing.size() >= kPicturesUnderWay)
        takeOldest();
    m_writing.push_back(std::async(std::launch::async,
                                   [image = std::move(image), slide,
                                    quality = m_settings.quality, path] {
                                       writeJpeg(image, slide, quality, path);
                                   }));
}

void JpegSlideExporter::finish()
{
    // The deck is done with: its pictures go. Every picture is waited for,
    // even after one has failed; the first failure is the one reported.
    m_pictures.clear();
    std::exception_ptr failure;
    while (!m_writing.empty()) {
        try {
            takeOldest();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void JpegSlideExporter::takeOldest()
{
    std::future<void> oldest = std::move(m_writing.front());
    m_writing.pop_front();
    oldest.get();
}

} // namespace calvenne
