#pragma once

#include "DeckModel.h"
#include "PptRecord.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace calvenne::ppt {

// Reads the shapes of one SlideContainer's drawing in z-order (back to
// front): the members of the drawing's top-level group, each a leaf shape or
// a nested group; the group's own record and the background are not shapes.
class SlideDrawingParser {
public:
    // Deeper nesting than any editor produces; such a group keeps its place
    // as a shape, but its members are not read.
    static constexpr int kMaxGroupDepth = 32;

    // `slideNumber` is what a slide-number field on this slide shows.
    SlideDrawingParser(QByteArrayView stream, const std::vector<QString> &outlineTexts,
                       const QHash<quint32, ShapeModel::Kind> &externalObjectKinds,
                       int slideNumber);

    std::vector<ShapeModel> parse(const PptRecord &slide) const;

private:
    struct Anchor {
        qint32 top = 0;
        qint32 left = 0;
    };
    struct ParsedShape {
        ShapeModel model;
        Anchor anchor;
    };
    struct GroupRecord {
        bool isTable = false;
    };

    std::vector<ParsedShape> members(const PptRecord &groupContainer, int depth,
                                     GroupRecord *own) const;
    ParsedShape group(const PptRecord &groupContainer, int depth) const;
    std::optional<ParsedShape> leaf(const PptRecord &shapeContainer) const;
    GroupRecord groupRecord(const PptRecord &shapeContainer) const;
    std::optional<QString> clientText(const PptRecord &textbox) const;
    QString withSlideNumbers(const QString &text, std::vector<quint32> positions) const;
    Anchor anchorOf(const PptRecord &anchor) const;

    QByteArrayView m_stream;
    const std::vector<QString> &m_outlineTexts;
    const QHash<quint32, ShapeModel::Kind> &m_externalObjectKinds;
    int m_slideNumber;
};

} // namespace calvenne::ppt
