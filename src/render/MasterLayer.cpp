#include "MasterLayer.h"

#include <algorithm>

namespace calvenne::render {

namespace {

constexpr int kDate = 7, kSlideNumber = 8, kFooter = 9;

// The master's placeholders are not drawn on its slides, except the date,
// footer and slide number as the slide's header and footer settings say.
bool showsOnSlide(const deck::ShapeModel &masterShape, const deck::HeaderFooter &settings)
{
    if (!masterShape.placeholderType)
        return masterShape.kind != deck::ShapeModel::Kind::Placeholder;
    switch (*masterShape.placeholderType) {
    case kDate: return settings.date;
    case kSlideNumber: return settings.slideNumber;
    case kFooter: return settings.footer;
    default: return false;
    }
}

bool hasField(const deck::ShapeModel &shape)
{
    if (shape.text) {
        for (const deck::Paragraph &paragraph : shape.text->paragraphs) {
            if (std::any_of(paragraph.runs.begin(), paragraph.runs.end(),
                            [](const deck::TextRun &run) {
                                return run.field != deck::TextRun::Field::None;
                            }))
                return true;
        }
    }
    return std::any_of(shape.children.begin(), shape.children.end(), hasField);
}

// A shown placeholder says what the slide's settings give; a field, the
// slide's number or the day.
bool changesFromSlideToSlide(const deck::ShapeModel &shape)
{
    return shape.placeholderType.has_value() || hasField(shape);
}

} // namespace

MasterShapes masterShapesShown(const deck::MasterModel &master, const deck::HeaderFooter &settings)
{
    MasterShapes shapes;
    bool alike = true;
    for (std::size_t i = 0; i < master.shapes.size(); ++i) {
        const deck::ShapeModel &shape = master.shapes[i];
        if (!showsOnSlide(shape, settings))
            continue;
        alike = alike && !changesFromSlideToSlide(shape);
        if (alike) {
            ++shapes.alike;
            shapes.alikeEnd = i + 1;
        }
        shapes.shown.push_back(&shape);
    }
    return shapes;
}

} // namespace calvenne::render
