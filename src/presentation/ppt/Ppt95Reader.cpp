/*
 * Reads a deck in the older binary layout into a DeckModel. The root record's document holds the
 * slide size, an environment with fonts and numbered pictures, and lists of masters and slides.
 * Fonts and pictures are gathered first into a DeckContext that every sheet reads from, so
 * pictures are in the builder before any shape names them. Masters are read and added before
 * slides, so each slide can find its master's deck index by the id its sheet atom names. Shapes
 * are moved from master units around the sheet's centre to EMU from the top left, and shapes that
 * show nothing are dropped.
 */
#include "Ppt95Reader.h"

#include "AutomationError.h"
#include "DeckBuilder.h"
#include "LittleEndian.h"
#include "Ppt95Pictures.h"
#include "Ppt95RecordTypes.h"
#include "Ppt95Records.h"
#include "Ppt95Style.h"
#include "Ppt95Text.h"
#include "PptRecord.h"

#include <algorithm>
#include <map>

namespace calvenne::ppt {

using namespace ppt95;

namespace {

// The bounds record: the outline's kind, then the shape's rectangle.
constexpr qsizetype kOutlineKindAt = 0;
// The rectangle's four 32-bit edges start 12 bytes into the bounds body, so the body needs at
// least 28 bytes.
constexpr qsizetype kBoundsAt = 12;
// Any other outline kind leaves the model's default shape type.
constexpr qint32 kEllipseOutline = -1;
// Outline numbers the model draws, as the binary format numbers them.
constexpr int kEllipseShapeType = 3;
constexpr int kLineShapeType = 20;

// What the deck's sheets share while they are read.
struct DeckContext {
    // Font names from the environment, handed to readShapeText for every shape's text.
    std::vector<QString> fonts;
    // Picture number named by a shape's picture link, mapped to the deck picture index
    // readPictures returned.
    std::map<quint32, int> pictures;
};

// Edges may come in either order; normalized() swaps them so width and height are never negative:
// left 100 and right 40 give x 40 and width 60.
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
        // Example: with origin (-2880, -2160), a rect at (-2880, -2160) of size 100 by 50 moves to
        // (0, 0, 100, 50), and each of the four numbers is then scaled by kEmuPerMasterUnit.
        const QRectF moved = rect.translated(-origin);
        return QRectF(moved.x() * kEmuPerMasterUnit, moved.y() * kEmuPerMasterUnit,
                      moved.width() * kEmuPerMasterUnit, moved.height() * kEmuPerMasterUnit);
    }
};

// Only line and fill come from the style; without a style record the shape keeps the model's
// default line and fill.
void applyStyle(QByteArrayView stream, const Record &shapeRecord, deck::ShapeModel &shape)
{
    if (const auto style = firstChild(stream, shapeRecord, rt95::kShapeStyle)) {
        const ShapeStyle read = readShapeStyle(stream, *style);
        shape.line = read.line;
        shape.fill = read.fill;
    }
}

void applyArrows(QByteArrayView stream, const Record &shapeRecord, deck::Line &line)
{
    // Two flag bytes, start then end, each on when non-zero; a shorter body leaves the line's
    // arrows unchanged.
    if (const auto arrows = firstChild(stream, shapeRecord, rt95::kLineArrows);
        arrows && arrows->bodySize() >= 2) {
        line.arrowAtStart = bytes::readU8(stream, arrows->bodyBegin) != 0;
        line.arrowAtEnd = bytes::readU8(stream, arrows->bodyBegin + 1) != 0;
    }
}

std::optional<quint32> pictureNumberOf(QByteArrayView stream, const Record &shapeRecord)
{
    // The number lies three records down (frame, link, number); a missing level or a body under 4
    // bytes means no picture.
    const auto frame = firstChild(stream, shapeRecord, rt95::kPictureFrame);
    const auto link = frame ? firstChild(stream, *frame, rt95::kPictureLink) : std::nullopt;
    const auto number = link ? firstChild(stream, *link, rt95::kPictureNumber) : std::nullopt;
    if (!number || number->bodySize() < 4)
        return std::nullopt;
    return bytes::readU32(stream, number->bodyBegin);
}

