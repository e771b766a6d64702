#include "PptReader.h"

#include "AutomationError.h"
#include "CompoundFileReader.h"
#include "ExternalObjectListParser.h"
#include "PersistDirectoryParser.h"
#include "PptRecord.h"
#include "RecordTypes.h"
#include "SlideDrawingParser.h"
#include "SlideListParser.h"

#include <QSet>

namespace calvenne {

namespace {

using namespace ppt;

constexpr char kDocumentStream[] = "PowerPoint Document";
constexpr char kCurrentUserStream[] = "Current User";
constexpr char kEncryptedSummaryStream[] = "EncryptedSummary";
// Streams that only PowerPoint 95 and older write.
constexpr char kPp95HeaderStream[] = "Header";
constexpr char kPp4Stream[] = "PP40";
constexpr char kDualStorage[] = "PP97_DUALSTORAGE";

// The Current User's header token; a plain deck has 0xE391C05F there, and
// any token but this one is read as plain.
constexpr quint32 kEncryptedHeaderToken = 0xF3D1C4DF;

[[noreturn]] void fail(const QString &description)
{
    throw AutomationError(description);
}

[[noreturn]] void failDamaged(const QString &detail)
{
    fail(QStringLiteral("The presentation is damaged and cannot be read: %1.").arg(detail));
}

[[noreturn]] void failEncrypted()
{
    fail(QStringLiteral("The presentation is encrypted (password-protected) and cannot be "
                        "read without its password."));
}

[[noreturn]] void failPre97()
{
    fail(QStringLiteral("The presentation was saved by PowerPoint 95 or older; only "
                        "PowerPoint 97-2003 (.ppt) files can be read."));
}

struct CurrentUser {
    quint32 headerToken = 0;
    quint32 offsetToCurrentEdit = 0;
};

std::optional<CurrentUser> parseCurrentUser(const std::optional<QByteArray> &stream)
{
    if (!stream)
        return std::nullopt;
    const auto record = readRecordAt(*stream, 0, stream->size());
    if (!record || record->type != rt::CurrentUserAtom || record->bodySize() < 12)
        return std::nullopt;
    return CurrentUser{readU32(*stream, record->bodyBegin + 4),
                       readU32(*stream, record->bodyBegin + 8)};
}

PersistDirectory readPersistDirectory(QByteArrayView stream,
                                      const std::optional<CurrentUser> &currentUser)
{
    if (currentUser) {
        if (auto directory = PersistDirectoryParser::parseChain(stream,
                                                                currentUser->offsetToCurrentEdit))
            return *directory;
    }
    // The Current User stream is missing or points beside the newest edit:
    // the edits themselves are still in the document stream.
    if (const auto last = PersistDirectoryParser::findLastEdit(stream)) {
        if (auto directory = PersistDirectoryParser::parseChain(stream, *last))
            return *directory;
    }
    failDamaged(QStringLiteral("no user edit record was found"));
}

// The number the first slide shows (Page Setup's "Number slides from").
int firstSlideNumber(QByteArrayView stream, const PptRecord &document)
{
    constexpr qsizetype kFirstSlideNumberAt = 32;
    const auto atom = findChild(stream, document, rt::DocumentAtom);
    if (!atom || atom->bodySize() < kFirstSlideNumberAt + 2)
        return 1;
    return qint16(readU16(stream, atom->bodyBegin + kFirstSlideNumberAt));
}

SlideModel readSlide(QByteArrayView stream, std::optional<quint32> offset,
                     const SlideListEntry &entry,
                     const QHash<quint32, ShapeModel::Kind> &externalObjectKinds, int slideNumber)
{
    SlideModel slide;
    // A slide whose container is missing (or already read for another slide)
    // keeps its place in the show, empty.
    if (!offset)
        return slide;
    const auto container = readRecordAt(stream, qsizetype(*offset), stream.size());
    if (!container || container->type != rt::Slide)
        return slide;
    SlideDrawingParser parser(stream, entry.outlineTexts, externalObjectKinds, slideNumber);
    slide.shapes = parser.parse(*container);
    return slide;
}

} // namespace

DeckModel readPptDeck(const QByteArray &bytes)
{
    if (!CompoundFileReader::hasSignature(bytes))
        fail(QStringLiteral("The file is not a PowerPoint 97-2003 presentation: it is not an "
                            "OLE2 compound file."));
    auto container = CompoundFileReader::open(bytes);
    if (!container)
        failDamaged(QStringLiteral("its OLE2 container cannot be read"));
    // PowerPoint 97 could save a file that PowerPoint 95 opens too: the 95
    // presentation at the top, the 97 one in this storage.
    if (auto dual = container->storage(kDualStorage); dual && dual->hasStream(kDocumentStream))
        container = std::move(dual);

    const auto documentStream = container->readStream(kDocumentStream, bytes.size());
    if (!documentStream) {
        if (container->hasStream(kPp4Stream) || container->hasStream(kPp95HeaderStream))
            failPre97();
        if (container->hasStream(kDocumentStream))
            failDamaged(QStringLiteral("the PowerPoint Document stream cannot be read"));
        fail(QStringLiteral("The file is not a PowerPoint presentation: it holds no "
                            "PowerPoint Document stream."));
    }
    if (container->hasStream(kEncryptedSummaryStream))
        failEncrypted();

    const auto currentUser =
        parseCurrentUser(container->readStream(kCurrentUserStream, bytes.size()));
    if (!currentUser && container->hasStream(kPp95HeaderStream))
        failPre97();
    if (currentUser && currentUser->headerToken == kEncryptedHeaderToken)
        failEncrypted();

    const QByteArrayView stream(*documentStream);
    const PersistDirectory directory = readPersistDirectory(stream, currentUser);
    if (directory.encrypted)
        failEncrypted();

    const auto documentOffset = directory.offsetOf(directory.documentPersistId);
    if (!documentOffset)
        failDamaged(QStringLiteral("the document record is not in the persist directory"));
    const auto document = readRecordAt(stream, qsizetype(*documentOffset), stream.size());
    if (!document || document->type != rt::Document || !document->isContainer())
        failDamaged(QStringLiteral("the document record is missing"));

    const auto externalObjectKinds = ExternalObjectListParser::parse(stream, *document);
    int slideNumber = firstSlideNumber(stream, *document);
    // Slides never share a container in a real file; a crafted one could make
    // thousands of slides read one large container again and again.
    QSet<quint32> readSlides;
    DeckModel deck;
    for (const SlideListEntry &entry : SlideListParser::parse(stream, *document)) {
        std::optional<quint32> offset;
        if (entry.persistId)
            offset = directory.offsetOf(*entry.persistId);
        if (offset && readSlides.contains(*offset))
            offset.reset();
        else if (offset)
            readSlides.insert(*offset);
        deck.slides.push_back(
            readSlide(stream, offset, entry, externalObjectKinds, slideNumber++));
    }
    return deck;
}

} // namespace calvenne
