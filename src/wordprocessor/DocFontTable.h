#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace calvenne::wordprocessor {

// The font table (SttbfFfn) of a .doc: one FFN per font name, in the order
// given, which is the order of the font indexes the runs refer to. Each
// entry carries the family, character set and, for Chinese faces, the Latin
// name the same face has elsewhere, so a reader without it can substitute.
class DocFontTable {
public:
    static QByteArray build(const std::vector<QString> &names);
};

} // namespace calvenne::wordprocessor
