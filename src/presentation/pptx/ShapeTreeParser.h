#pragma once

#include "DeckModel.h"

#include <vector>

namespace calvenne {

class DeckBuilder;
class PartXmlReader;

// Reads a shape tree (p:spTree, or a group's p:grpSp) into shapes in
// document order, which is the z-order from back to front. Each child that
// the presentation program counts as a shape gives one ShapeModel; the
// tree's own properties are not shapes, and a group is one shape whose
// members are its children.
class ShapeTreeParser {
public:
    // The reader stands on the tree element; it is consumed. `depth` is the
    // tree's group depth (0 for the slide's own tree).
    ShapeTreeParser(PartXmlReader &reader, DeckBuilder &builder)
        : m_reader(reader), m_builder(builder) {}

    void readShapes(std::vector<ShapeModel> &shapes, int depth = 0);

private:
    ShapeModel readAutoShape();
    ShapeModel readPicture();
    ShapeModel readGroup(int depth);
    ShapeModel readGraphicFrame();
    void readTable(ShapeModel &table);
    bool containsMedia();
    void keepText(ShapeModel &shape, TextBody body);

    PartXmlReader &m_reader;
    DeckBuilder &m_builder;
};

} // namespace calvenne
