#pragma once

#include "DeckModel.h"

#include <optional>
#include <vector>

namespace calvenne {

class PartXmlReader;

// Reads a shape tree (p:spTree, or a group's p:grpSp) into shapes in
// document order, which is the z-order from back to front. Each child that
// the presentation program counts as a shape gives one ShapeModel; the
// tree's own properties are not shapes, and a group is one shape.
class ShapeTreeParser {
public:
    // The reader stands on the tree element; it is consumed.
    static void readShapes(PartXmlReader &reader, std::vector<ShapeModel> &shapes);

private:
    static ShapeModel readAutoShape(PartXmlReader &reader);
    static ShapeModel readPicture(PartXmlReader &reader);
    static ShapeModel readGroup(PartXmlReader &reader);
    static ShapeModel readGraphicFrame(PartXmlReader &reader);
    static std::optional<QString> readTable(PartXmlReader &reader);
    static bool containsMedia(PartXmlReader &reader);
};

} // namespace calvenne
