#pragma once

#include <QByteArray>

namespace calvenne::presentation {

enum class PresentationFormat { Unknown, Binary, OpenXml };

// Tells the formats apart by their first bytes: the compound-file signature
// of the 97-2003 binary format, the ZIP signature of an Open XML package.
PresentationFormat detectPresentationFormat(const QByteArray &bytes);

} // namespace calvenne::presentation
