// Counts, for each deck of a folder, the pictures its slides, layouts and
// masters show and those we draw, by format: a picture that decodes to
// nothing, or a metafile that plays to a clear picture, is not drawn. The
// render comparison's measure hardly notices a missing picture, so this is
// how one is found. Columns: deck, pictures it stores (a .ppt's picture
// store holds pictures no slide shows any more; a .pptx only those read),
// pictures shown, pictures drawn, those not drawn.
#include "PictureCache.h"
#include "PptReader.h"
#include "PptxReader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QTextStream>

#include <zlib.h>

#include <set>

using namespace calvenne;

namespace {

// Maps a picture's stored format to the short name used in the missed list, the per-format totals
// and a dumped file's extension; any format not listed comes out as "unknown", so all such
// pictures share one total.
const char *formatName(deck::PictureData::Format format)
{
    switch (format) {
    case deck::PictureData::Format::Png: return "png";
    case deck::PictureData::Format::Jpeg: return "jpeg";
    case deck::PictureData::Format::Dib: return "dib";
    case deck::PictureData::Format::Wmf: return "wmf";
    case deck::PictureData::Format::Emf: return "emf";
    case deck::PictureData::Format::Pict: return "pict";
    case deck::PictureData::Format::Tiff: return "tiff";
    case deck::PictureData::Format::Gif: return "gif";
    default: return "unknown";
    }
}

// Adds the picture index of every shape and of every shape's fill to the set, going down through
// grouped children; a negative index means none, and the set keeps each index once however many
// shapes show it.
void collect(const std::vector<deck::ShapeModel> &shapes, std::set<int> &shown)
{
    for (const deck::ShapeModel &shape : shapes) {
        if (shape.picture >= 0)
            shown.insert(shape.picture);
        if (shape.fill.picture >= 0)
            shown.insert(shape.fill.picture);
        collect(shape.children, shown);
    }
}

// A picture counts as not drawn when the image is null or when every pixel is fully transparent;
// conversion to ARGB32 lets each pixel's alpha be read, and the first pixel with any alpha ends
// the scan.
bool blank(const QImage &image)
{
    if (image.isNull())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) != 0)
                return false;
        }
    }
    return true;
}

// The picture's bytes as drawn, unpacked.
void dump(const deck::PictureData &picture, const QString &path)
{
    // Deflated bytes are unpacked only when the stored unpacked size is above zero and under 64
    // MiB; if zlib fails, or the size is out of range, the stored bytes are written as they are.
    QByteArray bytes = picture.bytes;
    if (picture.deflated && picture.unpackedSize > 0 && picture.unpackedSize < (64u << 20)) {
        QByteArray unpacked(qsizetype(picture.unpackedSize), Qt::Uninitialized);
        // On return zlib sets size to the number of bytes it actually produced, which is why only
        // that many are kept.
        uLongf size = picture.unpackedSize;
        if (uncompress(reinterpret_cast<Bytef *>(unpacked.data()), &size,
                       reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()))
            == Z_OK)
            bytes = unpacked.left(qsizetype(size));
    }
    // A file that cannot be opened is skipped without a message.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

