#pragma once

#include "DeckModel.h"

namespace calvenne::drawingml {

class PartXmlReader;

// Reads an outline definition from the element the reader stands on (a
// shape's a:custGeom, or one shape of the preset definitions) and consumes
// it: adjust values, guides, text rectangle and paths, as formulas and names
// still to be worked out for a size. Handles and connection sites are not
// drawn and are skipped. A definition with more guides, paths or path steps
// than DeckLimits allows throws AutomationError.
deck::ShapeDefinition readShapeDefinition(PartXmlReader &reader);

} // namespace calvenne::drawingml
