#include "OurPresentationApp.h"

#include "AutomationError.h"
#include "DeckPresentation.h"
#include "PresentationFormat.h"
#include "ppt/PptReader.h"
#include "pptx/PptxReader.h"

#include <QFile>

namespace calvenne {

namespace {

// Larger files are refused before they are read into memory.
constexpr qint64 MaxPresentationBytes = qint64(1) << 30;

} // namespace

std::unique_ptr<Presentation> OurPresentationApp::Open(const QString &path) {
    if (m_quit)
        throw AutomationError(QStringLiteral("The application has quit"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AutomationError(
            QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    if (file.size() > MaxPresentationBytes)
        throw AutomationError(QStringLiteral("%1 is too large to be a presentation").arg(path));
    const QByteArray bytes = file.readAll();
    switch (detectPresentationFormat(bytes)) {
    case PresentationFormat::Binary:
        return std::make_unique<DeckPresentation>(readPptDeck(bytes));
    case PresentationFormat::OpenXml:
        return std::make_unique<DeckPresentation>(readPptxDeck(bytes));
    case PresentationFormat::Unknown:
        break;
    }
    throw AutomationError(QStringLiteral("%1 is not a presentation").arg(path));
}

} // namespace calvenne
