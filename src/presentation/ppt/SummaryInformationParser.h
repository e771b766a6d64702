#pragma once

#include <QByteArrayView>
#include <QString>

namespace calvenne::ppt {

struct SummaryInformation {
    QString title;
    QString author;
};

// The title and author of an OLE2 file's summary information property set
// (the "\005SummaryInformation" stream). Whatever cannot be read, a damaged
// stream included, comes back empty: these are only the document's labels.
SummaryInformation parseSummaryInformation(QByteArrayView stream);

} // namespace calvenne::ppt
