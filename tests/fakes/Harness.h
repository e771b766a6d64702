#pragma once

#include "ConverterState.h"
#include "FakePresentationApp.h"
#include "FakeServices.h"
#include "FixedTexts.h"
#include "LocalFileSystem.h"
#include "QtPrinters.h"
#include "WhitespaceRunPattern.h"

#include <QTemporaryDir>

namespace calvenne::fakes {

// A ConverterState wired to the fakes, the real line-break pattern and the
// real file system inside a temporary folder.
struct Harness {
    Harness()
    {
        state.Engines = &engines;
        state.FileSystem = &fileSystem;
        state.LineBreakPattern = &pattern;
        state.MessageBox = &messages;
        state.Status = &status;
        state.EditionLabel = state::FixedTexts::editionLabel();
        state.FooterText = QStringLiteral("FOOTER");
        engines.presentationApp = [this] {
            return std::make_unique<FakePresentationApp>(log, decks);
        };
    }

    QString path(const QString &relative) const { return folder.filePath(relative); }

    // Opens `deck` as the presentation of the writer under test, with the
    // output folder made as the driver makes it.
    void openForWriter(const FakeDeck &deck, const QString &baseName = QStringLiteral("deck"))
    {
        decks[path(baseName + QStringLiteral(".ppt"))] = deck;
        state.InputFolder = folder.path();
        state.OutputStem = QLatin1Char('/') + baseName + QLatin1Char('/') + baseName;
        state.OutputFolder = path(baseName);
        fileSystem.CreateFolder(path(baseName));
        state.PowerPointApp = std::make_unique<FakePresentationApp>(log, decks);
        state.Presentation = state.PowerPointApp->Open(path(baseName + QStringLiteral(".ppt")));
        log.clear();
    }

    QTemporaryDir folder;
    CallLog log;
    FakeStatusSink status{log};
    FakeMessageBox messages{log};
    FakeEngines engines{log};
    automation::LocalFileSystem fileSystem;
    automation::WhitespaceRunPattern pattern;
    QMap<QString, FakeDeck> decks;
    state::ConverterState state;
};

} // namespace calvenne::fakes
