/*
 * Opens a presentation file into a DeckPresentation. It refuses once the application has quit,
 * reads the whole file only if it is within a size bound, and picks the reader by the file's first
 * bytes. Every presentation opened shares the application's exporter.
 */
#include "OurPresentationApp.h"

#include "AutomationError.h"
#include "DeckPresentation.h"
#include "PresentationFormat.h"
#include "ppt/PptReader.h"
#include "pptx/PptxReader.h"

#include <QFile>

namespace calvenne::presentation {

namespace {

// Larger files are refused before they are read into memory.
constexpr qint64 MaxPresentationBytes = qint64(1) << 30;

} // namespace

std::unique_ptr<automation::Presentation> OurPresentationApp::Open(const QString &path)
{
    if (m_quit)
        throw automation::AutomationError(QStringLiteral("The application has quit"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw automation::AutomationError(
            QStringLiteral("The file cannot be opened: %1").arg(file.errorString()));
    // Checked before readAll, so a file over 1 GiB is never loaded into memory.
    if (file.size() > MaxPresentationBytes)
        throw automation::AutomationError(
            QStringLiteral("The file is too large to be a presentation."));
    const QByteArray bytes = file.readAll();
    switch (detectPresentationFormat(bytes)) {
    case PresentationFormat::Binary:
        return std::make_unique<DeckPresentation>(ppt::readPptDeck(bytes), m_exporter);
    case PresentationFormat::OpenXml:
        return std::make_unique<DeckPresentation>(pptx::readPptxDeck(bytes), m_exporter);
    // Breaking out instead of returning lets Unknown reach the throw below.
    case PresentationFormat::Unknown: break;
    }
    throw automation::AutomationError(QStringLiteral("The file is not a presentation."));
}

} // namespace calvenne::presentation
