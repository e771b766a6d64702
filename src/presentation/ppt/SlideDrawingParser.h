#pragma once

#include "DeckModel.h"
#include "OfficeArtProperties.h"
#include "PptRecord.h"
#include "SlideListParser.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace calvenne::deck {
class DeckBuilder;
}

namespace calvenne::ppt {

// What the drawing of every slide and master reads from the rest of the
// document.
struct SlideDrawingContext {
    QByteArrayView stream;
    const QHash<quint32, deck::ShapeModel::Kind> &externalObjectKinds;
    const std::vector<int> &pictureIds; // blip index (from 1) -> deck picture
    const std::vector<QString> &fonts;
    deck::DeckBuilder &builder;
};

// A master's placeholders' properties by placeholder type: what a slide's
// placeholder does not set itself (fill, line, text frame) it takes from
// the master's placeholder it stands for.
using PlaceholderProperties = QHash<int, OfficeArtPropertyMap>;

// The drawing of one slide or master: its shapes in z-order (back to front),
// the members of the drawing's top-level group, each a leaf shape or a
// nested group; and the fill of its background shape, which is not a shape.
struct SheetDrawing {
    std::vector<deck::ShapeModel> shapes;
    std::optional<deck::Fill> background;
    PlaceholderProperties placeholders;
};

// Reads the drawing of a SlideContainer or MainMasterContainer.
class SlideDrawingParser {
public:
    // `outlineTexts`: the texts the slide list keeps for this sheet.
    // `master`: the placeholders of the master the sheet follows, if any.
    SlideDrawingParser(const SlideDrawingContext &context,
                       const std::vector<OutlineText> &outlineTexts,
                       const PlaceholderProperties *master = nullptr)
        : m_context(context), m_outlineTexts(outlineTexts), m_master(master)
    {
    }

    SheetDrawing parse(const PptRecord &sheet) const;

private:
    std::vector<deck::ShapeModel> members(const PptRecord &groupContainer, int depth,
                                          deck::ShapeModel *group,
                                          PlaceholderProperties &placeholders) const;
    deck::ShapeModel groupShape(const PptRecord &groupContainer, int depth,
                                PlaceholderProperties &placeholders) const;
    // `inGroup`: the shape is a member of a group, placed in its units.
    std::optional<deck::ShapeModel> leaf(const PptRecord &shapeContainer,
                                         PlaceholderProperties &placeholders, bool inGroup) const;
    OfficeArtPropertyMap withMasterProperties(OfficeArtPropertyMap own, int placeholder) const;
    void readOwnRecord(const PptRecord &shapeContainer, deck::ShapeModel &group,
                       bool inGroup) const;
    // `numbering`: the shape's StyleTextProp9Atom, if it has one.
    std::optional<deck::TextBody> clientText(const PptRecord &textbox,
                                             const std::optional<PptRecord> &numbering) const;
    QRectF anchorOf(const PptRecord &anchor, bool inGroup) const;

    const SlideDrawingContext &m_context;
    const std::vector<OutlineText> &m_outlineTexts;
    const PlaceholderProperties *m_master;
};

} // namespace calvenne::ppt
