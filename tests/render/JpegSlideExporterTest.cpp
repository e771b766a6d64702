/*
 * Checks that JpegSlideExporter reports a failed picture write exactly once, either from a later
 * exportSlide or from finish. It also checks that, driven through DeckPresentation, every picture
 * is complete on disk once Close returns, and that Close throws when the last write failed.
 */
#include "JpegSlideExporter.h"
#include "AutomationError.h"
#include "DeckPresentation.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace calvenne::render {
namespace {

// Only the number of slides matters here; each slide is left empty.
deck::DeckModel deckOfSlides(int slides)
{
    deck::DeckModel deck;
    deck.slides.resize(std::size_t(slides));
    return deck;
}

// Pictures are written while later slides are drawn; a write that fails
// must still be reported, once, by a later export or at the finish.
TEST(JpegSlideExporterTest, ReportsAFailedWriteOnceByALaterCall)
{
    QTemporaryDir folder;
    const deck::DeckModel deck = deckOfSlides(4);
    // Each slide in turn is the one that fails, including the last, which only finish can report.
    for (int failing = 1; failing <= 4; ++failing) {
        JpegSlideExporter exporter(PictureSettings{});
        int failures = 0;
        for (int slide = 1; slide <= 4; ++slide) {
            // The failing path lies in a folder that does not exist; the other names carry the
            // failing slide's number, so the four runs never share a file.
            const QString path =
                slide == failing
                    ? folder.filePath(QStringLiteral("no such folder/%1.jpg").arg(slide))
                    : folder.filePath(QStringLiteral("%1-%2.jpg").arg(failing).arg(slide));
            try {
                exporter.exportSlide(deck, slide, path, QStringLiteral("JPG"));
            } catch (const automation::AutomationError &) {
                ++failures;
            }
        }
        try {
            exporter.finish();
        } catch (const automation::AutomationError &) {
            ++failures;
        }
        EXPECT_EQ(failures, 1) << "slide " << failing << " failing";
        // The failure was already thrown, so a second finish must not throw it again.
        EXPECT_NO_THROW(exporter.finish());
    }
}

TEST(JpegSlideExporterTest, PicturesAreWholeOnDiskOnceThePresentationIsClosed)
{
    QTemporaryDir folder;
    auto exporter = std::make_shared<JpegSlideExporter>(PictureSettings{});
    presentation::DeckPresentation presentation(deckOfSlides(3), exporter);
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
    presentation::DeckPresentation presentation(
        deckOfSlides(1), std::make_shared<JpegSlideExporter>(PictureSettings{}));
    // Export is not expected to throw here; the write into the missing "gone" folder shows up only
    // when Close waits for it.
    presentation.Export(1, folder.filePath(QStringLiteral("gone/1.jpg")), QStringLiteral("JPG"));
    EXPECT_THROW(presentation.Close(), automation::AutomationError);
}

} // namespace
} // namespace calvenne::render
