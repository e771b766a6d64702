#pragma once

#include "SampleDocument.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

namespace calvenne::wordprocessor {

// The sample document of three slides, its first heading also centred and
// shaded as the single-colour heading pass does, saved once in every format;
// the saver tests read these files back.
class SavedDocumentFixture {
public:
    static constexpr automation::WordColor kShadingColor = 0xFF98CC; // red 204, green 152, blue 255

    static const SavedDocumentFixture &instance();

    QByteArray file(int format) const { return m_files.value(format); }
    QString path(int format) const { return m_paths.value(format); }

    std::vector<SampleSlide> slides;
    QStringList expectedLines;

private:
    SavedDocumentFixture();

    QTemporaryDir m_dir;
    QHash<int, QByteArray> m_files;
    QHash<int, QString> m_paths;
};

} // namespace calvenne::wordprocessor
