#include "Ppt95Text.h"

#include "LittleEndian.h"
#include "Ppt95RecordTypes.h"
#include "Ppt95Style.h"
#include "PptRecord.h"
#include "StyledTextBuilder.h"

#include <algorithm>
#include <array>
#include <functional>

namespace calvenne::ppt::ppt95 {

namespace {

// A run list is a sequence of entries: the number of characters the run
// covers, then one record with its formatting.
constexpr qsizetype kRunCountSize = 4;

// A paragraph run's body.
constexpr qsizetype kLevelAt = 24;
constexpr qsizetype kAlignAt = 28;
constexpr qsizetype kLineSpacingAt = 32;
constexpr qsizetype kSpaceBeforeAt = 36;
constexpr qsizetype kSpaceAfterAt = 40;
constexpr qsizetype kParagraphRunSize = 44;

// A character run's body.
constexpr qsizetype kFontAt = 0;
constexpr qsizetype kSizeAt = 4;
constexpr qsizetype kStyleAt = 8;
constexpr qsizetype kColourAt = 10;
constexpr qsizetype kCharacterRunSize = 14;
constexpr quint16 kBold = 0x0001;
constexpr quint16 kItalic = 0x0002;
constexpr quint16 kUnderline = 0x0004;

// A text frame's atom starts with its left and right inset, in master
// units, then its top and bottom one.
constexpr qsizetype kFrameAtomSize = 4;

// The outline's body text hangs its wrapped lines at these indents: where
// each level's first line starts and where its other lines do, in master
// units. Other text starts all its lines at the left edge.
constexpr std::array<std::pair<int, int>, deck::kTextLevels> kOutlineIndents = {
    {{0, 216}, {288, 468}, {576, 720}, {864, 1008}, {1152, 1296}}};

// Line spacing: positive is percent of a line, negative is master units,
// which the model keeps as negated points (8 master units to the point).
double lineSpacingOf(qint32 value)
{
    return value >= 0 ? double(value) : double(value) / 8.0;
}

// Space before and after a paragraph, positive, is in hundredths of a line
// of 18-point text times 1.25, whatever the text's own size: that is how
// LibreOffice spaces these decks (0.225 pt a unit, measured off its pictures
// at 28 and 32 point alike). Kept as negated points, so that the renderer
// does not scale it by the text's size.
constexpr double kPointsPerSpaceUnit = 18.0 * 1.25 / 100.0;

double paragraphSpaceOf(qint32 value)
{
    return value >= 0 ? -double(value) * kPointsPerSpaceUnit : double(value) / 8.0;
}

deck::ParagraphProps::Align alignOf(quint32 value)
{
    switch (value) {
    case 1: return deck::ParagraphProps::Align::Centre;
    case 2: return deck::ParagraphProps::Align::Right;
    case 3: return deck::ParagraphProps::Align::Justify;
    default: return deck::ParagraphProps::Align::Left;
    }
}

StyledTextBuilder::ParagraphRun paragraphRun(QByteArrayView stream, qsizetype at, quint32 count,
                                             bool outline)
{
    StyledTextBuilder::ParagraphRun run;
    run.count = count;
    run.level =
        int(std::min<quint32>(bytes::readU32(stream, at + kLevelAt), deck::kTextLevels - 1));
    deck::ParagraphProps &props = run.props;
    props.align = alignOf(bytes::readU32(stream, at + kAlignAt));
    props.lineSpacing = lineSpacingOf(bytes::readI32(stream, at + kLineSpacingAt));
    props.spaceBefore = paragraphSpaceOf(bytes::readI32(stream, at + kSpaceBeforeAt));
    props.spaceAfter = paragraphSpaceOf(bytes::readI32(stream, at + kSpaceAfterAt));
    props.bullet.visible = false;
    if (outline) {
        const auto [indent, margin] = kOutlineIndents[std::size_t(run.level)];
        props.indent = indent * kEmuPerMasterUnit;
        props.leftMargin = margin * kEmuPerMasterUnit;
    } else {
        props.indent = 0;
        props.leftMargin = 0;
    }
    return run;
}

StyledTextBuilder::CharacterRun characterRun(QByteArrayView stream, qsizetype at, quint32 count,
                                             const std::vector<QString> &fonts)
{
    StyledTextBuilder::CharacterRun run;
    run.count = count;
    deck::CharProps &props = run.props;
    if (const quint16 font = bytes::readU16(stream, at + kFontAt);
        font < fonts.size() && !fonts[font].isEmpty())
        props.font = fonts[font];
    if (const quint32 size = bytes::readU32(stream, at + kSizeAt); size > 0)
        props.size = size;
    const quint16 style = bytes::readU16(stream, at + kStyleAt);
    props.bold = (style & kBold) != 0;
    props.italic = (style & kItalic) != 0;
    props.underline = (style & kUnderline) != 0;
    if (const deck::ColourRef colour = colourAt(stream, at + kColourAt); colour.isSet())
        props.colour = colour;
    return run;
}

// Visits the runs of a list whose formatting records are of `type` and at
// least `size` bytes long.
void forEachRun(QByteArrayView stream, const Record &list, quint32 type, qsizetype size,
                const std::function<void(quint32 count, qsizetype at)> &visit)
{
    qsizetype at = list.bodyBegin;
    while (list.bodyEnd - at >= kRunCountSize) {
        const quint32 count = bytes::readU32(stream, at);
        const auto formatting = recordAt(stream, at + kRunCountSize, list.bodyEnd);
        if (!formatting || formatting->type != type || formatting->bodySize() < size)
            return;
        visit(std::max<quint32>(count, 1), formatting->bodyBegin);
        at = formatting->bodyEnd;
    }
}

// The property lists' atoms: the list record holds one atom with the
// reference of what it lists.
std::optional<Record> propertyAtom(QByteArrayView stream, const Record &properties,
                                   quint32 reference)
{
    std::optional<Record> found;
    forEachChild(stream, properties, [&](const Record &child) {
        if (found)
            return;
        if (child.type == rt95::kProperty && child.reference == reference)
            found = child;
        else if (child.type == rt95::kPropertyList && child.reference == reference)
            found = firstChild(stream, child, rt95::kProperty);
    });
    return found;
}

// The shape's own text properties and the text block around them.
struct TextRecords {
    std::optional<Record> frame;
    std::optional<Record> block;
    std::optional<Record> properties;
};

TextRecords textRecordsOf(QByteArrayView stream, const Record &shape)
{
    TextRecords found;
    std::function<void(const Record &)> search = [&](const Record &record) {
        forEachChild(stream, record, [&](const Record &child) {
            if (found.properties)
                return;
            if (child.type == rt95::kTextFrame)
                found.frame = child;
            else if (child.type == rt95::kTextBlock)
                found.block = child;
            if (child.type == rt95::kTextProperties) {
                if (propertyAtom(stream, child, rt95::kTextCharacters))
                    found.properties = child;
            } else if (child.type != rt95::kTextShape && child.type != rt95::kPlainShape
                       && child.type != rt95::kPropertyList && isContainer(child.type)) {
                search(child);
            }
        });
    };
    search(shape);
    return found;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    // 0x80..0x9F hold the typographic quotes and dashes that Latin-1 leaves
    // as controls.
    static constexpr std::array<char16_t, 32> kHighControls = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = quint8(byte);
        text.append(code >= 0x80 && code < 0xA0 ? QChar(kHighControls[code - 0x80]) : QChar(code));
    }
    return text;
}

std::optional<deck::TextBody> readShapeText(QByteArrayView stream, const Record &shape,
                                            const std::vector<QString> &fonts)
{
    const TextRecords records = textRecordsOf(stream, shape);
    if (!records.properties)
        return std::nullopt;
    const auto characters = propertyAtom(stream, *records.properties, rt95::kTextCharacters);
    const QString text =
        decodeWindows1252(stream.sliced(characters->bodyBegin, characters->bodySize()));
    if (text.isEmpty())
        return std::nullopt;

    deck::TextType type = deck::TextType::Other;
    if (const auto atom =
            records.block ? firstChild(stream, *records.block, rt95::kTextBlockAtom) : std::nullopt;
        atom && atom->bodySize() >= 4) {
        if (const quint32 value = bytes::readU32(stream, atom->bodyBegin); value < deck::kTextTypes)
            type = deck::TextType(value);
    }
    StyledTextBuilder builder(text, type);
    const bool outline = type == deck::TextType::Body || type == deck::TextType::HalfBody
                         || type == deck::TextType::QuarterBody;
    std::vector<StyledTextBuilder::ParagraphRun> paragraphs;
    if (const auto list = propertyAtom(stream, *records.properties, rt95::kParagraphRuns))
        forEachRun(stream, *list, rt95::kParagraphRun, kParagraphRunSize,
                   [&](quint32 count, qsizetype at) {
                       paragraphs.push_back(paragraphRun(stream, at, count, outline));
                   });
    std::vector<StyledTextBuilder::CharacterRun> runs;
    if (const auto list = propertyAtom(stream, *records.properties, rt95::kCharacterRuns))
        forEachRun(stream, *list, rt95::kCharacterRun, kCharacterRunSize,
                   [&](quint32 count, qsizetype at) {
                       runs.push_back(characterRun(stream, at, count, fonts));
                   });
    builder.setRuns(std::move(paragraphs), std::move(runs));
    deck::TextBody body = builder.build();

    if (const auto atom =
            records.frame ? firstChild(stream, *records.frame, rt95::kTextFrameAtom) : std::nullopt;
        atom && atom->bodySize() >= kFrameAtomSize) {
        body.insetLeft = body.insetRight =
            std::max(bytes::readI32(stream, atom->bodyBegin), 0) * kEmuPerMasterUnit;
        // The top and bottom inset are left out: LibreOffice sets the first
        // line at the frame's very top (titles and body text alike, 29
        // master units higher than the inset would put them).
        body.insetTop = body.insetBottom = 0;
    }
    return body;
}

} // namespace calvenne::ppt::ppt95
