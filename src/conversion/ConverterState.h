#pragma once

#include "Engines.h"
#include "FileSystem.h"
#include "LineBreakPattern.h"
#include "MessageBox.h"
#include "PresentationApp.h"
#include "StatusSink.h"
#include "WordProcessor.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace calvenne {

// How the headings of a word-processor document are coloured.
enum class HeadingColouring { Single, Gradient };

// The state one conversion works on: the request, the services, the open
// applications and the lists the writers hand each other. The window owns
// one; the command line owns one per job, so two conversions can run side by
// side without sharing anything.
struct ConverterState {
    // The request.
    QString InputFolder;
    QString OutputStem;
    // The folder the writers write into while a presentation is converted:
    // the hidden folder its output is gathered in until all of it is done.
    // InputFolder + OutputStem names a file in it.
    QString OutputFolder;
    QString TargetType;
    HeadingColouring Headings = HeadingColouring::Single;

    // Services, owned by whoever set the state up.
    calvenne::Engines *Engines = nullptr;
    calvenne::FileSystem *FileSystem = nullptr;
    calvenne::LineBreakPattern *LineBreakPattern = nullptr;
    calvenne::MessageBox *MessageBox = nullptr;
    calvenne::StatusSink *Status = nullptr;

    // The presentation application of the current run and the open presentation.
    std::unique_ptr<calvenne::PresentationApp> PowerPointApp;
    quintptr PowerPointWindow = 0;
    std::unique_ptr<calvenne::Presentation> Presentation;

    // The word processor of the current document; the document and the
    // selection belong to it.
    std::unique_ptr<calvenne::WordApp> WordApp;
    calvenne::WordDocument *WordDoc = nullptr;
    calvenne::WordSelection *WordSelection = nullptr;

    // Fixed texts.
    QString FooterText;
    QString EditionLabel;

    // Heading colours, 0x00BBGGRR.
    WordColor TitleColor = 0xFF98CC;
    WordColor GradientColor1 = 0x00FFFF;
    WordColor GradientColor2 = 0xFF8080;

    // "#"-terminated lists of heading paragraph numbers and character positions.
    QString TitleParagraphList;
    QString TitleCharacterList;

    // Progress pacing: the percentage the bar is paced toward (empty until
    // first set) and the value it is raised to when a slide is done.
    std::optional<std::int16_t> ProgressTarget;
    std::int16_t ProgressFloor = 0;
};

} // namespace calvenne
