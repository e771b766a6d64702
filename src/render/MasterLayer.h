#pragma once

#include "DeckModel.h"

#include <cstddef>
#include <vector>

namespace calvenne::render {

// The master's shapes a slide shows, back to front: its own shapes and,
// of its placeholders, only the date, footer and slide number, as the
// slide's header and footer settings say.
//
// The leading ones up to the first whose look changes from slide to slide
// (a shown placeholder, a shape with a field) look alike on every slide
// under that master, colour scheme and size: they are drawn once with the
// master's background, and that layer is copied for each slide. The rest
// are drawn on each slide over it, in the same order as before, so a slide
// comes out as if every shape had been drawn on it.
struct MasterShapes {
    std::vector<const deck::ShapeModel *> shown;
    // How many of `shown` come first and look alike on every slide.
    std::size_t alike = 0;
    // Where, among all the master's shapes, the alike ones end: slides with
    // other header and footer settings share the layer only if this is the
    // same.
    std::size_t alikeEnd = 0;
};

MasterShapes masterShapesShown(const deck::MasterModel &master, const deck::HeaderFooter &settings);

} // namespace calvenne::render
