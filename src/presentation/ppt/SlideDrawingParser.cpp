/*
 * Reads the OfficeArt drawing of a slide or master into SheetDrawing. parse finds the DgContainer
 * under the Drawing record, builds the shape tree from its first group container through members,
 * and takes the background fill from a shape container flagged as background. members walks a
 * group container: a first shape container describes the group itself through readOwnRecord, later
 * shape containers become leaves, and nested group containers recurse through groupShape. leaf
 * gathers a shape's FSP, anchor, placeholder and text records, merges a placeholder's properties
 * with the master's and records them, then builds its text and applies its style. Shapes are
 * counted with the builder, and each text frame is handed to keepText.
 */
#include "SlideDrawingParser.h"

#include "AutoNumberingReader.h"
#include "DeckBuilder.h"
#include "LittleEndian.h"
#include "OfficeArtProperties.h"
#include "RecordTypes.h"
#include "ShapeKindClassifier.h"
#include "ShapeStyleReader.h"
#include "StyledTextBuilder.h"
#include "TextAtomDecoder.h"
#include "TextHyperlinks.h"
#include "TextRuler.h"

namespace calvenne::ppt {

namespace {

// OfficeArtFSP flags.
constexpr quint32 kFlagFlipH = 0x40;
constexpr quint32 kFlagFlipV = 0x80;
constexpr quint32 kFlagBackground = 0x400;

// Group-shape property of a table frame.
constexpr quint16 kPropTableProperties = 0x039F;
// Geometry text of a WordArt shape (UTF-16, zero-terminated).
constexpr quint16 kPropGeometryText = 0x00C0;

// WordArt keeps its text as one zero-terminated UTF-16 string whose lines
// end in CR LF, the last one too; a text frame separates paragraphs by CR.
QString wordArtText(QByteArrayView data)
{
    QString text = decodeZeroTerminated(data);
    // Lines end in CR LF, so those pairs are collapsed first, then any lone LF is turned into CR.
    // For example, "A\r\nB\r\n" becomes "A\rB\r", and the trailing CRs are then chopped to give
    // "A\rB".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QChar(0x000A), QChar(0x000D));
    while (text.endsWith(QChar(0x000D)))
        text.chop(1);
    return text;
}

// PlaceholderEnum values.
namespace placeholder {
constexpr int kMasterTitle = 0x01;
constexpr int kMasterBody = 0x02;
constexpr int kMasterCentreTitle = 0x03;
constexpr int kMasterSubtitle = 0x04;
constexpr int kTitle = 0x0D;
constexpr int kBody = 0x0E;
constexpr int kCentreTitle = 0x0F;
constexpr int kSubtitle = 0x10;
constexpr int kVerticalTitle = 0x11;
} // namespace placeholder

// The master placeholder a slide placeholder stands for, and the one to
// take when the master has none of that type.
int masterPlaceholderOf(int type)
{
    using namespace placeholder;
    // Title and vertical title map to the master title, and body maps to the master body. Any
    // other type above kSubtitle (0x10) falls to the master body, while unlisted types at or below
    // it, the master ones included, map to themselves.
    switch (type) {
    case kTitle:
    case kVerticalTitle: return kMasterTitle;
    case kCentreTitle: return kMasterCentreTitle;
    case kSubtitle: return kMasterSubtitle;
    case kBody: return kMasterBody;
    default: return type > kSubtitle ? kMasterBody : type;
    }
}

// This is the second choice when the master lacks the first. A centre title falls back to the
// master title and a subtitle to the master body, so kSubtitle (0x10) first tries 0x04, then 0x02.
int fallbackMasterPlaceholderOf(int type)
{
    const int master = masterPlaceholderOf(type);
    if (master == placeholder::kMasterCentreTitle)
        return placeholder::kMasterTitle;
    if (master == placeholder::kMasterSubtitle)
        return placeholder::kMasterBody;
    return master;
}

// The field a text's meta-character record stands for.
std::optional<deck::TextRun::Field> fieldOf(quint16 recordType)
{
    // All four date meta-characters become one Date field. An unlisted record type is no field,
    // and clientText then tries it as text.
    switch (recordType) {
    case rt::kSlideNumberMCAtom: return deck::TextRun::Field::SlideNumber;
    case rt::kDateTimeMCAtom:
    case rt::kGenericDateMCAtom:
    case rt::kRtfDateTimeMCAtom: return deck::TextRun::Field::Date;
    case rt::kHeaderMCAtom: return deck::TextRun::Field::Header;
    case rt::kFooterMCAtom: return deck::TextRun::Field::Footer;
    default: return std::nullopt;
    }
}

struct Fsp {
    quint16 shapeType = 0;
    quint32 flags = 0;
};

// The shape type is the record header's instance, and the flags are the body's second 32-bit word,
// hence the 8-byte minimum.
std::optional<Fsp> fspOf(QByteArrayView stream, const PptRecord &record)
{
    if (record.type != rt::kFSP || record.bodySize() < 8)
        return std::nullopt;
    return Fsp{record.instance, bytes::readU32(stream, record.bodyBegin + 4)};
}

void applyFsp(const Fsp &fsp, deck::ShapeModel &shape)
{
    shape.geometry.shapeType = fsp.shapeType;
    shape.flipH = fsp.flags & kFlagFlipH;
    shape.flipV = fsp.flags & kFlagFlipV;
}

} // namespace

SheetDrawing SlideDrawingParser::parse(const PptRecord &sheet) const
{
    SheetDrawing drawing;
    const QByteArrayView stream = m_context.stream;
    // A sheet without a Drawing or a DgContainer gives an empty drawing, with no shapes and no
    // background.
    const auto container = findChild(stream, sheet, rt::kDrawing);
    const auto dg = container ? findChild(stream, *container, rt::kDgContainer) : std::nullopt;
    if (!dg)
        return drawing;
    bool treeRead = false;
    forEachChild(stream, *dg, [&](const PptRecord &record) {
        // Only the first group container becomes the shape tree. It is read at depth 0 with no
        // group, so its own first shape container sets nothing.
        if (record.type == rt::kSpgrContainer && !treeRead) {
            treeRead = true;
            drawing.shapes = members(record, 0, nullptr, drawing.placeholders);
        } else if (record.type == rt::kSpContainer) {
            // The background shape.
            std::optional<Fsp> fsp;
            // Only the first FSP among the container's children counts.
            forEachChild(stream, record, [&](const PptRecord &child) {
                if (!fsp)
                    fsp = fspOf(stream, child);
                return true;
            });
            // A shape container not flagged as background is passed over here. The background is
            // read as filled unless its properties say not.
            if (fsp && (fsp->flags & kFlagBackground)) {
                const auto properties = collectOfficeArtProperties(stream, record);
                drawing.background = ShapeStyleReader(properties, m_context.pictureIds).fill(true);
            }
        }
        return true;
    });
    return drawing;
}

std::vector<deck::ShapeModel> SlideDrawingParser::members(const PptRecord &groupContainer,
                                                          int depth, deck::ShapeModel *group,
                                                          PlaceholderProperties &placeholders) const
{
    std::vector<deck::ShapeModel> shapes;
    // first marks the container's first shape or group child. Only when that child is a shape
    // container is it the group's own record, so a group that opens with a nested group has no own
    // record.
    bool first = true;
    forEachChild(m_context.stream, groupContainer, [&](const PptRecord &record) {
        if (record.type != rt::kSpContainer && record.type != rt::kSpgrContainer)
            return true;
        const bool isOwnRecord = first && record.type == rt::kSpContainer;
        first = false;
        if (isOwnRecord) {
            // At the top level, where there is no group, the own record is dropped. depth > 1
            // means this group sits inside another group, so its anchor is in the parent group's
            // units.
            if (group)
                readOwnRecord(record, *group, depth > 1);
        } else if (record.type == rt::kSpContainer) {
            // Every member is counted before it is read, so a container that yields no shape,
            // having no FSP or being the background, is still counted.
            m_context.builder.countShape();
            // Leaves of the top level get slide anchors, while leaves inside any group are placed
            // in group units.
            if (auto shape = leaf(record, placeholders, group != nullptr))
                shapes.push_back(std::move(*shape));
        } else {
            m_context.builder.countShape();
            shapes.push_back(groupShape(record, depth + 1, placeholders));
        }
        return true;
    });
    return shapes;
}

deck::ShapeModel SlideDrawingParser::groupShape(const PptRecord &groupContainer, int depth,
                                                PlaceholderProperties &placeholders) const
{
    deck::ShapeModel group;
    group.kind = deck::ShapeModel::Kind::Group;
    // Past the depth the builder reads, a group keeps only its kind: no children, anchor, flips or
    // rotation.
    if (!deck::DeckBuilder::readsMembersAt(depth))
        return group;
    // Passing &group lets members fill the group's anchor, flips, child space and rotation from
    // its own record while collecting the children.
    group.children = members(groupContainer, depth, &group, placeholders);
    return group;
}

void SlideDrawingParser::readOwnRecord(const PptRecord &shapeContainer, deck::ShapeModel &group,
                                       bool inGroup) const
{
    const QByteArrayView stream = m_context.stream;
    bool isTable = false;
    forEachChild(stream, shapeContainer, [&](const PptRecord &record) {
        switch (record.type) {
        case rt::kFOPT:
        case rt::kSecondaryFOPT:
        case rt::kTertiaryFOPT:
            // Tables keep their marker in the tertiary property table; any
            // of the three may hold it.
            if (const auto table = findOfficeArtProperty(stream, record, kPropTableProperties))
                isTable = isTable || table->value != 0;
            break;
        case rt::kFSP:
            if (const auto fsp = fspOf(stream, record)) {
                group.flipH = fsp->flags & kFlagFlipH;
                group.flipV = fsp->flags & kFlagFlipV;
            }
            break;
        case rt::kFSPGR:
            // The FSPGR body is the group's child coordinate space as left, top, right, bottom.
            // For example, 0, 0, 1000, 500 gives a childSpace from (0, 0) to (1000, 500).
            if (record.bodySize() >= 16) {
                const qint32 left = bytes::readI32(stream, record.bodyBegin);
                const qint32 top = bytes::readI32(stream, record.bodyBegin + 4);
                const qint32 right = bytes::readI32(stream, record.bodyBegin + 8);
                const qint32 bottom = bytes::readI32(stream, record.bodyBegin + 12);
                group.childSpace = QRectF(QPointF(left, top), QPointF(right, bottom));
            }
            break;
        case rt::kClientAnchor:
        case rt::kChildAnchor: group.anchor = anchorOf(record, inGroup); break;
        default: break;
        }
        return true;
    });
    // Rotation comes from the properties of the whole container, read after the walk.
    const auto properties = collectOfficeArtProperties(stream, shapeContainer);
    group.rotation = ShapeStyleReader(properties, m_context.pictureIds).rotation();
    // Table is set last, so it replaces the Group kind that groupShape gave.
    if (isTable)
        group.kind = deck::ShapeModel::Kind::Table;
}

OfficeArtPropertyMap SlideDrawingParser::withMasterProperties(OfficeArtPropertyMap own,
                                                              int placeholder) const
{
    // Without a master, or when neither the first nor the fallback master type is present, the
    // shape's own properties are returned unchanged.
    if (!m_master)
        return own;
    auto found = m_master->constFind(masterPlaceholderOf(placeholder));
    if (found == m_master->constEnd())
        found = m_master->constFind(fallbackMasterPlaceholderOf(placeholder));
    if (found == m_master->constEnd())
        return own;
    // The master placeholder's properties are passed first and the shape's own second, so the
    // shape's settings lie over what it inherits.
    return overlayOfficeArtProperties(*found, own);
}

std::optional<deck::ShapeModel> SlideDrawingParser::leaf(const PptRecord &shapeContainer,
                                                         PlaceholderProperties &placeholders,
                                                         bool inGroup) const
{
    const QByteArrayView stream = m_context.stream;
    ShapeFacts facts;
    std::optional<Fsp> fsp;
    std::optional<PptRecord> textbox;
    std::optional<PptRecord> numbering;
    deck::ShapeModel shape;
    // One pass collects the records. A later FSP or anchor replaces an earlier one, and the
    // textbox is only remembered here and decoded after the FSP check.
    forEachChild(stream, shapeContainer, [&](const PptRecord &record) {
        switch (record.type) {
        case rt::kFSP:
            if (const auto read = fspOf(stream, record)) {
                fsp = read;
                facts.shapeType = read->shapeType;
                facts.fspFlags = read->flags;
            }
            break;
        case rt::kClientTextbox: textbox = record; break;
        case rt::kClientAnchor:
        case rt::kChildAnchor: shape.anchor = anchorOf(record, inGroup); break;
        case rt::kClientData:
            // The StyleTextProp9Atom is looked for inside ClientData, and the placeholder and
            // external-object atoms are read in the same visit.
            numbering = findStyleTextProp9(stream, record);
            forEachChild(stream, record, [&](const PptRecord &data) {
                if (data.type == rt::kPlaceholderAtom) {
                    facts.isPlaceholder = true;
                    // The placeholder type is the body's fifth byte. A shorter atom still marks a
                    // placeholder but leaves the type unset, so no master properties are merged
                    // and nothing is recorded.
                    if (data.bodySize() >= 5)
                        shape.placeholderType = bytes::readU8(stream, data.bodyBegin + 4);
                } else if (data.type == rt::kExternalObjectRefAtom && data.bodySize() >= 4) {
                    // An external object id missing from the map is taken as an OLE object.
                    facts.externalObjectKind = m_context.externalObjectKinds.value(
                        bytes::readU32(stream, data.bodyBegin), deck::ShapeModel::Kind::OleObject);
                }
                return true;
            });
            break;
        default: break;
        }
        return true;
    });
    // Without its OfficeArtFSP a container describes no shape; the background
    // is the sheet's, not a shape on it.
    if (!fsp || (fsp->flags & kFlagBackground))
        return std::nullopt;
    std::optional<deck::TextBody> text;
    // Text is decoded before the kind is known, and it is used only when hasTextFrame accepts that
    // kind.
    if (textbox)
        text = clientText(*textbox, numbering);

    shape.kind = classifyShape(facts);
    applyFsp(*fsp, shape);
    auto properties = collectOfficeArtProperties(stream, shapeContainer);
    if (shape.placeholderType) {
        // Kept as merged, so that a slide of a title master inherits
        // through it from the main master too.
        properties = withMasterProperties(std::move(properties), *shape.placeholderType);
        // The merged map is stored under the shape's type. A second placeholder of the same type
        // replaces the first, since QHash::insert overwrites.
        placeholders.insert(*shape.placeholderType, properties);
    }
    if (hasTextFrame(shape.kind)) {
        // WordArt without client text takes its text from the geometry-text property.
        if (!text && isWordArt(facts.shapeType)) {
            if (const auto gtext = properties.constFind(kPropGeometryText);
                gtext != properties.constEnd())
                text = StyledTextBuilder(wordArtText(gtext->complexData), deck::TextType::Other)
                           .build();
        }
        // A text-frame shape with no text source still gets an empty body, so every such shape
        // carries text.
        if (!text)
            text = StyledTextBuilder(QString(), deck::TextType::Other).build();
        // The presentation program fits a body placeholder's text into it.
        text->shrinkOnOverflow = shape.placeholderType == placeholder::kBody;
        m_context.builder.keepText(*text);
        shape.text = std::move(text);
    }
    // Autoshapes are filled and outlined unless they say not; placeholders,
    // text boxes and pictures only when they say so, as the presentation
    // program draws them.
    const bool autoShape = shape.kind == deck::ShapeModel::Kind::AutoShape;
    // Lines are outlined by default but not filled, and other non-autoshape kinds get neither
    // unless their properties set them.
    ShapeStyleReader(properties, m_context.pictureIds)
        .apply(shape, autoShape, autoShape || shape.kind == deck::ShapeModel::Kind::Line);
    return shape;
}

std::optional<deck::TextBody>
SlideDrawingParser::clientText(const PptRecord &textbox,
                               const std::optional<PptRecord> &numbering) const
{
    const QByteArrayView stream = m_context.stream;
    // The first text source wins, whether an outline reference or a text atom, and later ones are
    // ignored.
    std::optional<StyledTextBuilder> text;
    deck::TextType type = deck::TextType::Other;
    std::optional<PptRecord> style;
    std::optional<TextRuler> ruler;
    std::vector<std::pair<quint32, deck::TextRun::Field>> fields;
    TextHyperlinks hyperlinks;
    forEachChild(stream, textbox, [&](const PptRecord &record) {
        if (record.type == rt::kOutlineTextRefAtom) {
            if (!text && record.bodySize() >= 4) {
                const quint32 index = bytes::readU32(stream, record.bodyBegin);
                // An index past the outline texts still makes an empty text, which stops later
                // text atoms from being used.
                if (index < m_outlineTexts.size()) {
                    const OutlineText &outline = m_outlineTexts[index];
                    // An outline text brings its own type, hyperlinks and style, so a
                    // TextHeaderAtom's type does not apply to it.
                    text.emplace(outline.text, outline.type);
                    for (const auto &[begin, end] : outline.hyperlinks)
                        text->addHyperlink(begin, end);
                    if (outline.style)
                        text->setStyle(
                            stream.sliced(outline.style->bodyBegin, outline.style->bodySize()),
                            m_context.fonts);
                } else {
                    text.emplace(QString(), type);
                }
            }
        } else if (record.type == rt::kTextHeaderAtom) {
            // A TextHeaderAtom affects only text emplaced after it, since type is read at that
            // moment.
            if (record.bodySize() >= 4)
                type = textTypeOf(bytes::readU32(stream, record.bodyBegin));
        } else if (record.type == rt::kStyleTextPropAtom) {
            // The last StyleTextPropAtom is kept and applied after the walk, after any style the
            // outline text set.
            style = record;
        } else if (record.type == rt::kInteractiveInfo
                   || record.type == rt::kTextInteractiveInfoAtom) {
            hyperlinks.read(stream, record);
        } else if (record.type == rt::kTextRulerAtom) {
            ruler = TextRuler::parse(stream.sliced(record.bodyBegin, record.bodySize()));
        } else if (const auto field = fieldOf(record.type)) {
            // The atom's first 32-bit value is the position that addField receives.
            if (record.bodySize() >= 4)
                fields.emplace_back(bytes::readU32(stream, record.bodyBegin), *field);
        } else if (!text) {
            // Any other record is tried as a text atom. When decodeTextAtom gives nothing, text
            // stays unset.
            if (auto decoded = decodeTextAtom(stream, record))
                text.emplace(std::move(*decoded), type);
        }
        return true;
    });
    // A textbox with no text source gives no body, and leaf then falls back to WordArt text or an
    // empty body.
    if (!text)
        return std::nullopt;
    // The order is style, numbering, fields and hyperlinks, then build.
    if (style)
        text->setStyle(stream.sliced(style->bodyBegin, style->bodySize()), m_context.fonts);
    if (numbering)
        text->setNumbering(
            readAutoNumbering(stream.sliced(numbering->bodyBegin, numbering->bodySize())));
    for (const auto &[position, field] : fields)
        text->addField(position, field);
    for (const auto &[begin, end] : hyperlinks.ranges())
        text->addHyperlink(begin, end);
    deck::TextBody body = text->build();
    // The ruler works on the built body, so it applies once all paragraphs exist.
    if (ruler)
        ruler->applyTo(body);
    return body;
}

QRectF SlideDrawingParser::anchorOf(const PptRecord &anchor, bool inGroup) const
{
    const QByteArrayView stream = m_context.stream;
    const qsizetype at = anchor.bodyBegin;
    // A child anchor needs 16 bytes and is returned unscaled.
    if (anchor.type == rt::kChildAnchor && anchor.bodySize() >= 16) {
        // In the group's own coordinates: left, top, right, bottom.
        return QRectF(QPointF(bytes::readI32(stream, at), bytes::readI32(stream, at + 4)),
                      QPointF(bytes::readI32(stream, at + 8), bytes::readI32(stream, at + 12)));
    }
    // Any other record, including a child anchor under 16 bytes, leaves both corners at the
    // origin.
    QPointF topLeft, bottomRight;
    if (anchor.type == rt::kClientAnchor && anchor.bodySize() >= 16) {
        // The 16-byte client anchor stores top before left, so the first two values swap. For
        // example, top 100 and left 200 give a top-left of (200, 100).
        topLeft = QPointF(bytes::readI32(stream, at + 4), bytes::readI32(stream, at));
        bottomRight = QPointF(bytes::readI32(stream, at + 8), bytes::readI32(stream, at + 12));
    } else if (anchor.type == rt::kClientAnchor && anchor.bodySize() >= 8) {
        // An 8-byte client anchor holds signed 16-bit top, left, right and bottom values, read the
        // same way.
        topLeft =
            QPointF(qint16(bytes::readU16(stream, at + 2)), qint16(bytes::readU16(stream, at)));
        bottomRight =
            QPointF(qint16(bytes::readU16(stream, at + 4)), qint16(bytes::readU16(stream, at + 6)));
    }
    // Some writers place group members by a slide's anchor record, which
    // then holds the group's own units, not master units.
    const double scale = inGroup ? 1.0 : kEmuPerMasterUnit;
    // Outside a group both corners are multiplied by kEmuPerMasterUnit, while inside one they pass
    // unscaled.
    return QRectF(topLeft * scale, bottomRight * scale);
}

} // namespace calvenne::ppt
