#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace calvenne::wordprocessor {

bool hasLibreOffice();

// Converts each of `inputs` to `filter` (an output file ending in `ending`)
// with one headless LibreOffice whose profile is made afresh in
// `workFolder`, so that an office already running elsewhere cannot be handed
// the job and another test cannot hold the profile's lock. Gives the
// converted files' contents in the order of `inputs`, an empty one where
// nothing was written; `log` gets what soffice printed. The inputs' base
// names must differ, as every output goes to one folder.
std::vector<QByteArray> convertWithLibreOffice(const QStringList &inputs, const QString &filter,
                                               const QString &ending, const QString &workFolder,
                                               QString *log);

} // namespace calvenne::wordprocessor
