#pragma once

#include "DeckModel.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMap>

namespace calvenne::render {

class WrittenDocument;

// JPEG photographs put into a PDF document as the deck keeps them, rather
// than decoded and compressed again by Qt's writer: that took most of the
// time of a deck of photographs, and lost detail twice. A page is drawn with
// a small stand-in picture for each photograph, which the writer keeps once
// however many pages show it; the image object it wrote for it is then
// written anew with the photograph's own bytes, in the document's update
// (withOutline).
class PdfJpegPictures {
public:
    // The stand-in for the deck's `picture`, the same each time; a null
    // picture when that is not a JPEG a PDF document can hold as it is
    // (baseline or progressive, 8 bits, grey or colour, within the pixels
    // DeckLimits allows), which is drawn as any other picture.
    QImage standIn(const deck::DeckModel &deck, int picture);
    // `written`'s image objects that are stand-ins, each with its
    // photograph's image object in its place.
    QMap<int, QByteArray> photographObjects(const WrittenDocument &written) const;
    // Forgets the deck: one that is done with.
    void clear();

private:
    struct Photograph {
        QByteArray bytes;
        QByteArray dictionary; // the image's entries but its length
    };

    const deck::DeckModel *m_deck = nullptr;
    QHash<int, QImage> m_standIns;       // by picture, null for those not passed
    QHash<quint32, Photograph> m_passed; // by the number its stand-in shows
};

} // namespace calvenne::render
