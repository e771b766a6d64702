#pragma once

#include "PictureCache.h"
#include "PictureSettings.h"
#include "SlideExporter.h"

#include <QThreadPool>

#include <deque>
#include <future>

namespace calvenne::render {

// Draws slides with QPainter and writes them as JPEG pictures (or PNG ones,
// for the "PNG" filter), replacing an existing file of the same name only
// once the new one is complete.
//
// Slides are drawn, compressed and written on threads of the exporter's own
// (one a core), several slides of a deck at once. The threads stay for the
// exporter's life, because each keeps the fonts and glyphs it has loaded. A
// slide's failure (a damaged record, a refused write) is thrown by a later
// export or by finish().
class JpegSlideExporter final : public presentation::SlideExporter {
public:
    explicit JpegSlideExporter(PictureSettings settings);
    ~JpegSlideExporter() override;
    void exportSlide(const deck::DeckModel &deck, int slide, const QString &path,
                     const QString &filter) override;
    void finish() override;

private:
    void takeOldest();

    PictureSettings m_settings;
    PictureCache m_pictures; // shared by the threads
    QThreadPool m_threads;
    std::deque<std::future<void>> m_underWay; // oldest first
};

} // namespace calvenne::render