int main(int argc, char **argv)
{
    // A GUI application object, since the picture cache draws pictures into images.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: picture_census FOLDER|DECK...\n";
        return 2;
    }
    QStringList decks;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        // A folder adds its decks sorted by name, only those with the four listed extensions and
        // none from its sub-folders; any other argument is taken as a deck whatever its extension.
        if (QFileInfo(path).isDir()) {
            for (const QString &name : QDir(path).entryList({"*.ppt", "*.pptx", "*.PPT", "*.PPTX"},
                                                            QDir::Files, QDir::Name))
                decks << QDir(path).filePath(name);
        } else {
            decks << path;
        }
    }
    // PICTURE_CENSUS_DUMP: a folder to write the pictures not drawn into (and
    // QuickDraw pictures drawn, as PNG, to look at).
    const QString dumpTo = qEnvironmentVariable("PICTURE_CENSUS_DUMP");
    QTextStream out(stdout);
    QMap<QString, int> shownByFormat, missedByFormat;
    for (const QString &path : decks) {
        QFile file(path);
        // A deck that cannot be opened gets no row at all.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        deck::DeckModel deck;
        try {
            // The reader is chosen by the last letter alone: a name ending in x or X is read as
            // .pptx, any other as .ppt.
            deck = path.endsWith(QLatin1String("x"), Qt::CaseInsensitive)
                       ? pptx::readPptxDeck(bytes)
                       : ppt::readPptDeck(bytes);
        } catch (...) {
            // Any exception from either reader leaves one "unreadable" row and keeps the deck out
            // of every total.
            out << QFileInfo(path).fileName() << "\tunreadable\n";
            continue;
        }
        // PICTURE_CENSUS_SLIDES: also each slide's own pictures, to set
        // beside what the deck's slide parts name.
        std::set<int> shown;
        if (qEnvironmentVariableIsSet("PICTURE_CENSUS_SLIDES")) {
            for (std::size_t i = 0; i < deck.slides.size(); ++i) {
                std::set<int> own;
                // Counts only the slide's own shapes and background, so a picture that only a
                // master shows is not in it.
                collect(deck.slides[i].shapes, own);
                if (deck.slides[i].background.fill.picture >= 0)
                    own.insert(deck.slides[i].background.fill.picture);
                out << QFileInfo(path).fileName() << "\tslide " << i + 1 << '\t' << own.size()
                    << '\n';
            }
        }
        // Masters first, then slides, all into one set, so a picture shown in several places is
        // counted and drawn once per deck.
        for (const deck::MasterModel &master : deck.masters) {
            collect(master.shapes, shown);
            if (master.background.fill.picture >= 0)
                shown.insert(master.background.fill.picture);
        }
        for (const deck::SlideModel &slide : deck.slides) {
            collect(slide.shapes, shown);
            if (slide.background.fill.picture >= 0)
                shown.insert(slide.background.fill.picture);
        }
        if (qEnvironmentVariableIsSet("PICTURE_CENSUS_SLIDES")) {
            QStringList unshown;
            // Lists, by 1-based number, the stored pictures that no master or slide shows.
            for (int picture = 0; picture < int(deck.pictures.size()); ++picture) {
                if (!shown.count(picture))
                    unshown << QString::number(picture + 1);
            }
            out << QFileInfo(path).fileName() << "\tnot shown\t" << unshown.join(' ') << '\n';
        }
        // One cache per deck, since picture indices belong to their deck.
        render::PictureCache cache;
        int drawn = 0;
        QStringList missed;
        // The set is walked in ascending index order, so each row lists its missed pictures by
        // rising number.
        for (int picture : shown) {
            // An index beyond the picture store is left out of the format totals, the drawn count
            // and the missed list, though it still counts in the shown column.
            if (picture >= int(deck.pictures.size()))
                continue;
            const char *format = formatName(deck.pictures[std::size_t(picture)].format);
            ++shownByFormat[format];
            // Each picture is drawn at 512 x 512 for the check.
            const QImage image = cache.image(deck, picture, QSize(512, 512));
            if (!blank(image)) {
                ++drawn;
                // Of the drawn pictures only QuickDraw ones (pict) are saved, as NAME-N.png with N
                // the 1-based picture number.
                if (!dumpTo.isEmpty() && qstrcmp(format, "pict") == 0)
                    image.save(QStringLiteral("%1/%2-%3.png")
                                   .arg(dumpTo, QFileInfo(path).completeBaseName())
                                   .arg(picture + 1));
            } else {
                // A missed picture is written as NAME-N.FORMAT: picture index 2 of a deck named
                // talk, stored as wmf, becomes talk-3.wmf.
                if (!dumpTo.isEmpty())
                    dump(deck.pictures[std::size_t(picture)],
                         QStringLiteral("%1/%2-%3.%4")
                             .arg(dumpTo, QFileInfo(path).completeBaseName())
                             .arg(picture + 1)
                             .arg(QLatin1String(format)));
                ++missedByFormat[format];
                // Entries read as number:format, such as "3:wmf".
                missed << QStringLiteral("%1:%2").arg(picture + 1).arg(format);
            }
        }
        // One tab-separated row per deck: file name, pictures stored, pictures shown, pictures
        // drawn, then the missed entries separated by spaces.
        out << QFileInfo(path).fileName() << '\t' << deck.pictures.size() << '\t' << shown.size()
            << '\t' << drawn << '\t' << missed.join(' ') << '\n';
        // Flushed after each deck so rows appear as each deck finishes.
        out.flush();
    }
    out << "total by format (shown / not drawn):\n";
    // QMap walks its keys in sorted order; a format shown but never missed gets 0 from value().
    for (auto it = shownByFormat.cbegin(); it != shownByFormat.cend(); ++it)
        out << "  " << it.key() << '\t' << it.value() << '\t' << missedByFormat.value(it.key())
            << '\n';
    return 0;
}
