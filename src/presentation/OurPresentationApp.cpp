#include "OurPresentationApp.h"

#include "AutomationError.h"
#include "DeckPresentation.h"
#include "PresentationFormat.h"
#include "ppt/PptReader.h"
#include "pptx/PptxReader.h"

#include <QFile>

#include <glib.h>

#include <mutex>

namespace calvenne {

namespace {

// Larger files are refused before they are read into memory.
constexpr qint64 MaxPresentationBytes = qint64(1) << 30;

void ignoreLogMessage(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

// The container library describes damaged files on standard error; the
// readers already turn them into an AutomationError that says what is wrong,
// so its own messages would only repeat that in other words.
void quietenContainerLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        const auto levels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                           G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO |
                                           G_LOG_LEVEL_DEBUG);
        for (const char *domain : {"libgsf", "libgsf:msole", "libgsf:zip"})
            g_log_set_handler(domain, levels, ignoreLogMessage, nullptr);
    });
}

} // namespace

std::unique_ptr<Presentation> OurPresentationApp::Open(const QString &path) {
    if (m_quit)
        throw AutomationError(QStringLiteral("The application has quit"));
    quietenContainerLibrary();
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
