/*
 * Reads a slide or master container's own atoms into SheetFacts: the SlideAtom's master id and
 * follow-the-master flags, the colour scheme in use, and the sheet's own header and footer
 * settings. Each lookup goes through findChild on the sheet's children, and a field keeps its
 * SheetFacts default when its atom is absent or too short. facts asks headerFooter for instance 0,
 * and readTextStyles is called on its own to fill a caller's TextStyles from a master's style
 * atoms.
 */
#include "SheetFactsParser.h"

#include "LittleEndian.h"
#include "RecordTypes.h"
#include "TextAtomDecoder.h"
#include "TextPropsReader.h"

namespace calvenne::ppt {

namespace {

// Byte offsets in the SlideAtom body. The flags word at 20 is why the body must hold at least 22
// bytes.
constexpr qsizetype kMasterIdAt = 12;
constexpr qsizetype kSlideFlagsAt = 20;
constexpr quint16 kFollowObjects = 0x1;
constexpr quint16 kFollowScheme = 0x2;
constexpr quint16 kFollowBackground = 0x4;
// The scheme a sheet uses is instance 1; others are the scheme list's.
constexpr quint16 kSchemeInUse = 1;
// Eight 4-byte colours, 8 × 4 = 32 bytes.
constexpr qsizetype kSchemeSize = 32;
// HeadersFootersAtom flags; CString instances in the container.
constexpr quint16 kHasDate = 0x01;
constexpr quint16 kHasTodayDate = 0x02;
constexpr quint16 kHasUserDate = 0x04;
constexpr quint16 kHasSlideNumber = 0x08;
constexpr quint16 kHasFooter = 0x20;
constexpr quint16 kUserDateString = 0;
constexpr quint16 kFooterString = 2;

} // namespace

SheetFacts SheetFactsParser::facts(QByteArrayView stream, const PptRecord &sheet)
{
    SheetFacts facts;
    // A SlideAtom shorter than 22 bytes leaves masterId empty and all three follow flags true, as
    // SheetFacts defaults them.
    if (const auto atom = findChild(stream, sheet, rt::kSlideAtom);
        atom && atom->bodySize() >= kSlideFlagsAt + 2) {
        facts.masterId = bytes::readU32(stream, atom->bodyBegin + kMasterIdAt);
        const quint16 flags = bytes::readU16(stream, atom->bodyBegin + kSlideFlagsAt);
        facts.followMasterObjects = flags & kFollowObjects;
        facts.followMasterScheme = flags & kFollowScheme;
        facts.followMasterBackground = flags & kFollowBackground;
    }
    if (const auto scheme = findChild(stream, sheet, rt::kColorSchemeAtom, kSchemeInUse);
        scheme && scheme->bodySize() >= kSchemeSize) {
        deck::ColourScheme colours;
        // Colour i is the little-endian 32-bit value at byte 4 × i, so colour 3 starts at byte 12.
        for (int i = 0; i < 8; ++i) {
            const quint32 raw = bytes::readU32(stream, scheme->bodyBegin + 4 * i);
            colours.colours[std::size_t(i)] = rgbOfStoredColour(raw);
        }
        facts.scheme = colours;
    }
    facts.headerFooter = headerFooter(stream, sheet, 0);
    return facts;
}

std::optional<deck::HeaderFooter>
SheetFactsParser::headerFooter(QByteArrayView stream, const PptRecord &parent, quint16 instance)
{
    // A container without its atom, or with an atom under 4 bytes, gives no settings at all rather
    // than defaults.
    const auto container = findChild(stream, parent, rt::kHeadersFooters, instance);
    if (!container)
        return std::nullopt;
    const auto atom = findChild(stream, *container, rt::kHeadersFootersAtom);
    if (!atom || atom->bodySize() < 4)
        return std::nullopt;
    deck::HeaderFooter settings;
    settings.dateFormat = qint16(bytes::readU16(stream, atom->bodyBegin));
    const quint16 flags = bytes::readU16(stream, atom->bodyBegin + 2);
    // A date shows only when the date flag and one of the two date sources are set: flags 0x03
    // show it, but 0x01 alone does not.
    settings.date = (flags & kHasDate) && (flags & (kHasTodayDate | kHasUserDate));
    settings.slideNumber = flags & kHasSlideNumber;
    settings.footer = flags & kHasFooter;
    // Looks up a CString child by instance. A missing one yields an empty string.
    const auto text = [&](quint16 which) -> QString {
        const auto string = findChild(stream, *container, rt::kCString, which);
        return string ? decodeZeroTerminated(stream.sliced(string->bodyBegin, string->bodySize()))
                      : QString();
    };
    settings.footerText = text(kFooterString);
    // The fixed date text is read only when the user date is chosen and today's date is not: flags
    // 0x05 read it, but 0x07 do not.
    if (!(flags & kHasTodayDate) && (flags & kHasUserDate))
        settings.fixedDate = text(kUserDateString);
    return settings;
}

bool SheetFactsParser::readTextStyles(QByteArrayView stream, const PptRecord &sheet,
                                      const std::vector<QString> &fonts, deck::TextStyles &styles)
{
    bool found = false;
    // Each TxMasterStyleAtom child is passed, in order, with its instance to readMasterTextStyle.
    // Returning true keeps the walk going over every child.
    forEachChild(stream, sheet, [&](const PptRecord &record) {
        if (record.type == rt::kTxMasterStyleAtom) {
            found = true;
            readMasterTextStyle(stream.sliced(record.bodyBegin, record.bodySize()), record.instance,
                                fonts, styles);
        }
        return true;
    });
    return found;
}

} // namespace calvenne::ppt
