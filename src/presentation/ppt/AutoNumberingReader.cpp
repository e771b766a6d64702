#include "AutoNumberingReader.h"

#include "LittleEndian.h"
#include "RecordTypes.h"
#include "TextPropsReader.h"

namespace calvenne::ppt {

namespace {

// PFMasks bits of the paragraph part of an entry.
constexpr quint32 kBulletPicture = 0x00800000;
constexpr quint32 kBulletScheme = 0x01000000;
constexpr quint32 kBulletHasScheme = 0x02000000;
// CFMasks bit of the character part.
constexpr quint32 kCharacterPp10 = 0x00100000;
// SIMasks bits of the text-properties part.
constexpr quint32 kSpell = 0x1, kLanguage = 0x2, kAlternateLanguage = 0x4, kSpecialPp10 = 0x20,
                  kBidi = 0x40, kSmartTags = 0x200;

// The binary format's numbering schemes, by their number, as DrawingML
// names them; later numbers (circled, East Asian, Hindi, ...) are written
// as arabic numbers.
QString schemeName(quint16 scheme)
{
    static const char *const names[] = {
        "alphaLcPeriod",    "alphaUcPeriod", "arabicParenR",     "arabicPeriod",
        "romanLcParenBoth", "romanLcParenR", "romanLcPeriod",    "romanUcPeriod",
        "alphaLcParenBoth", "alphaLcParenR", "alphaUcParenBoth", "alphaUcParenR",
        "arabicParenBoth",  "arabicPlain",   "romanUcParenBoth", "romanUcParenR"};
    return QLatin1String(scheme < std::size(names) ? names[scheme] : "arabicPeriod");
}

QString tagName(QByteArrayView stream, const PptRecord &name)
{
    QString text;
    for (qsizetype at = name.bodyBegin; at + 2 <= name.bodyEnd; at += 2)
        text += QChar(bytes::readU16(stream, at));
    return text;
}

} // namespace

std::vector<std::optional<AutoNumbering>> readAutoNumbering(QByteArrayView body)
{
    std::vector<std::optional<AutoNumbering>> entries;
    const std::vector<QString> noFonts;
    TextPropsReader in(body, noFonts);
    while (!in.atEnd()) {
        std::optional<AutoNumbering> entry;
        quint32 masks = 0;
        quint16 numbered = 0, scheme = 3, start = 1; // arabic with a period, from 1
        if (!in.readU32(masks) || ((masks & kBulletPicture) && !in.skip(2))
            || ((masks & kBulletHasScheme) && !in.readU16(numbered))
            || ((masks & kBulletScheme) && (!in.readU16(scheme) || !in.readU16(start))))
            break;
        if (masks & kBulletHasScheme)
            entry =
                AutoNumbering{numbered ? schemeName(scheme) : QString(), std::max(1, int(start))};
        // The character and text-property parts only need stepping over.
        if (!in.readU32(masks) || ((masks & kCharacterPp10) && !in.skip(4)) || !in.readU32(masks))
            break;
        const bool stepped =
            (!(masks & kSpell) || in.skip(2)) && (!(masks & kLanguage) || in.skip(2))
            && (!(masks & kAlternateLanguage) || in.skip(2)) && (!(masks & kBidi) || in.skip(2))
            && (!(masks & kSpecialPp10) || in.skip(4));
        quint32 tags = 0;
        if (!stepped
            || ((masks & kSmartTags) && (!in.readU32(tags) || !in.skip(qsizetype(tags) * 4))))
            break;
        entries.push_back(entry);
    }
    return entries;
}

std::optional<PptRecord> findStyleTextProp9(QByteArrayView stream, const PptRecord &clientData)
{
    std::optional<PptRecord> found;
    forEachChild(stream, clientData, [&](const PptRecord &tags) {
        if (tags.type != rt::kProgTags)
            return true;
        forEachChild(stream, tags, [&](const PptRecord &tag) {
            if (tag.type != rt::kProgBinaryTag)
                return true;
            const auto name = findChild(stream, tag, rt::kCString);
            const auto data = findChild(stream, tag, rt::kBinaryTagData);
            if (!name || !data || tagName(stream, *name) != QLatin1String("___PPT9"))
                return true;
            // The tag's data is the atom itself, though its header does not
            // mark it as a container.
            found = readRecordAt(stream, data->bodyBegin, data->bodyEnd);
            if (found && found->type != rt::kStyleTextProp9Atom)
                found.reset();
            return !found;
        });
        return !found;
    });
    return found;
}

} // namespace calvenne::ppt
