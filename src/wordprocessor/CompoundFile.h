#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace calvenne::wordprocessor {

struct CompoundFileStream {
    const char *name;
    QByteArray data;
};

// What the summary-information streams say about a document.
struct CompoundFileSummary {
    QString title;
    QString application;
};

// Builds an OLE2 compound file in memory with libgsf's writer: the given
// streams below the root, the root's class id, and the SummaryInformation
// and DocumentSummaryInformation streams. Throws AutomationError when libgsf
// fails.
class CompoundFile {
public:
    using ClassId = std::array<std::uint8_t, 16>;
    static QByteArray build(const ClassId &classId, const std::vector<CompoundFileStream> &streams,
                            const CompoundFileSummary &summary);
};

} // namespace calvenne::wordprocessor
