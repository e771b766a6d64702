#pragma once

#include "PictureCache.h"
#include "PictureSettings.h"
#include "SlideExporter.h"

#include <future>

namespace calvenne {

// Draws slides with QPainter and writes them as JPEG pictures, replacing an
// existing file of the same name only once the new one is complete.
//
// A slide's picture is compressed and written on a thread of its own while
// the next slide is drawn: the two take about as long as each other, and a
// deck's pictures come nearly twice as fast on two cores. At most one picture
// is under way; its failure is thrown by the next export or by finish().
class JpegSlideExporter final : public SlideExporter {
public:
    explicit JpegSlideExporter(PictureSettings settings) : m_settings(settings) {}
    ~JpegSlideExporter() override;
    void exportSlide(const DeckModel &deck, int slide, const QString &path,
                     const QString &filter) override;
    void finish() override;

private:
    PictureSettings m_settings;
    PictureCache m_pictures;
    std::future<void> m_writing;
};

} // namespace calvenne
