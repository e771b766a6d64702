#pragma once

#include "DocumentModel.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace calvenne::wordprocessor {

// SaveAs: renders the document in the chosen format and writes it with
// writeWholeFile, so a failure never leaves half a document or spoils an
// existing file. Every failure throws AutomationError.
class DocumentSaver {
public:
    static void save(const DocumentModel &model, const QString &fileName,
                     std::optional<std::int16_t> format);
};

} // namespace calvenne::wordprocessor
