#pragma once

#include "DeckModel.h"

namespace calvenne::deck {

// A picture file as the deck keeps it: in the format its first bytes say,
// whatever its name or the record holding it claims, a BMP file without its
// file header. A file in none of the formats the deck model knows gives
// PictureData::Format::Unknown.
PictureData pictureOfFile(QByteArray bytes);

// Whether pictures of `format` are bitmaps (read by an image reader) rather
// than metafiles (played) or formats not drawn.
bool isBitmapFormat(PictureData::Format format);

} // namespace calvenne::deck
