#pragma once

#include "PdfJpegPictures.h"
#include "PdfSettings.h"
#include "PictureCache.h"
#include "SlideExporter.h"

namespace calvenne::render {

// Draws a deck's slides into one PDF document through Qt's PDF writer, a
// page each at the slide's own size: shapes as paths, text as text in its
// fonts (subsets embedded), pictures as decoded, the deck's title and
// author as the document's, a bookmark a page named by its slide's title.
// Writes no slide pictures.
class PdfDeckExporter final : public presentation::SlideExporter {
public:
    explicit PdfDeckExporter(PdfSettings settings) : m_settings(settings) {}
    void exportSlide(const deck::DeckModel &deck, int slide, const QString &path,
                     const QString &filter) override;
    void exportDocument(const deck::DeckModel &deck, const QList<int> &slides,
                        const QString &path) override;

private:
    PdfSettings m_settings;
    PictureCache m_pictures;
    PdfJpegPictures m_jpegs;
};

} // namespace calvenne::render
