#include "AutomationError.h"
#include "DeckPresentation.h"
#include "JpegSlideExporter.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace calvenne {
namespace {

DeckModel deckOfSlides(int slides)
{
    DeckModel deck;
    deck.slides.resize(std::size_t(slides));
    return deck;
}

// Pictures are written while the next slide is drawn; a write that fails
// must still be reported, whichever slide it was.
TEST(JpegSlideExporterTest, ReportsAFailedWriteAtTheNextExportOrAtTheFinish)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("no such folder/1.jpg"));
    const DeckModel deck = deckOfSlides(2);
    JpegSlideExporter exporter(PictureSettings{});

    exporter.exportSlide(deck, 1, missing, QStringLiteral("JPG"));
    EXPECT_THROW(exporter.exportSlide(deck, 2, folder.filePath(QStringLiteral("2.jpg")),
                                      QStringLiteral("JPG")),
                 AutomationError);

    exporter.exportSlide(deck, 1, folder.filePath(QStringLiteral("1.jpg")), QStringLiteral("JPG"));
    exporter.exportSlide(deck, 2, missing, QStringLiteral("JPG"));
    EXPECT_THROW(exporter.finish(), AutomationError);
    EXPECT_NO_THROW(exporter.finish()) << "a failure is reported once";
}

TEST(JpegSlideExporterTest, PicturesAreWholeOnDiskOnceThePresentationIsClosed)
{
    QTemporaryDir folder;
    auto exporter = std::make_shared<JpegSlideExporter>(PictureSettings{});
    DeckPresentation presentation(deckOfSlides(3), exporter);
    for (int slide = 1; slide <= 3; ++slide)
        presentation.Export(slide, folder.filePath(QStringLiteral("%1.jpg").arg(slide)),
                            QStringLiteral("JPG"));
    presentation.Close();
    for (int slide = 1; slide <= 3; ++slide)
        EXPECT_EQ(QImage(folder.filePath(QStringLiteral("%1.jpg").arg(slide))).size(),
                  QSize(960, 720));
}

TEST(JpegSlideExporterTest, ClosingThrowsTheLastPicturesFailure)
{
    QTemporaryDir folder;
    DeckPresentation presentation(deckOfSlides(1),
                                  std::make_shared<JpegSlideExporter>(PictureSettings{}));
    presentation.Export(1, folder.filePath(QStringLiteral("gone/1.jpg")), QStringLiteral("JPG"));
    EXPECT_THROW(presentation.Close(), AutomationError);
}

} // namespace
} // namespace calvenne
