/*
 * Reads a slide or master container's SlideAtom and in-use colour scheme into SheetFacts, and
 * passes its TxMasterStyleAtoms to readMasterTextStyle. Absent or short atoms leave the defaults
 * in place: no master id, every follow flag true, no scheme.
 */
#include "SheetParser.h"

#include "RecordTypes.h"
#include "TextPropsReader.h"

namespace calvenne::ppt {

namespace {

constexpr qsizetype kMasterIdAt = 12;
constexpr qsizetype kSlideFlagsAt = 20;
constexpr quint16 kFollowObjects = 0x1;
constexpr quint16 kFollowScheme = 0x2;
constexpr quint16 kFollowBackground = 0x4;
// The scheme a sheet uses is instance 1; others are the scheme list's.
constexpr quint16 kSchemeInUse = 1;
constexpr qsizetype kSchemeSize = 32;

} // namespace

SheetFacts SheetParser::facts(QByteArrayView stream, const PptRecord &sheet)
{
    SheetFacts facts;
    // The flags word sits at byte 20, so a body under 22 bytes is skipped.
    if (const auto atom = findChild(stream, sheet, rt::SlideAtom);
        atom && atom->bodySize() >= kSlideFlagsAt + 2) {
        facts.masterId = readU32(stream, atom->bodyBegin + kMasterIdAt);
        const quint16 flags = readU16(stream, atom->bodyBegin + kSlideFlagsAt);
        facts.followMasterObjects = flags & kFollowObjects;
        facts.followMasterScheme = flags & kFollowScheme;
        facts.followMasterBackground = flags & kFollowBackground;
    }
    if (const auto scheme = findChild(stream, sheet, rt::ColorSchemeAtom, kSchemeInUse);
        scheme && scheme->bodySize() >= kSchemeSize) {
        ColourScheme colours;
        // Eight 32-bit colours at byte 4 × i fill the 32 bytes that kSchemeSize requires.
        for (int i = 0; i < 8; ++i) {
            const quint32 raw = readU32(stream, scheme->bodyBegin + 4 * i);
            colours.colours[std::size_t(i)] = rgbOfStoredColour(raw);
        }
        facts.scheme = colours;
    }
    return facts;
}

bool SheetParser::readTextStyles(QByteArrayView stream, const PptRecord &sheet,
                                 const std::vector<QString> &fonts, TextStyles &styles)
{
    bool found = false;
    // found turns true on the first TxMasterStyleAtom. The lambda always returns true, so every
    // child is visited.
    forEachChild(stream, sheet, [&](const PptRecord &record) {
        if (record.type == rt::TxMasterStyleAtom) {
            found = true;
            readMasterTextStyle(stream.sliced(record.bodyBegin, record.bodySize()),
                                record.instance, fonts, styles);
        }
        return true;
    });
    return found;
}

} // namespace calvenne::ppt
