// A deck's pictures are read as the bitmaps their records and first bytes
// say they are, never as whatever Qt would take the bytes for: an SVG
// document drawn by Qt's SVG reader shows any file it names on the slide.
#include "PackageBuilder.h"
#include "PictureCache.h"
#include "PptReader.h"
#include "PptxReader.h"
#include "SlidePainter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace calvenne::render {
namespace {

// What the SVG of the fixture names, relative to the working folder.
constexpr char kProbeName[] = "calvenne-probe.png";
constexpr QRgb kProbeColour = 0xFF00FF;

// An <image> of the probe, filling the picture.
const QByteArray kSvgShowingTheProbe =
    R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
    R"(width="64" height="48"><image x="0" y="0" width="64" height="48" xlink:href=")"
    + QByteArray(kProbeName) + R"("/></svg>)";

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(CALVENNE_FIXTURES_DIR "/hostile/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A slide whose one picture, filling it, is `media` as the part
// ppt/media/<name>.
QByteArray pptxShowing(const QByteArray &name, const QByteArray &media)
{
    const QByteArray picture =
        R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name="Picture"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>
<p:blipFill><a:blip r:embed="rIdImage"/><a:stretch/></p:blipFill><p:spPr><a:xfrm>
<a:off x="0" y="0"/><a:ext cx="9144000" cy="6858000"/></a:xfrm><a:prstGeom prst="rect"/></p:spPr></p:pic>)";
    test::PackageBuilder package = test::presentationPackage({test::slideXml(picture)});
    package.setPart("ppt/slides/_rels/slide1.xml.rels",
                    test::relationshipsXml({{"rIdImage", "image", "../media/" + name}}));
    package.setPart("ppt/media/" + QString::fromLatin1(name), media);
    return package.zip();
}

// Runs in a folder of its own holding the probe, a picture all of its
// colour, and goes back to the folder it came from.
class InFolderWithProbe {
public:
    InFolderWithProbe() : m_previous(QDir::currentPath())
    {
        QImage probe(64, 48, QImage::Format_RGB32);
        probe.fill(kProbeColour);
        probe.save(m_folder.filePath(QLatin1String(kProbeName)), "PNG");
        QDir::setCurrent(m_folder.path());
    }
    ~InFolderWithProbe() { QDir::setCurrent(m_previous); }

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

int pixelsOfColour(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == colour;
    }
    return count;
}

TEST(UntrustedPicturesTest, APictureNeverShowsAFileItNames)
{
    const struct {
        const char *what;
        QByteArray deck;
        std::function<deck::DeckModel(const QByteArray &)> read;
    } cases[] = {
        // Made by bench/hostile/make_picture_attacks.py: a PNG picture
        // record holding the SVG above, the slide's one picture.
        {"a .ppt PNG record holding an SVG document", fixture("svg-in-png-record.ppt"),
         ppt::readPptDeck},
        {"a .pptx picture that is an SVG document", pptxShowing("image1.svg", kSvgShowingTheProbe),
         pptx::readPptxDeck},
        {"a .pptx picture that is an SVG document named .png",
         pptxShowing("image1.png", kSvgShowingTheProbe), pptx::readPptxDeck},
    };
    const InFolderWithProbe folder;
    for (const auto &each : cases) {
        ASSERT_FALSE(each.deck.isEmpty()) << each.what;
        const deck::DeckModel deck = each.read(each.deck);
        ASSERT_EQ(deck.slides.size(), 1u) << each.what;
        PictureCache pictures;
        const QImage slide = SlidePainter::render(deck, 0, 96, pictures);
        ASSERT_EQ(slide.size(), QSize(960, 720)) << each.what;
        EXPECT_EQ(pixelsOfColour(slide, kProbeColour), 0) << each.what;
    }
}

} // namespace
} // namespace calvenne::render
