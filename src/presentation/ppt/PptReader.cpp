/*
 * Turns a PowerPoint compound file into a DeckModel, throwing AutomationError with a readable
 * reason wherever it gives up. readPptDeck checks the signature, opens the container, reads the
 * summary and prefers the 97 stream of a dual-format file. It then tells missing, encrypted and
 * PowerPoint 95 documents apart, passing 95-format streams to readPpt95Deck. Otherwise it finds
 * the newest persist directory through the Current User stream, locates the document container and
 * reads fonts, pictures and masters before slides, because each slide looks up its master's index
 * and placeholders. Slides are added in slide-list order and numbered consecutively.
 */
#include "PptReader.h"

#include "AutomationError.h"
#include "CompoundFileReader.h"
#include "DeckBuilder.h"
#include "ExternalObjectListParser.h"
#include "LittleEndian.h"
#include "PersistDirectoryParser.h"
#include "PictureStoreParser.h"
#include "Ppt95Reader.h"
#include "PptRecord.h"
#include "RecordTypes.h"
#include "SheetFactsParser.h"
#include "SlideDrawingParser.h"
#include "SlideListParser.h"
#include "SummaryInformationParser.h"
#include "TextAtomDecoder.h"

#include <QSet>

namespace calvenne::ppt {

namespace {

constexpr char kDocumentStream[] = "PowerPoint Document";
constexpr char kCurrentUserStream[] = "Current User";
constexpr char kPicturesStream[] = "Pictures";
constexpr char kSummaryStream[] = "\005SummaryInformation";
// The summary is read up to 1 MiB (1 << 20 bytes); the other streams are capped at the whole
// file's size.
constexpr qsizetype kMaxSummaryBytes = 1 << 20;
constexpr char kEncryptedSummaryStream[] = "EncryptedSummary";
// Streams that only PowerPoint 95 and older write.
constexpr char kPp95HeaderStream[] = "Header";
// These streams, with the Header stream, decide whether a file is reported as too old rather than
// damaged or foreign.
constexpr char kPp4Stream[] = "PP40";
constexpr char kDualStorage[] = "PP97_DUALSTORAGE";

// The Current User's header token; a plain deck has 0xE391C05F there, and
// any token but this one is read as plain.
constexpr quint32 kEncryptedHeaderToken = 0xF3D1C4DF;

// Every failure path ends in this throw, so no partial deck is returned.
[[noreturn]] void fail(const QString &description)
{
    throw automation::AutomationError(description);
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

// Gives none when the stream is absent, its first record is not a CurrentUserAtom or the body is
// under 12 bytes; the token sits at body offset 4 and the edit offset at 8.
std::optional<CurrentUser> parseCurrentUser(const std::optional<QByteArray> &stream)
{
    if (!stream)
        return std::nullopt;
    const auto record = readRecordAt(*stream, 0, stream->size());
    if (!record || record->type != rt::kCurrentUserAtom || record->bodySize() < 12)
        return std::nullopt;
    return CurrentUser{bytes::readU32(*stream, record->bodyBegin + 4),
                       bytes::readU32(*stream, record->bodyBegin + 8)};
}

// Tries the edit chain that Current User names, then the last edit found by scanning the stream;
// throws when neither chain parses.
PersistDirectory readPersistDirectory(QByteArrayView stream,
                                      const std::optional<CurrentUser> &currentUser)
{
    if (currentUser) {
        if (auto directory =
                PersistDirectoryParser::parseChain(stream, currentUser->offsetToCurrentEdit))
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
    // The first slide number is a signed 16-bit field at offset 32 of the DocumentAtom, so the
    // atom needs 34 bytes; otherwise slides start at 1.
    constexpr qsizetype kFirstSlideNumberAt = 32;
    const auto atom = findChild(stream, document, rt::kDocumentAtom);
    if (!atom || atom->bodySize() < kFirstSlideNumberAt + 2)
        return 1;
    // The signed cast keeps negative starts: 0xFFFF gives -1.
    return qint16(bytes::readU16(stream, atom->bodyBegin + kFirstSlideNumberAt));
}

QSizeF slideSizeOf(QByteArrayView stream, const PptRecord &document)
{
    const auto atom = findChild(stream, document, rt::kDocumentAtom);
    if (!atom || atom->bodySize() < 8)
        return deck::DeckModel().slideSize;
    const qint32 width = bytes::readI32(stream, atom->bodyBegin);
    const qint32 height = bytes::readI32(stream, atom->bodyBegin + 4);
    // A zero or negative side falls back to the model's default slide size rather than an empty
    // slide.
    if (width <= 0 || height <= 0)
        return deck::DeckModel().slideSize;
    // Master units convert to EMU, the unit of the deck model.
    return QSizeF(width * kEmuPerMasterUnit, height * kEmuPerMasterUnit);
}

// The font table, which text formatting refers to by index.
std::vector<QString> fontsOf(QByteArrayView stream, const PptRecord &document)
{
    // Each FontEntityAtom body starts with a 64-byte face name; shorter entries are skipped.
    constexpr qsizetype kFaceNameBytes = 64;
    std::vector<QString> fonts;
    const auto environment = findChild(stream, document, rt::kEnvironment);
    const auto collection =
        environment ? findChild(stream, *environment, rt::kFontCollection) : std::nullopt;
    if (!collection)
        return fonts;
    forEachChild(stream, *collection, [&](const PptRecord &record) {
        if (record.type != rt::kFontEntityAtom || record.bodySize() < kFaceNameBytes)
            return true;
        fonts.push_back(decodeZeroTerminated(stream.sliced(record.bodyBegin, kFaceNameBytes)));
        return true;
    });
    return fonts;
}

// Text that stands for no placeholder takes the document's own style for
// it, kept beside the font table; a master's copy of that style is not the
// one in force.
void applyDocumentTextStyle(QByteArrayView stream, const PptRecord &document, deck::DeckModel &deck)
{
    // When the environment or its styles cannot be read, every master keeps the styles it read
    // itself.
    const auto environment = findChild(stream, document, rt::kEnvironment);
    deck::TextStyles styles;
    if (!environment || !SheetFactsParser::readTextStyles(stream, *environment, deck.fonts, styles))
        return;
    // Only the Other slot is overwritten on each master; title, body and other placeholder styles
    // stay the master's own.
    constexpr auto other = std::size_t(deck::TextType::Other);
    for (deck::MasterModel &master : deck.masters)
        master.textStyles[other] = styles[other];
}

std::optional<PptRecord> sheetAt(QByteArrayView stream, std::optional<quint32> offset)
{
    if (!offset)
        return std::nullopt;
    // Only a Slide container (a title master) or a MainMaster at the offset counts; anything else
    // gives none.
    const auto container = readRecordAt(stream, qsizetype(*offset), stream.size());
    if (!container || (container->type != rt::kSlide && container->type != rt::kMainMaster))
        return std::nullopt;
    return container;
}

// The masters in the master list, main and title masters alike; a title
// master takes the text styles of the main master it follows.
QHash<quint32, int> readMasters(const SlideDrawingContext &context,
                                const PersistDirectory &directory, const PptRecord &document,
                                deck::DeckModel &deck,
                                std::vector<PlaceholderProperties> &placeholders)
{
    // indexBySlideId maps a master's slide id to its index in deck.masters; followedIds and
    // hasStyles run parallel to deck.masters.
    QHash<quint32, int> indexBySlideId;
    std::vector<std::optional<quint32>> followedIds;
    std::vector<bool> hasStyles;
    // Offsets already read, so a container listed twice gives one master.
    QSet<quint32> read;
    for (const SlideListEntry &entry :
         SlideListParser::parse(context.stream, document, SlideListParser::kMasters)) {
        const auto offset = entry.persistId ? directory.offsetOf(*entry.persistId) : std::nullopt;
        const auto sheet = sheetAt(context.stream, offset);
        if (!sheet || read.contains(*offset) || !entry.slideId)
            continue;
        read.insert(*offset);
        deck::MasterModel master;
        const SheetFacts facts = SheetFactsParser::facts(context.stream, *sheet);
        // A title master follows a main master, listed before it.
        const int followed = sheet->type == rt::kSlide && facts.masterId
                                 ? indexBySlideId.value(*facts.masterId, -1)
                                 : -1;
        SheetDrawing drawing =
            SlideDrawingParser(context, entry.outlineTexts,
                               followed >= 0 ? &placeholders[std::size_t(followed)] : nullptr)
                .parse(*sheet);
        master.shapes = std::move(drawing.shapes);
        // Pushed once per master, so placeholders[i] belongs to deck.masters[i]; readSlide relies
        // on that match.
        placeholders.push_back(std::move(drawing.placeholders));
        if (drawing.background)
            master.background.fill = *drawing.background;
        if (facts.scheme)
            master.scheme = *facts.scheme;
        hasStyles.push_back(SheetFactsParser::readTextStyles(context.stream, *sheet, context.fonts,
                                                             master.textStyles));
        followedIds.push_back(sheet->type == rt::kSlide ? facts.masterId : std::nullopt);
        indexBySlideId.insert(*entry.slideId, int(deck.masters.size()));
        deck.masters.push_back(std::move(master));
    }
    // A second pass, once every id is known, gives each title master without styles of its own the
    // styles of the main master it follows.
    for (std::size_t i = 0; i < deck.masters.size(); ++i) {
        if (hasStyles[i] || !followedIds[i])
            continue;
        const int main = indexBySlideId.value(*followedIds[i], -1);
        if (main >= 0)
            deck.masters[i].textStyles = deck.masters[std::size_t(main)].textStyles;
    }
    return indexBySlideId;
}

// `slide` comes with what the document gives every slide.
deck::SlideModel readSlide(const SlideDrawingContext &context, std::optional<PptRecord> container,
                           const SlideListEntry &entry, const QHash<quint32, int> &masters,
                           const std::vector<PlaceholderProperties> &placeholders,
                           const deck::DeckModel &deck, deck::SlideModel slide)
{
    // A slide whose container is missing (or already read for another slide)
    // keeps its place in the show, empty.
    if (!container || container->type != rt::kSlide)
        return slide;
    const SheetFacts facts = SheetFactsParser::facts(context.stream, *container);
    if (facts.masterId)
        slide.master = masters.value(*facts.masterId, -1);
    const PlaceholderProperties *masterPlaceholders =
        slide.master >= 0 ? &placeholders[std::size_t(slide.master)] : nullptr;
    SheetDrawing drawing =
        SlideDrawingParser(context, entry.outlineTexts, masterPlaceholders).parse(*container);
    slide.shapes = std::move(drawing.shapes);
    slide.followMasterObjects = facts.followMasterObjects;
    // With no background drawn, the slide follows its master's background even when its flag says
    // otherwise.
    slide.followMasterBackground = facts.followMasterBackground || !drawing.background;
    slide.followMasterScheme = facts.followMasterScheme || !facts.scheme;
    if (drawing.background)
        slide.background.fill = *drawing.background;
    // The master's scheme is copied first and replaced only by the slide's own scheme when the
    // slide does not follow its master's.
    if (slide.master >= 0)
        slide.scheme = deck.masters[std::size_t(slide.master)].scheme;
    if (facts.scheme && !facts.followMasterScheme)
        slide.scheme = *facts.scheme;
    // The slide's own header and footer replace the document-wide ones it came with.
    if (facts.headerFooter)
        slide.headerFooter = *facts.headerFooter;
    return slide;
}

} // namespace

deck::DeckModel readPptDeck(const QByteArray &bytes)
{
    // The signature is checked first, so a file that is not a compound file gets its own message
    // instead of a damaged one.
    if (!CompoundFileReader::hasSignature(bytes))
        fail(QStringLiteral("The file is not a PowerPoint 97-2003 presentation: it is not an "
                            "OLE2 compound file."));
    auto container = CompoundFileReader::open(bytes);
    if (!container)
        failDamaged(QStringLiteral("its OLE2 container cannot be read"));
    // A missing or unreadable summary is parsed as an empty array.
    const SummaryInformation summary = parseSummaryInformation(
        container->readStream(kSummaryStream, kMaxSummaryBytes).value_or(QByteArray()));
    // PowerPoint 97 could save a file that PowerPoint 95 opens too: the 95
    // presentation at the top, the 97 one in this storage.
    if (auto dual = container->storage(kDualStorage); dual && dual->hasStream(kDocumentStream))
        container = std::move(dual);

    // Capped at the file's size, as no stream in the file can be longer.
    const auto documentStream = container->readStream(kDocumentStream, bytes.size());
    // Without a readable document stream, pre-97 streams mean too old, a present but unreadable
    // stream means damaged, and otherwise the file is not a presentation.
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
    // Only a Header stream together with the older record layout takes this path, which needs
    // neither Current User nor a persist directory.
    if (container->hasStream(kPp95HeaderStream) && isPpt95Stream(*documentStream))
        return readPpt95Deck(*documentStream);

    const auto currentUser =
        parseCurrentUser(container->readStream(kCurrentUserStream, bytes.size()));
    // A Header stream without a usable Current User is taken as a pre-97 file.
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
    // The persist directory must lead to a Document record that is a container, or nothing else
    // can be read.
    if (!document || document->type != rt::kDocument || !document->isContainer())
        failDamaged(QStringLiteral("the document record is missing"));

    const auto externalObjectKinds = ExternalObjectListParser::parse(stream, *document);
    deck::DeckBuilder builder;
    deck::DeckModel &deck = builder.deck();
    deck.slideSize = slideSizeOf(stream, *document);
    deck.fonts = fontsOf(stream, *document);
    deck.title = summary.title;
    deck.author = summary.author;
    const QByteArray pictures =
        container->readStream(kPicturesStream, bytes.size()).value_or(QByteArray());
    // A missing Pictures stream is passed as empty.
    const std::vector<int> pictureIds =
        PictureStoreParser::parse(stream, *document, pictures, builder);
    // The context carries the stream, external object kinds, picture ids, fonts and builder for
    // every sheet drawn.
    const SlideDrawingContext context{stream, externalObjectKinds, pictureIds, deck.fonts, builder};
    std::vector<PlaceholderProperties> masterPlaceholders;
    // Masters are read before slides, since readSlide takes its master's index, scheme and
    // placeholders from them.
    const QHash<quint32, int> masters =
        readMasters(context, directory, *document, deck, masterPlaceholders);
    // Runs after readMasters so that the document's style reaches every master read.
    applyDocumentTextStyle(stream, *document, deck);

    int slideNumber = firstSlideNumber(stream, *document);
    // The slides' headers and footers, where a slide has none of its own.
    constexpr quint16 kSlideHeadersFooters = 3;
    // Without document-level slide headers and footers, each slide starts from a default
    // HeaderFooter.
    const deck::HeaderFooter headerFooter =
        SheetFactsParser::headerFooter(stream, *document, kSlideHeadersFooters)
            .value_or(deck::HeaderFooter());
    // Slides never share a container in a real file; a crafted one could make
    // thousands of slides read one large container again and again.
    QSet<quint32> readSlides;
    for (const SlideListEntry &entry : SlideListParser::parse(stream, *document)) {
        // A missing offset or one another slide already used gives none, and that slide stays
        // empty.
        const std::optional<quint32> offset = [&]() -> std::optional<quint32> {
            const auto at = entry.persistId ? directory.offsetOf(*entry.persistId) : std::nullopt;
            if (!at || readSlides.contains(*at))
                return std::nullopt;
            readSlides.insert(*at);
            return at;
        }();
        deck::SlideModel slide;
        slide.headerFooter = headerFooter;
        slide = readSlide(context, sheetAt(stream, offset), entry, masters, masterPlaceholders,
                          deck, std::move(slide));
        // Numbers run on through empty slides too: a first number of 0 and three slides give 0, 1
        // and 2.
        slide.number = slideNumber++;
        builder.addSlide(std::move(slide));
    }
    return builder.take();
}

} // namespace calvenne::ppt
