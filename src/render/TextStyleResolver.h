#pragma once

#include "DeckModel.h"

#include <vector>

namespace calvenne {

// A paragraph's and a run's formatting with nothing left unset: the text's
// own values, else the master's text style for its type and level, else
// the style its type builds on, else the presentation program's defaults.
struct ResolvedParagraph {
    ParagraphProps::Align align = ParagraphProps::Align::Left;
    double leftMargin = 0;    // EMU
    double indent = 0;        // EMU
    double lineSpacing = 100; // as ParagraphProps
    double spaceBefore = 0;
    double spaceAfter = 0;
    double defaultTabSize = 914400; // EMU: an inch
    std::vector<TabStop> tabStops;
    bool bullet = false;
    QChar bulletCharacter = QChar(0x2022);
    QString bulletFont;
    std::optional<ColourRef> bulletColour;
    double bulletSizePercent = 100;
    QString numbering; // empty: a character bullet
    int numberingStart = 1;
};

struct ResolvedRun {
    QString font = QStringLiteral("Arial");
    QString eastAsianFont;
    QString symbolFont;
    double size = 18; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    ColourRef colour = ColourRef::fromScheme(ColourScheme::Text);
    int position = 0;
    bool capitals = false;
    bool shadow = false;
};

class TextStyleResolver {
public:
    // `masterStyles` may be null (a slide without a master). A text body
    // that carries its inherited levels is resolved through them instead.
    TextStyleResolver(const TextStyles *masterStyles, TextType type);
    explicit TextStyleResolver(const TextStyles *masterStyles, const TextBody &body);

    ResolvedParagraph paragraph(const Paragraph &paragraph) const;
    ResolvedRun run(const TextRun &run, int level) const;

private:
    std::vector<const TextStyleLevel *> chain(int level) const;

    const TextStyles *m_styles;
    TextType m_type;
    const ListStyle *m_inherited = nullptr;
};

} // namespace calvenne
