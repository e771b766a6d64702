#include "SlideDrawingParser.h"

#include "OfficeArtProperties.h"
#include "RecordTypes.h"
#include "ShapeKindClassifier.h"
#include "TextAtomDecoder.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace calvenne::ppt {

namespace {

// OfficeArtFSP flags.
constexpr quint32 kFlagBackground = 0x400;

// Group-shape property of a table frame.
constexpr quint16 kPropTableProperties = 0x039F;
// Geometry text of a WordArt shape (UTF-16, zero-terminated).
constexpr quint16 kPropGeometryText = 0x00C0;

// WordArt keeps its text as one zero-terminated UTF-16 string whose lines
// end in CR LF, the last one too; a text frame separates paragraphs by CR.
QString wordArtText(QByteArrayView data)
{
    QString text;
    for (qsizetype at = 0; at + 1 < data.size(); at += 2) {
        const quint16 unit = readU16(data, at);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QChar(0x000A), QChar(0x000D));
    while (text.endsWith(QChar(0x000D)))
        text.chop(1);
    return text;
}

} // namespace

SlideDrawingParser::SlideDrawingParser(QByteArrayView stream,
                                       const std::vector<QString> &outlineTexts,
                                       const QHash<quint32, ShapeModel::Kind> &externalObjectKinds,
                                       int slideNumber)
    : m_stream(stream), m_outlineTexts(outlineTexts), m_externalObjectKinds(externalObjectKinds),
      m_slideNumber(slideNumber)
{
}

std::vector<ShapeModel> SlideDrawingParser::parse(const PptRecord &slide) const
{
    std::vector<ShapeModel> shapes;
    const auto drawing = findChild(m_stream, slide, rt::Drawing);
    const auto dg = drawing ? findChild(m_stream, *drawing, rt::DgContainer) : std::nullopt;
    const auto top = dg ? findChild(m_stream, *dg, rt::SpgrContainer) : std::nullopt;
    if (!top)
        return shapes;
    for (auto &parsed : members(*top, 0, nullptr))
        shapes.push_back(std::move(parsed.model));
    return shapes;
}

std::vector<SlideDrawingParser::ParsedShape>
SlideDrawingParser::members(const PptRecord &groupContainer, int depth, GroupRecord *own) const
{
    std::vector<ParsedShape> shapes;
    bool first = true;
    forEachChild(m_stream, groupContainer, [&](const PptRecord &record) {
        if (record.type != rt::SpContainer && record.type != rt::SpgrContainer)
            return true;
        const bool isOwnRecord = first && record.type == rt::SpContainer;
        first = false;
        if (isOwnRecord) {
            if (own)
                *own = groupRecord(record);
        } else if (record.type == rt::SpContainer) {
            if (auto shape = leaf(record))
                shapes.push_back(std::move(*shape));
        } else {
            shapes.push_back(group(record, depth + 1));
        }
        return true;
    });
    return shapes;
}

SlideDrawingParser::ParsedShape SlideDrawingParser::group(const PptRecord &groupContainer,
                                                          int depth) const
{
    ParsedShape result;
    result.model.kind = ShapeModel::Kind::Group;
    if (depth > kMaxGroupDepth)
        return result;

    GroupRecord own;
    std::vector<ParsedShape> parts = members(groupContainer, depth, &own);
    if (own.isTable) {
        result.model.kind = ShapeModel::Kind::Table;
        // Cells are read row by row, whatever order they were drawn in.
        std::stable_sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) {
            return std::tie(a.anchor.top, a.anchor.left) < std::tie(b.anchor.top, b.anchor.left);
        });
    }
    if (!parts.empty())
        result.anchor = parts.front().anchor;

    // Members without text (empty cells, blank autoshapes) add no empty
    // paragraphs; a group whose members have text frames but no text still
    // has a (blank) text frame.
    bool hasTextFrame = false;
    QStringList texts;
    for (const auto &part : parts) {
        if (!part.model.text)
            continue;
        hasTextFrame = true;
        if (!part.model.text->isEmpty())
            texts.append(*part.model.text);
    }
    if (hasTextFrame)
        result.model.text = texts.join(QChar(0x000D));
    return result;
}

SlideDrawingParser::GroupRecord SlideDrawingParser::groupRecord(const PptRecord &shapeContainer) const
{
    // Tables keep their marker in the tertiary property table; any of the
    // three may hold it.
    GroupRecord own;
    forEachChild(m_stream, shapeContainer, [&](const PptRecord &record) {
        if (record.type == rt::FOPT || record.type == rt::SecondaryFOPT
            || record.type == rt::TertiaryFOPT) {
            const auto table = findOfficeArtProperty(m_stream, record, kPropTableProperties);
            own.isTable = own.isTable || (table && table->value != 0);
        }
        return true;
    });
    return own;
}

