#include "DocumentSaver.h"

#include "AutomationError.h"
#include "DocumentTreeBuilder.h"
#include "SaveFormats.h"

#include <QSaveFile>

namespace calvenne {

void DocumentSaver::save(const DocumentModel &model, const QString &fileName, std::optional<std::int16_t> format)
{
    if (!format)
        throw AutomationError(QStringLiteral("The Word 97-2003 document format is not available yet"));
    const SaveFormat *row = SaveFormats::find(*format);
    if (!row)
        throw AutomationError(QStringLiteral("Unknown file format %1 for \"%2\".").arg(*format).arg(fileName));
    if (fileName.isEmpty())
        throw AutomationError(QStringLiteral("No file name was given to save the document under."));

    const QByteArray content = row->render(DocumentTreeBuilder::build(model), fileName);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw AutomationError(QStringLiteral("Cannot save \"%1\": %2").arg(fileName, file.errorString()));
    if (file.write(content) != content.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw AutomationError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason));
    }
    if (!file.commit())
        throw AutomationError(QStringLiteral("Cannot save \"%1\": %2").arg(fileName, file.errorString()));
}

} // namespace calvenne
