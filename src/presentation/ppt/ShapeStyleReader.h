#pragma once

#include "DeckModel.h"
#include "OfficeArtProperties.h"

#include <vector>

namespace calvenne::ppt {

// Turns a shape's OfficeArt properties into the model's look of the shape:
// rotation, adjust values, fill, line, picture and crop, and the text
// frame's insets, anchor and wrapping. `pictureIds` maps a blip's place in
// the picture store (from 1) to the deck's picture index.
class ShapeStyleReader {
public:
    ShapeStyleReader(const OfficeArtPropertyMap &properties, const std::vector<int> &pictureIds)
        : m_properties(properties), m_pictureIds(pictureIds)
    {
    }

    // What a shape that says nothing about them gets: a fill, an outline.
    void apply(deck::ShapeModel &shape, bool filledByDefault, bool outlinedByDefault) const;
    deck::Fill fill(bool filledByDefault) const;
    void applyTextFrame(deck::TextBody &body) const;
    double rotation() const;

    // An OfficeArtCOLORREF.
    static deck::ColourRef colourOf(quint32 value);
    // One that may be made from the fill colour (a gradient's far end).
    static deck::ColourRef derivedColourOf(quint32 value, const deck::ColourRef &fillColour);

private:
    std::optional<quint32> value(quint16 id) const;
    // A boolean of a property set: (bit set) when its "use" bit is set.
    std::optional<bool> flag(quint16 id, int bit) const;
    int pictureOf(quint32 blipIndex) const;
    deck::Line line(bool visibleByDefault) const;
    void readFreeform(deck::Geometry &geometry) const;

    const OfficeArtPropertyMap &m_properties;
    const std::vector<int> &m_pictureIds;
};

} // namespace calvenne::ppt
