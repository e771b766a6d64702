#include "Ppt95Reader.h"

#include "AutomationError.h"
#include "DeckBuilder.h"
#include "LittleEndian.h"
#include "PptRecord.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>

namespace calvenne::ppt {

namespace {

constexpr qsizetype kHeaderSize = 16;
// The outermost record, which holds the document and its closing record.
constexpr quint32 kRoot = 0x0003;
constexpr quint32 kDocument = 0x03E8;
constexpr quint32 kDocumentAtom = 0x03E9;
constexpr quint32 kList = 0x07D0;
constexpr quint32 kSlide = 0x03EE;
constexpr quint32 kSheetBounds = 0x03ED;
// Shapes come in two records, a plain one and one that can hold others.
constexpr quint32 kShape = 0x0BC2;
constexpr quint32 kPlainShape = 0x0BC0;
// A slide holds its notes page, whose shapes are not the slide's.
constexpr quint32 kNotes = 0x03F0;
constexpr quint32 kShapeBounds = 0x0BC1;
constexpr quint32 kPropertyAtom = 0x07EE;
constexpr quint32 kPropertyList = 0x07EC;
// The property a text block's characters are stored under.
constexpr quint32 kTextProperty = 0x35;
// Records whose bodies are further records; everything else is an atom.
constexpr std::array<quint32, 12> kContainers = {kRoot,  kDocument, kList,  kSlide, 0x03F0, 0x0BB8,
                                                 kShape, 0x0FA1,    0x0FA2, 0x0FE0, 0x0BC0, 0x03F4};

struct Record {
    quint32 type = 0;
    quint32 reference = 0;
    qsizetype bodyBegin = 0;
    qsizetype bodyEnd = 0;
};

bool isContainer(quint32 type)
{
    return std::find(kContainers.begin(), kContainers.end(), type) != kContainers.end();
}

bool isShape(quint32 type)
{
    return type == kShape || type == kPlainShape;
}

std::optional<Record> recordAt(QByteArrayView stream, qsizetype at, qsizetype end)
{
    if (at < 0 || end - at < kHeaderSize)
        return std::nullopt;
    const quint32 length = bytes::readU32(stream, at + 8);
    if (length > quint64(end - at - kHeaderSize))
        return std::nullopt;
    return Record{bytes::readU32(stream, at), bytes::readU32(stream, at + 12), at + kHeaderSize,
                  at + kHeaderSize + qsizetype(length)};
}

void forEachChild(QByteArrayView stream, const Record &parent,
                  const std::function<void(const Record &)> &visit)
{
    qsizetype at = parent.bodyBegin;
    while (const auto child = recordAt(stream, at, parent.bodyEnd)) {
        visit(*child);
        at = child->bodyEnd;
    }
}

std::optional<Record> firstChild(QByteArrayView stream, const Record &parent, quint32 type)
{
    std::optional<Record> found;
    forEachChild(stream, parent, [&](const Record &child) {
        if (!found && child.type == type)
            found = child;
    });
    return found;
}

// Text is stored in the Windows code page of western Europe; 0x80..0x9F hold
// the typographic quotes and dashes that Latin-1 leaves as controls.
QString decodeWindows1252(QByteArrayView bytes)
{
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

// The shape's own text: in its text block, not in a shape grouped under it.
std::optional<QString> textOf(QByteArrayView stream, const Record &shape)
{
    std::optional<QString> text;
    std::function<void(const Record &)> search = [&](const Record &record) {
        forEachChild(stream, record, [&](const Record &child) {
            if (text)
                return;
            if (child.type == kPropertyAtom && child.reference == kTextProperty)
                text = decodeWindows1252(
                    stream.sliced(child.bodyBegin, child.bodyEnd - child.bodyBegin));
            else if (!isShape(child.type) && child.type != kPropertyList && isContainer(child.type))
                search(child);
        });
    };
    search(shape);
    return text;
}

std::vector<Paragraph> paragraphsOf(const QString &text)
{
    std::vector<Paragraph> paragraphs;
    for (const QString &line : text.split(QChar(0x0D))) {
        Paragraph paragraph;
        paragraph.runs.push_back(TextRun{line, {}, TextRun::Field::None});
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

QRectF rectAt(QByteArrayView stream, qsizetype at)
{
    const qint32 left = bytes::readI32(stream, at);
    const qint32 top = bytes::readI32(stream, at + 4);
    const qint32 right = bytes::readI32(stream, at + 8);
    const qint32 bottom = bytes::readI32(stream, at + 12);
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

// Coordinates are in master units around the sheet's centre; the model
// measures from the top left corner in EMU.
struct SheetSpace {
    QPointF origin;
    QRectF toModel(const QRectF &rect) const
    {
        const QRectF moved = rect.translated(-origin);
        return QRectF(moved.x() * kEmuPerMasterUnit, moved.y() * kEmuPerMasterUnit,
                      moved.width() * kEmuPerMasterUnit, moved.height() * kEmuPerMasterUnit);
    }
};

void collectShapes(QByteArrayView stream, const Record &parent, const SheetSpace &space,
                   std::vector<ShapeModel> &shapes)
{
    forEachChild(stream, parent, [&](const Record &child) {
        if (!isShape(child.type)) {
            if (isContainer(child.type) && child.type != kSlide && child.type != kNotes)
                collectShapes(stream, child, space, shapes);
            return;
        }
        const auto text = textOf(stream, child);
        if (text && !text->isEmpty()) {
            ShapeModel shape;
            shape.kind = ShapeModel::Kind::TextBox;
            constexpr qsizetype kBoundsAt = 12;
            if (const auto bounds = firstChild(stream, child, kShapeBounds);
                bounds && bounds->bodyEnd - bounds->bodyBegin >= kBoundsAt + 16)
                shape.anchor = space.toModel(rectAt(stream, bounds->bodyBegin + kBoundsAt));
            TextBody body;
            body.paragraphs = paragraphsOf(*text);
            shape.text = std::move(body);
            shapes.push_back(std::move(shape));
        }
        collectShapes(stream, child, space, shapes);
    });
}

SlideModel readSlide(QByteArrayView stream, const Record &slideRecord)
{
    SheetSpace space;
    if (const auto bounds = firstChild(stream, slideRecord, kSheetBounds);
        bounds && bounds->bodyEnd - bounds->bodyBegin >= 16)
        space.origin = rectAt(stream, bounds->bodyBegin).topLeft();
    SlideModel slide;
    collectShapes(stream, slideRecord, space, slide.shapes);
    return slide;
}

[[noreturn]] void failDamaged(const QString &detail)
{
    throw AutomationError(
        QStringLiteral("The presentation is damaged and cannot be read: %1.").arg(detail));
}

} // namespace

bool isPpt95Stream(QByteArrayView stream)
{
    const auto root = recordAt(stream, 0, stream.size());
    return root && root->type == kRoot && root->bodyEnd == stream.size();
}

DeckModel readPpt95Deck(QByteArrayView stream)
{
    const auto root = recordAt(stream, 0, stream.size());
    const auto document = root ? firstChild(stream, *root, kDocument) : std::nullopt;
    if (!document)
        failDamaged(QStringLiteral("the document record is missing"));
    DeckBuilder builder;
    if (const auto atom = firstChild(stream, *document, kDocumentAtom);
        atom && atom->bodyEnd - atom->bodyBegin >= 8) {
        const qint32 width = bytes::readI32(stream, atom->bodyBegin);
        const qint32 height = bytes::readI32(stream, atom->bodyBegin + 4);
        if (width > 0 && height > 0)
            builder.deck().slideSize =
                QSizeF(width * kEmuPerMasterUnit, height * kEmuPerMasterUnit);
    }
    // The first list that holds slides is the slide list; the later ones
    // hold notes and masters.
    bool slidesRead = false;
    int number = 1;
    forEachChild(stream, *document, [&](const Record &list) {
        if (slidesRead || list.type != kList || !firstChild(stream, list, kSlide))
            return;
        slidesRead = true;
        forEachChild(stream, list, [&](const Record &slideRecord) {
            if (slideRecord.type != kSlide)
                return;
            SlideModel slide = readSlide(stream, slideRecord);
            slide.number = number++;
            builder.addSlide(std::move(slide));
        });
    });
    return builder.take();
}

} // namespace calvenne::ppt
