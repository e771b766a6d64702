#pragma once

#include "DocumentTree.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

namespace calvenne::wordprocessor {

// One row per file format that SaveAs writes, keyed by the object model's
// format number. SaveAs and the list of supported formats both read this
// table, so they cannot disagree.
struct SaveFormat {
    std::int16_t number;
    const char *name;
    QByteArray (*render)(const DocumentTree &tree, const QString &fileName);
};

class SaveFormats {
public:
    // What SaveAs writes when it is given no format: the Word 97-2003
    // document, number 0 as in the object model.
    static constexpr std::int16_t kDefaultFormat = 0;

    static std::span<const SaveFormat> all();
    // nullptr for a number that no row has.
    static const SaveFormat *find(std::int16_t number);
};

} // namespace calvenne::wordprocessor
