/*
 * Resolves the format number, using the default when none is given, and checks it before the file
 * name. It then builds a fresh tree from the model, renders it through the format's row and writes
 * the bytes in one call.
 */
#include "DocumentSaver.h"

#include "AutomationError.h"
#include "DocumentTreeBuilder.h"
#include "SaveFormats.h"
#include "WholeFile.h"

namespace calvenne::wordprocessor {

void DocumentSaver::save(const DocumentModel &model, const QString &fileName,
                         std::optional<std::int16_t> format)
{
    const std::int16_t number = format.value_or(SaveFormats::kDefaultFormat);
    const SaveFormat *row = SaveFormats::find(number);
    if (!row)
        throw automation::AutomationError(
            QStringLiteral("Unknown file format %1 for \"%2\".").arg(number).arg(fileName));
    if (fileName.isEmpty())
        throw automation::AutomationError(
            QStringLiteral("No file name was given to save the document under."));

    automation::writeWholeFile(fileName, row->render(DocumentTreeBuilder::build(model), fileName));
}

} // namespace calvenne::wordprocessor