std::optional<SlideDrawingParser::ParsedShape>
SlideDrawingParser::leaf(const PptRecord &shapeContainer) const
{
    ShapeFacts facts;
    bool hasFsp = false;
    quint32 flags = 0;
    std::optional<QString> text;
    std::optional<PptRecord> fopt;
    ParsedShape result;
    forEachChild(m_stream, shapeContainer, [&](const PptRecord &record) {
        switch (record.type) {
        case rt::FSP:
            if (record.bodySize() >= 8) {
                hasFsp = true;
                facts.shapeType = record.instance;
                flags = readU32(m_stream, record.bodyBegin + 4);
                facts.fspFlags = flags;
            }
            break;
        case rt::FOPT:
            fopt = record;
            break;
        case rt::ClientTextbox:
            text = clientText(record);
            break;
        case rt::ClientAnchor:
        case rt::ChildAnchor:
            result.anchor = anchorOf(record);
            break;
        case rt::ClientData:
            forEachChild(m_stream, record, [&](const PptRecord &data) {
                if (data.type == rt::PlaceholderAtom)
                    facts.isPlaceholder = true;
                else if (data.type == rt::ExternalObjectRefAtom && data.bodySize() >= 4)
                    facts.externalObjectKind = m_externalObjectKinds.value(
                        readU32(m_stream, data.bodyBegin), ShapeModel::Kind::OleObject);
                return true;
            });
            break;
        default:
            break;
        }
        return true;
    });
    // Without its OfficeArtFSP a container describes no shape; the background
    // is the slide's, not a shape on it.
    if (!hasFsp || (flags & kFlagBackground))
        return std::nullopt;

    result.model.kind = classifyShape(facts);
    if (!hasTextFrame(result.model.kind))
        return result;
    if (!text && fopt && isWordArt(facts.shapeType)) {
        if (const auto gtext = findOfficeArtProperty(m_stream, *fopt, kPropGeometryText))
            text = wordArtText(gtext->complexData);
    }
    result.model.text = text.value_or(QString());
    return result;
}

std::optional<QString> SlideDrawingParser::clientText(const PptRecord &textbox) const
{
    std::optional<QString> text;
    std::vector<quint32> slideNumberFields;
    forEachChild(m_stream, textbox, [&](const PptRecord &record) {
        if (record.type == rt::OutlineTextRefAtom) {
            if (!text && record.bodySize() >= 4) {
                const quint32 index = readU32(m_stream, record.bodyBegin);
                text = index < m_outlineTexts.size() ? m_outlineTexts[index] : QString();
            }
        } else if (record.type == rt::SlideNumberMCAtom) {
            if (record.bodySize() >= 4)
                slideNumberFields.push_back(readU32(m_stream, record.bodyBegin));
        } else if (!text) {
            text = decodeTextAtom(m_stream, record);
        }
        return true;
    });
    if (text && !slideNumberFields.empty())
        *text = withSlideNumbers(*text, slideNumberFields);
    return text;
}

QString SlideDrawingParser::withSlideNumbers(const QString &text,
                                             std::vector<quint32> positions) const
{
    // The text holds a "*" where each field stands; the object model shows
    // the field's value there. Replaced from the back so that earlier
    // positions stay valid.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    const QString number = QString::number(m_slideNumber);
    QString result = text;
    for (quint32 position : positions) {
        if (position < quint32(result.size()) && result.at(position) == QLatin1Char('*'))
            result.replace(qsizetype(position), 1, number);
    }
    return result;
}

SlideDrawingParser::Anchor SlideDrawingParser::anchorOf(const PptRecord &anchor) const
{
    Anchor result;
    const qsizetype at = anchor.bodyBegin;
    if (anchor.type == rt::ChildAnchor && anchor.bodySize() >= 16) {
        result.left = readI32(m_stream, at);
        result.top = readI32(m_stream, at + 4);
    } else if (anchor.type == rt::ClientAnchor && anchor.bodySize() >= 16) {
        result.top = readI32(m_stream, at);
        result.left = readI32(m_stream, at + 4);
    } else if (anchor.type == rt::ClientAnchor && anchor.bodySize() >= 8) {
        result.top = qint16(readU16(m_stream, at));
        result.left = qint16(readU16(m_stream, at + 2));
    }
    return result;
}

} // namespace calvenne::ppt
