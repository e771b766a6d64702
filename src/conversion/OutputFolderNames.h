#pragma once

#include <QSet>
#include <QString>

namespace calvenne::conversion {

// No two presentations of one run share an output folder: the first in
// order keeps its base name, a later one with the same base name gets its
// extension added ("talk_pptx"), then a number ("talk_pptx_2").
class OutputFolderNames {
public:
    // The name of the output folder, inside `root`, of the presentation at
    // `path`; taken for the rest of the run.
    QString claim(const QString &root, const QString &path);

private:
    QSet<QString> m_taken; // root + "/" + name
};

} // namespace calvenne::conversion
