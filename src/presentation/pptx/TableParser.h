#pragma once

#include "DeckModel.h"

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

struct ShapeTreeContext;

// Reads a table (a:tbl in a:graphicData) into its frame's members: one
// text box per cell that is not covered by a merge, placed on the grid in
// EMU from the table's corner, with its fill and text; then each visible
// cell border as a line over them. The table's style gives what the cells
// do not set themselves, by the parts (header row, banded rows, ...) that
// the table turns on. The cells come in the order the file
// stores them, which is also the order the object model reads them in.
class TableParser {
public:
    TableParser(drawingml::PartXmlReader &reader, ShapeTreeContext &context)
        : m_reader(reader), m_context(context)
    {
    }

    // The reader stands on a:graphicData; it is consumed.
    void read(deck::ShapeModel &table);

private:
    void readTable(deck::ShapeModel &table);

    drawingml::PartXmlReader &m_reader;
    ShapeTreeContext &m_context;
};

} // namespace calvenne::pptx
