/*
 * Hands out output-folder names that are unique within each root for one run, remembering every
 * claimed root/name pair.
 */
#include "OutputFolderNames.h"

#include <QFileInfo>

namespace calvenne::conversion {

QString OutputFolderNames::claim(const QString &root, const QString &path)
{
    const QFileInfo info(path);
    const auto taken = [&](const QString &name) {
        return m_taken.contains(root + QLatin1Char('/') + name);
    };
    QString name = info.completeBaseName();
    // In one root, "talk.ppt" gets "talk", then "talk.pptx" gets "talk_pptx", then a further
    // "talk.pptx" gets "talk_pptx_2".
    if (taken(name)) {
        const QString withSuffix = name + QLatin1Char('_') + info.suffix();
        name = withSuffix;
        for (int n = 2; taken(name); ++n)
            name = withSuffix + QLatin1Char('_') + QString::number(n);
    }
    m_taken.insert(root + QLatin1Char('/') + name);
    return name;
}

} // namespace calvenne::conversion
