#pragma once

#include "DeckModel.h"

#include <vector>

namespace calvenne::deck {

// Text properties are inherited value by value, whatever the file format:
// what a level leaves unset comes from the level below it in the chain. A
// paragraph's tab stops go as a whole: its own when it has any, else the
// level's.
void inheritParagraph(ParagraphProps &own, const ParagraphProps &below);
void inheritCharacter(CharProps &own, const CharProps &below);
void inheritLevel(TextStyleLevel &level, const TextStyleLevel &below);
void inheritLevels(ListStyle &levels, const ListStyle &below);

// A paragraph's and a run's formatting with nothing left unset: the text's
// own values, else those of its chain of levels, else the presentation
// program's defaults.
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
    bool filled = true;
    std::optional<ColourRef> outlineColour; // none: no line round the letters
    double outlineWidth = 9525;             // EMU
};

// The chain a text body's levels come from differs by format. A .ppt text
// body has the master's text style for its type and level, then the lower
// levels of that type, then the same for the type it builds on. A .pptx
// reader works the layout, master and presentation levels out while it
// reads, with the same rule, and the body carries them (inheritedStyle): they
// are complete for their own level and the master's text styles are not
// asked.
class TextStyleResolver {
public:
    // `masterStyles` may be null (a slide without a master).
    TextStyleResolver(const TextStyles *masterStyles, TextType type);
    explicit TextStyleResolver(const TextStyles *masterStyles, const TextBody &body);

    ResolvedParagraph paragraph(const Paragraph &paragraph) const;
    ResolvedRun run(const TextRun &run, int level) const;

private:
    const TextStyles *m_styles;
    TextType m_type;
    const ListStyle *m_inherited = nullptr;
};

} // namespace calvenne::deck
