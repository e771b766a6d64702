/*
 * Replaces each colour still waiting in a sheet's model with its RGB value, worked out by the
 * ColourTable under the sheet's theme and colour map. The public vector overload walks shapes
 * recursively through fill, line colour, text and children. A text body's paragraphs and runs are
 * resolved in place. Its inherited list style, which other bodies may share, is resolved once into
 * a cached copy, and every body holding those levels is pointed at that copy.
 */
#include "SheetColours.h"

#include "ColourTable.h"

namespace calvenne::pptx {

void SheetColours::resolve(deck::ColourRef &ref) const
{
    // Colours already given as RGB stay as they are; the resolved alpha is dropped here, and only
    // a fill keeps it, as its opacity.
    if (ColourTable::isWaiting(ref))
        ref = deck::ColourRef::fromRgb(m_table.resolve(ref, m_theme, m_map).rgb());
}

void SheetColours::resolve(std::optional<deck::ColourRef> &ref) const
{
    if (ref)
        resolve(*ref);
}

void SheetColours::resolve(deck::Fill &fill) const
{
    if (ColourTable::isWaiting(fill.colour)) {
        const Rgba colour = m_table.resolve(fill.colour, m_theme, m_map);
        fill.colour = deck::ColourRef::fromRgb(colour.rgb());
        fill.opacity = colour.a;
    }
    if (ColourTable::isWaiting(fill.colour2)) {
        const Rgba colour = m_table.resolve(fill.colour2, m_theme, m_map);
        fill.colour2 = deck::ColourRef::fromRgb(colour.rgb());
        fill.opacity2 = colour.a;
    }
}

void SheetColours::resolve(deck::ParagraphProps &props) const
{
    resolve(props.bullet.colour);
}

void SheetColours::resolve(deck::CharProps &props) const
{
    resolve(props.colour);
}

void SheetColours::resolve(deck::TextBody &body)
{
    for (deck::Paragraph &paragraph : body.paragraphs) {
        resolve(paragraph.props);
        for (deck::TextRun &run : paragraph.runs)
            resolve(run.props);
    }
    if (!body.inheritedStyle)
        return;
    // A later body that points at the same levels finds this entry and takes the copy resolved for
    // the first body, with no second copy.
    auto found = m_resolvedLevels.constFind(body.inheritedStyle.get());
    if (found == m_resolvedLevels.constEnd()) {
        deck::ListStyle levels = *body.inheritedStyle;
        for (deck::TextStyleLevel &level : levels) {
            resolve(level.paragraph);
            resolve(level.character);
        }
        found = m_resolvedLevels.insert(
            body.inheritedStyle.get(),
            {body.inheritedStyle, std::make_shared<const deck::ListStyle>(std::move(levels))});
    }
    body.inheritedStyle = found->resolved;
}

void SheetColours::resolve(deck::ShapeModel &shape)
{
    resolve(shape.fill);
    resolve(shape.line.colour);
    if (shape.text)
        resolve(*shape.text);
    resolve(shape.children);
}

void SheetColours::resolve(std::vector<deck::ShapeModel> &shapes)
{
    for (deck::ShapeModel &shape : shapes)
        resolve(shape);
}

deck::ColourScheme SheetColours::scheme() const
{
    deck::ColourScheme scheme;
    // Map entry 0 picks the theme colour used for the background, and entry 1 the one used for
    // text.
    scheme.colours[deck::ColourScheme::Background] = m_theme[std::size_t(m_map[0])];
    scheme.colours[deck::ColourScheme::Text] = m_theme[std::size_t(m_map[1])];
    return scheme;
}

} // namespace calvenne::pptx
