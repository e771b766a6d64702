#pragma once

#include "PictureCache.h"
#include "PictureSettings.h"
#include "SlideExporter.h"

namespace calvenne {

// Draws slides with QPainter and writes them as JPEG pictures, replacing an
// existing file of the same name only once the new one is complete.
class JpegSlideExporter final : public SlideExporter {
public:
    explicit JpegSlideExporter(PictureSettings settings) : m_settings(settings) {}
    void exportSlide(const DeckModel &deck, int slide, const QString &path,
                     const QString &filter) override;

private:
    PictureSettings m_settings;
    PictureCache m_pictures;
};

} // namespace calvenne
