#pragma once

#include "DeckModel.h"
#include "Ppt95Records.h"

#include <QByteArrayView>

#include <optional>
#include <vector>

namespace calvenne::ppt::ppt95 {

// Characters are stored in the Windows code page of western Europe.
QString decodeWindows1252(QByteArrayView bytes);

// The shape's own text frame, with its paragraph and character
// formatting; none when the shape has no text (a text frame grouped under
// it is not its own). `fonts` are the deck's numbered fonts.
std::optional<deck::TextBody> readShapeText(QByteArrayView stream, const Record &shape,
                                            const std::vector<QString> &fonts);

} // namespace calvenne::ppt::ppt95
