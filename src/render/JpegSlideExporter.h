#pragma once

#include "PictureCache.h"
#include "PictureSettings.h"
#include "SlideExporter.h"

#include <deque>
#include <future>

namespace calvenne {

// Draws slides with QPainter and writes them as JPEG pictures, replacing an
// existing file of the same name only once the new one is complete.
//
// A slide's picture is compressed and written on a thread of its own while
// the next slide is drawn: the two take about as long as each other, and a
// deck's pictures come nearly twice as fast on two cores. Two pictures may be
// under way at once, so that one waiting for the disk does not hold up the
// next; a failure is thrown by a later export or by finish().
class JpegSlideExporter final : public SlideExporter {
public:
    explicit JpegSlideExporter(PictureSettings settings) : m_settings(settings) {}
    ~JpegSlideExporter() override;
    void exportSlide(const DeckModel &deck, int slide, const QString &path,
                     const QString &filter) override;
    void finish() override;

private:
    void takeOldest();

    PictureSettings m_settings;
    PictureCache m_pictures;
    std::deque<std::future<void>> m_writing;   // oldest first
};

} // namespace calvenne
