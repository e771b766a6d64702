#pragma once

#include <QByteArray>
#include <QString>

namespace calvenne::pptx {

struct CoreProperties {
    QString title;
    QString author;
};

// The title (dc:title) and author (dc:creator) of a package's core
// properties part. Throws AutomationError when the part is not XML.
CoreProperties parseCoreProperties(const QByteArray &xml, const QString &partName);

} // namespace calvenne::pptx