// A rectangle, ellipse, picture or text frame; none when it shows nothing.
std::optional<deck::ShapeModel> readBoxShape(QByteArrayView stream, const Record &record,
                                             const SheetSpace &space, const DeckContext &context)
{
    deck::ShapeModel shape;
    // Without a bounds body of at least 28 bytes the anchor and shape type stay at their defaults.
    if (const auto bounds = firstChild(stream, record, rt95::kShapeBounds);
        bounds && bounds->bodySize() >= kBoundsAt + 16) {
        shape.anchor = space.toModel(rectAt(stream, bounds->bodyBegin + kBoundsAt));
        if (bytes::readI32(stream, bounds->bodyBegin + kOutlineKindAt) == kEllipseOutline)
            shape.geometry.shapeType = kEllipseShapeType;
    }
    applyStyle(stream, record, shape);
    shape.text = readShapeText(stream, record, context.fonts);
    // A picture number found among the deck's pictures makes the shape a picture even with no
    // line, fill or text; an unknown number falls through to the checks below.
    if (const auto number = pictureNumberOf(stream, record)) {
        const auto picture = context.pictures.find(*number);
        if (picture != context.pictures.end()) {
            shape.kind = deck::ShapeModel::Kind::Picture;
            shape.picture = picture->second;
            return shape;
        }
    }
    // A line or fill makes an auto-shape, keeping any text; text alone makes a text box; neither
    // drops the shape.
    const bool drawn = shape.line.visible || shape.fill.type != deck::Fill::Type::None;
    if (!drawn && !shape.text)
        return std::nullopt;
    shape.kind = drawn ? deck::ShapeModel::Kind::AutoShape : deck::ShapeModel::Kind::TextBox;
    return shape;
}

std::optional<deck::ShapeModel> readLineShape(QByteArrayView stream, const Record &record,
                                              const SheetSpace &space)
{
    const auto ends = firstChild(stream, record, rt95::kLineEnds);
    if (!ends || ends->bodySize() < 16)
        return std::nullopt;
    // The ends body holds two points of two 32-bit coordinates each: start, then end.
    const QPointF from(bytes::readI32(stream, ends->bodyBegin),
                       bytes::readI32(stream, ends->bodyBegin + 4));
    const QPointF to(bytes::readI32(stream, ends->bodyBegin + 8),
                     bytes::readI32(stream, ends->bodyBegin + 12));
    deck::ShapeModel shape;
    shape.kind = deck::ShapeModel::Kind::Line;
    shape.geometry.shapeType = kLineShapeType;
    // The anchor is the normalised box and the flips keep the direction: from (100, 50) to (20,
    // 10) gives the box (20, 10)-(100, 50) with both flips set.
    shape.anchor = space.toModel(QRectF(from, to).normalized());
    shape.flipH = to.x() < from.x();
    shape.flipV = to.y() < from.y();
    applyStyle(stream, record, shape);
    applyArrows(stream, record, shape.line);
    // The fill is cleared after the style is applied, so only the line's visibility decides
    // whether the shape is kept.
    shape.fill = {};
    if (!shape.line.visible)
        return std::nullopt;
    return shape;
}

// A freeform is drawn through its points, open unless the fill closes it.
std::optional<deck::ShapeModel> readFreeform(QByteArrayView stream, const Record &record,
                                             const SheetSpace &space)
{
    constexpr qsizetype kCountSize = 2;
    constexpr qsizetype kPointSize = 8;
    const auto points = firstChild(stream, record, rt95::kFreeformPoints);
    if (!points || points->bodySize() < kCountSize)
        return std::nullopt;
    const quint16 count = bytes::readU16(stream, points->bodyBegin);
    // The body must hold every point: 3 points need 2 + 3 × 8 = 26 bytes. Fewer than two points
    // make no path.
    if (count < 2 || points->bodySize() < kCountSize + count * kPointSize)
        return std::nullopt;
    deck::ShapeModel shape;
    QRectF bounds;
    for (qsizetype at = points->bodyBegin + kCountSize, index = 0; index < count;
         ++index, at += kPointSize) {
        const QPointF point(bytes::readI32(stream, at), bytes::readI32(stream, at + 4));
        // The box starts as the first point and widens to take in each later one.
        bounds = index == 0 ? QRectF(point, point)
                            : QRectF(QPointF(std::min(bounds.left(), point.x()),
                                             std::min(bounds.top(), point.y())),
                                     QPointF(std::max(bounds.right(), point.x()),
                                             std::max(bounds.bottom(), point.y())));
        shape.geometry.path.push_back(
            {index == 0 ? deck::PathStep::Kind::MoveTo : deck::PathStep::Kind::LineTo, {point}});
    }
    // The path keeps sheet coordinates and pathSpace is their bounding box; the anchor is that
    // same box converted to EMU.
    shape.geometry.pathSpace = bounds;
    shape.anchor = space.toModel(shape.geometry.pathSpace);
    shape.kind = deck::ShapeModel::Kind::AutoShape;
    applyStyle(stream, record, shape);
    applyArrows(stream, record, shape.line);
    if (!shape.line.visible && shape.fill.type == deck::Fill::Type::None)
        return std::nullopt;
    return shape;
}

