#pragma once

#include "DeckModel.h"
#include "PptRecord.h"

#include <QString>

#include <optional>

namespace calvenne::ppt {

// The text of a TextCharsAtom (UTF-16LE) or TextBytesAtom (the low bytes of
// UTF-16 code units, so each byte is the code point U+0000..U+00FF); nothing
// for any other record. Paragraph ends stay U+000D and line breaks U+000B,
// as stored.
std::optional<QString> decodeTextAtom(QByteArrayView stream, const PptRecord &record);

// UTF-16LE units up to the first zero unit (or the end): font names, WordArt.
QString decodeZeroTerminated(QByteArrayView data);

// The text type a TextHeaderAtom gives; types the model does not know are
// "other" text.
deck::TextType textTypeOf(quint32 stored);

} // namespace calvenne::ppt
