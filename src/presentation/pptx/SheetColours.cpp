#include "SheetColours.h"

#include "ColourTable.h"

namespace calvenne {

void SheetColours::resolve(ColourRef &ref) const
{
    if (ColourTable::isWaiting(ref))
        ref = ColourRef::fromRgb(m_table.resolve(ref, m_theme, m_map).rgb());
}

void SheetColours::resolve(std::optional<ColourRef> &ref) const
{
    if (ref)
        resolve(*ref);
}

void SheetColours::resolve(Fill &fill) const
{
    if (ColourTable::isWaiting(fill.colour)) {
        const Rgba colour = m_table.resolve(fill.colour, m_theme, m_map);
        fill.colour = ColourRef::fromRgb(colour.rgb());
        fill.opacity = colour.a;
    }
    if (ColourTable::isWaiting(fill.colour2)) {
        const Rgba colour = m_table.resolve(fill.colour2, m_theme, m_map);
        fill.colour2 = ColourRef::fromRgb(colour.rgb());
        fill.opacity2 = colour.a;
    }
}

void SheetColours::resolve(ParagraphProps &props) const
{
    resolve(props.bullet.colour);
}

void SheetColours::resolve(CharProps &props) const
{
    resolve(props.colour);
}

void SheetColours::resolve(TextBody &body)
{
    for (Paragraph &paragraph : body.paragraphs) {
        resolve(paragraph.props);
        for (TextRun &run : paragraph.runs)
            resolve(run.props);
    }
    if (!body.inheritedStyle)
        return;
    auto found = m_resolvedLevels.constFind(body.inheritedStyle.get());
    if (found == m_resolvedLevels.constEnd()) {
        ListStyle levels = *body.inheritedStyle;
        for (TextStyleLevel &level : levels) {
            resolve(level.paragraph);
            resolve(level.character);
        }
        found = m_resolvedLevels.insert(
            body.inheritedStyle.get(),
            {body.inheritedStyle, std::make_shared<const ListStyle>(std::move(levels))});
    }
    body.inheritedStyle = found->resolved;
}

void SheetColours::resolve(ShapeModel &shape)
{
    resolve(shape.fill);
    resolve(shape.line.colour);
    if (shape.text)
        resolve(*shape.text);
    resolve(shape.children);
}

void SheetColours::resolve(std::vector<ShapeModel> &shapes)
{
    for (ShapeModel &shape : shapes)
        resolve(shape);
}

ColourScheme SheetColours::scheme() const
{
    ColourScheme scheme;
    scheme.colours[ColourScheme::Background] = m_theme[std::size_t(m_map[0])];
    scheme.colours[ColourScheme::Text] = m_theme[std::size_t(m_map[1])];
    return scheme;
}

} // namespace calvenne
