#pragma once

#include "DeckModel.h"
#include "Ppt95Records.h"

#include <QByteArrayView>

#include <vector>

namespace calvenne::ppt::ppt95 {

// A colour as stored in four bytes: red, green, blue and a tag that is
// 0xFE for that value or else the colour scheme's entry.
deck::ColourRef colourAt(QByteArrayView stream, qsizetype at);

// A shape's outline and fill, from its style record's body.
struct ShapeStyle {
    deck::Line line;
    deck::Fill fill;
};
ShapeStyle readShapeStyle(QByteArrayView stream, const Record &style);

// The eight colours of a scheme record: a count, then the colours.
std::optional<deck::ColourScheme> readScheme(QByteArrayView stream, const Record &scheme);

// The fonts the text's character runs name by number: each entry is a
// face with its weight and slant, so one family comes several times.
std::vector<QString> readFontList(QByteArrayView stream, const Record &environment);

} // namespace calvenne::ppt::ppt95
