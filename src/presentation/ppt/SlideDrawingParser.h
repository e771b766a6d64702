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

    SlideDrawingParser(QByteArrayView stream, const std::vector<QString> &outlineTexts,
                       const QHash<quint32, ShapeModel::Kind> &externalObjectKinds);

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
    Anchor anchorOf(const PptRecord &anchor) const;

    QByteArrayView m_stream;
    const std::vector<QString> &m_outlineTexts;
    const QHash<quint32, ShapeModel::Kind> &m_externalObjectKinds;
};

} // namespace calvenne::ppt
