#pragma once

#include "DeckModel.h"
#include "DrawingColour.h"
#include "LineParser.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>

namespace calvenne::pptx {

struct DrawingContext;

extern const char kDefaultTableStyleId[];
extern const char kDefaultTableStyle[];

// What one part of a table style (the whole table, banded rows, the first
// row, ...) gives the cells it covers: a fill, borders by where they stand
// in the part, and text formatting. Table styles belong to the
// presentation, not to a theme: what they take from the theme is named,
// for the theme of the slide to give.
// A fill or outline of the theme's format scheme, which the slide's theme
// gives: its number and the colour it is drawn in.
struct ThemeStyleRef {
    int index = 0;
    std::optional<DrawingColour> colour;
};

struct TableStylePart {
    std::optional<deck::Fill> fill;
    std::optional<ThemeStyleRef> fillRef;
    // left, right, top, bottom, inside horizontal, inside vertical
    std::array<LineProps, 6> borders;
    std::array<std::optional<ThemeStyleRef>, 6> borderRefs;
    std::optional<deck::TextStyleLevel> text;
};

struct TableStyle {
    enum Part {
        WholeTable,
        FirstRowBand,
        SecondRowBand,
        FirstColumnBand,
        SecondColumnBand,
        LastColumn,
        FirstColumn,
        LastRow,
        FirstRow,
        SouthEastCell,
        SouthWestCell,
        NorthEastCell,
        NorthWestCell
    };
    static constexpr int kParts = 13;
    std::array<std::optional<TableStylePart>, kParts> parts;
};

// The table styles of a presentation (the a:tblStyleLst part), by id.
class TableStyles {
public:
    const TableStyle *find(const QString &styleId) const;

    // Theme fonts stay named ("+mn-lt") for the slide's theme to fill in.
    // The style a presentation program gives new tables is there even when
    // the part does not carry it.
    static TableStyles parse(const QByteArray &xml, const QString &partName,
                             DrawingContext &context);
    // Only the style a presentation program gives new tables.
    static TableStyles defaults(DrawingContext &context);

private:
    void read(const QByteArray &xml, const QString &partName, DrawingContext &context);

    // A style is large (about 20 KB): QHash would reserve room for dozens
    // of them at the first insertion, where most decks have one or two.
    std::unordered_map<QString, TableStyle> m_styles;
};

} // namespace calvenne::pptx
