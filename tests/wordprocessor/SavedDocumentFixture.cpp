/*
 * Builds the shared sample once: it composes three slides, centres and shades paragraph 1, and
 * saves in seven formats into a temporary folder, keeping each file's bytes and path by format
 * number.
 */
#include "SavedDocumentFixture.h"

#include "OurWordApp.h"

#include <QFile>

namespace calvenne::wordprocessor {

const SavedDocumentFixture &SavedDocumentFixture::instance()
{
    // Function-local static: built on first use, then shared by every test in the process.
    static const SavedDocumentFixture fixture;
    return fixture;
}

SavedDocumentFixture::SavedDocumentFixture()
    : slides(SampleDocument::deck(3)), expectedLines(SampleDocument::expectedLines(slides))
{
    const std::unique_ptr<automation::WordApp> app = createWordApp();
    automation::WordDocument &document = SampleDocument::compose(*app, slides);
    document.SetParagraphAlignment(1, 1);
    document.SetParagraphShading(1, kShadingColor);
    for (const int format : {0, 2, 6, 8, 9, 10, 11}) {
        const QString name = m_dir.filePath(QStringLiteral("样本.%1").arg(format));
        document.SaveAs(name, static_cast<std::int16_t>(format));
        QFile file(name);
        // An unreadable result records no bytes, so file() returns an empty array; the path is
        // kept regardless.
        if (file.open(QIODevice::ReadOnly))
            m_files.insert(format, file.readAll());
        m_paths.insert(format, name);
    }
    app->Quit();
}

} // namespace calvenne::wordprocessor
