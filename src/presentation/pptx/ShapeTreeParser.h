#pragma once

#include "DeckModel.h"
#include "ShapePropsParser.h"
#include "TextBodyParser.h"

#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

namespace calvenne::deck {
class DeckBuilder;
}
namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

class PlaceholderSet;
struct DrawingContext;
struct PlaceholderInfo;
struct TextBases;
class TableStyles;

// What a shape tree's shapes inherit from, and where a layout's or
// master's placeholders go.
struct ShapeTreeContext {
    ShapeTreeContext(DrawingContext &drawing, deck::DeckBuilder &builder,
                     const TextBases &textBases)
        : drawing(drawing), builder(builder), textBases(textBases)
    {
    }

    DrawingContext &drawing;
    deck::DeckBuilder &builder;
    const TextBases &textBases;
    // Where placeholders inherit from: a slide's from its layout, then
    // the master; a layout's from the master; a master's from nothing.
    const PlaceholderSet *layoutPlaceholders = nullptr;
    const PlaceholderSet *masterPlaceholders = nullptr;
    // A layout's or master's placeholders are kept here for the sheets
    // that inherit from them, and are not drawn with the sheet's shapes.
    PlaceholderSet *ownPlaceholders = nullptr;
    std::optional<int> slideNumber; // slides only
    const TableStyles *tableStyles = nullptr;
    // The shapes of a SmartArt graphic by its data's relationship id; none
    // where the sheet's SmartArt is not drawn.
    std::function<std::vector<deck::ShapeModel>(const QString &dataRelationshipId)> diagramShapes;
    // The shapes a chart is drawn as, by the chart part's relationship id,
    // in a frame of the size given (EMU); none where charts are not drawn.
    std::function<std::vector<deck::ShapeModel>(const QString &chartRelationshipId,
                                                const QSizeF &size)>
        chartShapes;
    // The picture a legacy drawing keeps of an embedded object, by the
    // object's shape id; -1 for none.
    std::function<int(const QString &shapeId)> legacyPicture;
};

// Reads a shape tree (p:spTree, or a group's p:grpSp) into shapes in
// document order, which is the z-order from back to front. Each child that
// the presentation program counts as a shape gives one ShapeModel; the
// tree's own properties are not shapes, and a group is one shape whose
// members are its children. Colours stay waiting for the sheet's colour
// map (ColourTable).
class ShapeTreeParser {
public:
    ShapeTreeParser(drawingml::PartXmlReader &reader, ShapeTreeContext &context)
        : m_reader(reader), m_context(context)
    {
    }

    // The reader stands on the tree element; it is consumed. `depth` is the
    // tree's group depth (0 for the sheet's own tree).
    void readShapes(std::vector<deck::ShapeModel> &shapes, int depth = 0);

private:
    struct Placeholder {
        QString type;
        std::optional<qint64> index;
    };
    struct NonVisual {
        bool hidden = false;
        bool textBox = false;
        bool media = false;
        std::optional<Placeholder> placeholder;
    };

    // One child of a tree: a shape, alternate content or the tree's own
    // properties.
    void readMember(std::vector<deck::ShapeModel> &shapes, int depth);
    // Adds what the shape draws: nothing for a layout's or master's
    // placeholder (kept for inheritance instead).
    void readAutoShape(std::vector<deck::ShapeModel> &shapes);
    void readPicture(deck::ShapeModel &shape);
    void readConnector(deck::ShapeModel &shape);
    void readGroup(deck::ShapeModel &shape, int depth);
    void readGraphicFrame(deck::ShapeModel &shape);
    void readOleObject(deck::ShapeModel &frame, QString &shapeId);
    void readDiagram(deck::ShapeModel &frame);
    void readChart(deck::ShapeModel &frame);
    NonVisual readNonVisual();
    bool containsMedia();

    const PlaceholderInfo *parentOf(const Placeholder &placeholder) const;
    void keepText(deck::ShapeModel &shape, deck::TextBody body);

    drawingml::PartXmlReader &m_reader;
    ShapeTreeContext &m_context;
};

void placeShape(deck::ShapeModel &shape, const Transform &transform);

} // namespace calvenne::pptx
