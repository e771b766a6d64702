/*
 * Forwards each selection call to the document the application reports as active at that moment,
 * so a document added later takes over the selection. The font setters change that document's
 * selection font. Later TypeText and TypeParagraph calls then apply that font to the appended
 * text.
 */
#include "OurWordSelection.h"

#include "AutomationError.h"
#include "OurWordDocument.h"
#include "WordValues.h"

namespace calvenne::wordprocessor {

void OurWordSelection::SetFontBold(bool bold)
{
    m_activeDocument().selectionFont().bold = bold;
}

void OurWordSelection::SetFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throw automation::AutomationError(QStringLiteral("A font name cannot be empty."));
    m_activeDocument().selectionFont().fontName = name;
}

void OurWordSelection::SetFontSize(const QString &points)
{
    const int halfPoints = WordValues::halfPoints(points);
    m_activeDocument().selectionFont().halfPoints = halfPoints;
}

void OurWordSelection::SetFontColor(automation::WordColor color)
{
    const std::optional<automation::WordColor> value = WordValues::color(color);
    m_activeDocument().selectionFont().color = value;
}

void OurWordSelection::TypeText(const QString &text)
{
    m_activeDocument().typeText(text);
}

void OurWordSelection::TypeParagraph()
{
    m_activeDocument().typeParagraph();
}

} // namespace calvenne::wordprocessor