// The shapes of a shape list, groups' members among them in their place.
// A master's text shapes are its placeholders, which its slides replace.
void collectShapes(QByteArrayView stream, const Record &list, const SheetSpace &space,
                   const DeckContext &context, bool master, std::vector<deck::ShapeModel> &shapes)
{
    forEachChild(stream, list, [&](const Record &child) {
        std::optional<deck::ShapeModel> shape;
        switch (child.type) {
        case rt95::kTextShape:
            // On a master these are placeholders, which its slides replace, so they are skipped.
            if (!master)
                shape = readBoxShape(stream, child, space, context);
            break;
        case rt95::kPlainShape: shape = readBoxShape(stream, child, space, context); break;
        case rt95::kLineShape: shape = readLineShape(stream, child, space); break;
        case rt95::kFreeform: shape = readFreeform(stream, child, space); break;
        case rt95::kGroup:
        // Groups and nested lists are walked with the same space and no shape of their own, so
        // their members land in document order among their siblings.
        case rt95::kList: collectShapes(stream, child, space, context, master, shapes); return;
        default: return;
        }
        if (shape)
            shapes.push_back(std::move(*shape));
    });
}

// What a slide or master holds: its colour scheme, background and shapes.
struct Sheet {
    // Both stay 0 when the sheet atom is missing or shorter than 8 bytes, and a masterId of 0 then
    // matches only a master whose id is 0.
    quint32 id = 0;
    quint32 masterId = 0;
    std::optional<deck::ColourScheme> scheme;
    std::optional<deck::Fill> background;
    std::vector<deck::ShapeModel> shapes;
};

Sheet readSheet(QByteArrayView stream, const Record &sheetRecord, const DeckContext &context,
                bool master)
{
    Sheet sheet;
    SheetSpace space;
    // Without a bounds record the origin stays at (0, 0) and coordinates are only scaled.
    if (const auto bounds = firstChild(stream, sheetRecord, rt95::kSheetBounds);
        bounds && bounds->bodySize() >= 16)
        space.origin = rectAt(stream, bounds->bodyBegin).topLeft();
    if (const auto atom = firstChild(stream, sheetRecord, rt95::kSheetAtom);
        atom && atom->bodySize() >= 8) {
        sheet.id = bytes::readU32(stream, atom->bodyBegin);
        sheet.masterId = bytes::readU32(stream, atom->bodyBegin + 4);
    }
    if (const auto list = firstChild(stream, sheetRecord, rt95::kSchemeList)) {
        // Only the first scheme of the first scheme list is read.
        if (const auto scheme = firstChild(stream, *list, rt95::kScheme))
            sheet.scheme = readScheme(stream, *scheme);
    }
    // The plain shape outside the shape list covers the sheet: its
    // background.
    if (const auto background = firstChild(stream, sheetRecord, rt95::kPlainShape)) {
        // Only the fill of this shape's style is kept; its line and text are not read.
        if (const auto style = firstChild(stream, *background, rt95::kShapeStyle))
            sheet.background = readShapeStyle(stream, *style).fill;
    }
    forEachChild(stream, sheetRecord, [&](const Record &child) {
        // Every shape list directly under the sheet adds its shapes, in order.
        if (child.type == rt95::kShapeList)
            collectShapes(stream, child, space, context, master, sheet.shapes);
    });
    return sheet;
}

