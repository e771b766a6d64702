/*
 * Builds the text the object model reports for a shape. A leaf shape gives its text body paragraph
 * by paragraph, with slide-number fields written as the number. A group or a table gives its
 * members' texts, gathered recursively. A table's members are first reordered by where each one
 * starts reading: top to bottom, then left to right.
 */
#include "ObjectModelText.h"

#include <QPointF>
#include <QStringList>

#include <algorithm>

namespace calvenne::deck {

namespace {

bool hasMembers(const ShapeModel &shape)
{
    return shape.kind == ShapeModel::Kind::Group || shape.kind == ShapeModel::Kind::Table;
}

// Declared ahead because readingPosition and this function call each other.
std::vector<const ShapeModel *> membersInReadingOrder(const ShapeModel &shape);

// Where a member stands when a table's cells are put in reading order: a
// leaf by its own top-left corner, a group by its first member's, as the
// presentation program orders them.
QPointF readingPosition(const ShapeModel &shape)
{
    if (!hasMembers(shape))
        return shape.anchor.topLeft();
    const auto members = membersInReadingOrder(shape);
    // A group or table with no members sorts as if it stood at (0, 0).
    return members.empty() ? QPointF() : readingPosition(*members.front());
}

std::vector<const ShapeModel *> membersInReadingOrder(const ShapeModel &shape)
{
    std::vector<const ShapeModel *> members;
    members.reserve(shape.children.size());
    for (const ShapeModel &child : shape.children)
        members.push_back(&child);
    // Groups keep their stored z-order; only a table's members are reordered.
    if (shape.kind == ShapeModel::Kind::Table) {
        std::vector<std::pair<QPointF, const ShapeModel *>> keyed;
        keyed.reserve(members.size());
        for (const ShapeModel *member : members)
            keyed.emplace_back(readingPosition(*member), member);
        // Comparing (y, x) sorts by row first: a cell at (x 50, y 0) comes before one at (x 5, y
        // 10). The stable sort keeps the stored order for cells starting at the same point.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
            return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
        });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            members[i] = keyed[i].second;
    }
    return members;
}

} // namespace

QString objectModelText(const TextBody &body, int slideNumber)
{
    QString text;
    bool first = true;
    for (const Paragraph &paragraph : body.paragraphs) {
        // U+000D goes only between paragraphs: three paragraphs give two separators, and an empty
        // body gives an empty string.
        if (!first)
            text += QChar(0x000D);
        first = false;
        for (const TextRun &run : paragraph.runs) {
            if (run.field == TextRun::Field::SlideNumber)
                text += QString::number(slideNumber);
            else
                text += run.text;
        }
    }
    return text;
}

std::optional<QString> objectModelText(const ShapeModel &shape, int slideNumber)
{
    if (!hasMembers(shape)) {
        if (!shape.text)
            return std::nullopt;
        return objectModelText(*shape.text, slideNumber);
    }
    std::optional<QString> text;
    for (const ShapeModel *member : membersInReadingOrder(shape)) {
        const auto memberText = objectModelText(*member, slideNumber);
        // A member with no text frame is skipped and does not by itself make the result present.
        if (!memberText)
            continue;
        // The first member with a frame makes the result an empty string even when its text is
        // empty. So members with only blank frames give "" rather than nothing.
        if (!text)
            text.emplace();
        else if (!memberText->isEmpty() && !text->isEmpty())
            *text += QChar(0x000D);
        *text += *memberText;
    }
    return text;
}

} // namespace calvenne::deck
