#include "JpegSlideExporter.h"

#include "AutomationError.h"
#include "JpegEncoding.h"
#include "PngEncoding.h"
#include "SlidePainter.h"
#include "WholeFile.h"

#include <QImage>
#include <QThread>

#include <algorithm>
#include <memory>

namespace calvenne::render {

namespace {

// Each slide under way holds its picture in memory: a few at 96 dpi, fewer
// when they are large.
constexpr double kBytesUnderWay = 256.0 * 1024 * 1024;

std::size_t slidesUnderWay(const deck::DeckModel &deck, int dpi, int threads)
{
    constexpr double kEmuPerInch = 914400.0;
    const double pixels =
        deck.slideSize.width() * dpi / kEmuPerInch * (deck.slideSize.height() * dpi / kEmuPerInch);
    const double fitting = kBytesUnderWay / std::max(4 * pixels, 1.0);
    return std::size_t(std::clamp(fitting, 1.0, 2.0 * threads));
}

} // namespace

JpegSlideExporter::JpegSlideExporter(PictureSettings settings) : m_settings(settings)
{
    m_threads.setMaxThreadCount(std::max(QThread::idealThreadCount(), 1));
    m_threads.setExpiryTimeout(-1);
}

JpegSlideExporter::~JpegSlideExporter()
{
    // Failures nobody asked for any more: the deck they belonged to has gone.
    try {
        finish();
    } catch (...) {
    }
}

void JpegSlideExporter::exportSlide(const deck::DeckModel &deck, int slide, const QString &path,
                                    const QString &filter)
{
    const bool png = filter.compare(QLatin1String("PNG"), Qt::CaseInsensitive) == 0;
    if (!png && filter.compare(QLatin1String("JPG"), Qt::CaseInsensitive) != 0)
        throw automation::AutomationError(
            QStringLiteral("Unknown picture filter \"%1\"").arg(filter));
    while (m_underWay.size() >= slidesUnderWay(deck, m_settings.dpi, m_threads.maxThreadCount()))
        takeOldest();
    // The deck outlives the task: the presentation finishes before it lets
    // its deck go.
    auto task = std::make_shared<std::packaged_task<void()>>([this, &deck, slide, path, png] {
        const QImage image = SlidePainter::render(deck, slide - 1, m_settings.dpi, m_pictures);
        automation::writeWholeFile(path,
                                   png ? encodePng(image) : encodeJpeg(image, m_settings.quality));
    });
    m_underWay.push_back(task->get_future());
    m_threads.start([task] { (*task)(); });
}

void JpegSlideExporter::finish()
{
    // Every slide is waited for, even after one has failed; the first failure
    // is the one reported. Then the deck's pictures go.
    std::exception_ptr failure;
    while (!m_underWay.empty()) {
        try {
            takeOldest();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    m_pictures.clear();
    if (failure)
        std::rethrow_exception(failure);
}

void JpegSlideExporter::takeOldest()
{
    std::future<void> oldest = std::move(m_underWay.front());
    m_underWay.pop_front();
    oldest.get();
}

} // namespace calvenne::render
