#pragma once

#include "DeckModel.h"

#include <QColor>

namespace calvenne::render {

class PdfJpegPictures;
class PictureCache;

// What drawing one sheet (a slide and the master under it) needs besides
// its shapes: the deck, the colour scheme and text styles in force, the
// number a slide-number field shows, what date and footer fields show and
// the pictures decoded so far.
struct SheetContext {
    const deck::DeckModel &deck;
    const deck::ColourScheme &scheme;
    const deck::TextStyles *textStyles; // none for a slide without a master
    int slideNumber;
    const deck::HeaderFooter &headerFooter;
    PictureCache &pictures;
    // How many times the pixels they cover pictures are made with: more where
    // the device keeps pictures as they are given, for zooming in (a PDF
    // page); metafiles take at most twice.
    double pictureDetail = 1.0;
    // Text shaped with the font's ligatures. A page that keeps its text (PDF)
    // goes without them: a ligature's glyph gives its letters back as one
    // character or none, so its words could not be found or copied.
    bool ligatures = true;
    // The device keeps the pictures it is given (PDF): each is given whole,
    // and metafiles are played straight onto it as shapes and letters, sharp
    // at any zoom and far quicker than a picture played, compressed and
    // stored.
    bool keepsPictures = false;
    // Where JPEG photographs go onto the device as the deck keeps them (PDF);
    // none where they are drawn as any picture.
    PdfJpegPictures *jpegs = nullptr;

    QColor colour(const deck::ColourRef &ref, double opacity = 1.0) const
    {
        const quint32 rgb = ref.kind == deck::ColourRef::Kind::Scheme
                                ? scheme.colours[std::size_t(std::clamp(ref.scheme, 0, 7))]
                                : ref.rgb;
        QColor colour(QRgb(0xFF000000 | rgb));
        if (ref.change == deck::ColourRef::Change::Darken)
            colour = QColor::fromRgbF(colour.redF() * ref.amount, colour.greenF() * ref.amount,
                                      colour.blueF() * ref.amount);
        else if (ref.change == deck::ColourRef::Change::Lighten)
            colour = QColor::fromRgbF(1 - (1 - colour.redF()) * ref.amount,
                                      1 - (1 - colour.greenF()) * ref.amount,
                                      1 - (1 - colour.blueF()) * ref.amount);
        colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
        return colour;
    }
};

} // namespace calvenne::render
