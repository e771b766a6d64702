/*
 * Tests the presentation reader against the sample decks in the source tree. It checks that the
 * format is chosen by content, not extension. It checks that shape and slide lookups reject
 * text-less shapes, out-of-range indexes and calls after Close. It checks that Open throws for a
 * text file, a missing file and a folder.
 */
#include "OurPresentationApp.h"
#include "AutomationError.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::presentation;

namespace {

// The path has no extension, so each test appends ".ppt" or ".pptx" to pick a sample.
const QString SampleDeck = QStringLiteral(CALVENNE_SOURCE_DIR "/assets/sample-deck/sample");

// The format is told by content: each sample deck opens under the other's name.
TEST(OurPresentationApp, TellsTheFormatByContentNotByName)
{
    QTemporaryDir folder;
    const QString binaryNamedOpenXml = folder.filePath(QStringLiteral("binary.pptx"));
    const QString openXmlNamedBinary = folder.filePath(QStringLiteral("openxml.ppt"));
    // ASSERT ends the test if a copy fails, so the opens below never run on files that were not
    // made.
    ASSERT_TRUE(QFile::copy(SampleDeck + QStringLiteral(".ppt"), binaryNamedOpenXml));
    ASSERT_TRUE(QFile::copy(SampleDeck + QStringLiteral(".pptx"), openXmlNamedBinary));

    OurPresentationApp app;
    for (const QString &path : {binaryNamedOpenXml, openXmlNamedBinary}) {
        auto presentation = app.Open(path);
        // The path is streamed into the message so a failure names which of the two copies
        // misread.
        EXPECT_EQ(presentation->SlidesCount(), 5) << path.toStdString();
        EXPECT_EQ(presentation->ShapeText(3, 1), QStringLiteral("欢迎使用 Calvenne"));
    }
}

TEST(OurPresentationApp, ShapesWithoutATextFrameAndBadIndexesThrow)
{
    OurPresentationApp app;
    auto presentation = app.Open(SampleDeck + QStringLiteral(".ppt"));
    // Slide 4: a heading, a text box, then a picture.
    ASSERT_EQ(presentation->ShapesCount(4), 3);
    // Indexes are 1-based. Shape 3 is the picture, which has no text frame, and shape 4 lies
    // beyond the three shapes.
    EXPECT_THROW(presentation->ShapeText(4, 3), automation::AutomationError);
    EXPECT_THROW(presentation->ShapeText(4, 4), automation::AutomationError);
    // Slide 0 and slide 6 both fall outside the deck's five slides.
    EXPECT_THROW(presentation->ShapesCount(0), automation::AutomationError);
    EXPECT_THROW(presentation->ShapesCount(6), automation::AutomationError);
    presentation->Close();
    // The object still exists after Close, but any call on it throws.
    EXPECT_THROW(presentation->SlidesCount(), automation::AutomationError);
}

TEST(OurPresentationApp, WhatIsNoPresentationCannotBeOpened)
{
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("notes.ppt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("These are notes, not slides.");
    file.close();

    OurPresentationApp app;
    EXPECT_THROW(app.Open(text), automation::AutomationError);
    EXPECT_THROW(app.Open(folder.filePath(QStringLiteral("missing.ppt"))),
                 automation::AutomationError);
    // A folder path fails just as a missing or non-presentation file does.
    EXPECT_THROW(app.Open(folder.path()), automation::AutomationError);
}

} // namespace