[[noreturn]] void failDamaged(const QString &detail)
{
    // Thrown rather than returning an empty deck, so callers see the file as unreadable.
    throw automation::AutomationError(
        QStringLiteral("The presentation is damaged and cannot be read: %1.").arg(detail));
}

bool holds(QByteArrayView stream, const Record &list, quint32 type)
{
    return firstChild(stream, list, type).has_value();
}

} // namespace

bool isPpt95Stream(QByteArrayView stream)
{
    const auto root = recordAt(stream, 0, stream.size());
    // The whole stream must be one root record ending exactly at its last byte; trailing bytes or
    // a truncated record mean the stream is not this format.
    return root && root->type == rt95::kRoot && root->bodyEnd == stream.size();
}

deck::DeckModel readPpt95Deck(QByteArrayView stream)
{
    const auto root = recordAt(stream, 0, stream.size());
    const auto document = root ? firstChild(stream, *root, rt95::kDocument) : std::nullopt;
    if (!document)
        failDamaged(QStringLiteral("the document record is missing"));
    deck::DeckBuilder builder;
    if (const auto atom = firstChild(stream, *document, rt95::kDocumentAtom);
        atom && atom->bodySize() >= 8) {
        const qint32 width = bytes::readI32(stream, atom->bodyBegin);
        const qint32 height = bytes::readI32(stream, atom->bodyBegin + 4);
        // A zero or negative size leaves the builder's default slide size.
        if (width > 0 && height > 0)
            builder.deck().slideSize =
                QSizeF(width * kEmuPerMasterUnit, height * kEmuPerMasterUnit);
    }
    DeckContext context;
    // Read before any list so that fonts and pictures exist when the first sheet is read.
    if (const auto environment = firstChild(stream, *document, rt95::kEnvironment)) {
        context.fonts = readFontList(stream, *environment);
        context.pictures = readPictures(stream, *environment, builder);
    }

    // The first list that holds slides is the slide list; the one that
    // holds the slide master holds the masters (the title master is stored
    // as a slide there); later ones hold notes.
    std::optional<Record> slideList;
    std::map<quint32, int> masters;
    forEachChild(stream, *document, [&](const Record &list) {
        if (list.type != rt95::kList)
            return;
        // The master test comes first, so the master list, whose title master is stored as a
        // slide, is never taken as the slide list.
        if (holds(stream, list, rt95::kMaster)) {
            forEachChild(stream, list, [&](const Record &sheetRecord) {
                if (sheetRecord.type != rt95::kMaster && sheetRecord.type != rt95::kSlide)
                    return;
                Sheet sheet = readSheet(stream, sheetRecord, context, true);
                deck::MasterModel master;
                if (sheet.scheme)
                    master.scheme = *sheet.scheme;
                if (sheet.background)
                    master.background.fill = *sheet.background;
                master.shapes = std::move(sheet.shapes);
                // Masters are keyed by sheet id; a repeated id keeps the first master's index,
                // since emplace never replaces.
                masters.emplace(sheet.id, builder.addMaster(std::move(master)));
            });
        } else if (!slideList && holds(stream, list, rt95::kSlide)) {
            slideList = list;
        }
    });
    // Only slide records of the slide list are counted, so numbers run 1, 2, 3 with no gaps for
    // other records.
    int number = 1;
    if (slideList) {
        forEachChild(stream, *slideList, [&](const Record &slideRecord) {
            if (slideRecord.type != rt95::kSlide)
                return;
            Sheet sheet = readSheet(stream, slideRecord, context, false);
            deck::SlideModel slide;
            slide.number = number++;
            // A master id naming no master that was read leaves the slide's master unset.
            if (const auto master = masters.find(sheet.masterId); master != masters.end())
                slide.master = master->second;
            if (sheet.scheme) {
                // A slide's own scheme or background stops it following the master's.
                slide.scheme = *sheet.scheme;
                slide.followMasterScheme = false;
            }
            if (sheet.background) {
                slide.background.fill = *sheet.background;
                slide.followMasterBackground = false;
            }
            slide.shapes = std::move(sheet.shapes);
            builder.addSlide(std::move(slide));
        });
    }
    return builder.take();
}

} // namespace calvenne::ppt
