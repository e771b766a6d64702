/*
 * Builds a table's frame members from a:tbl. readTable walks the table properties, the grid and
 * the rows. It places one TextBox member per cell that no merge covers, and records each in a
 * PlacedCell with its grid position, spans, own format and text. After the last row, finish uses
 * the row tops to stretch spanning cells. It merges each cell's format with the covering parts of
 * the table style through partsCovering and styled, builds the text, and appends the visible
 * borders as lines after all cells. Positions are EMU from the table's corner.
 */
#include "TableParser.h"

#include "DeckBuilder.h"
#include "DrawingContext.h"
#include "DrawingUnits.h"
#include "FillParser.h"
#include "LineParser.h"
#include "PartXmlReader.h"
#include "ShapePropsParser.h"
#include "ShapeText.h"
#include "ShapeTreeParser.h"
#include "TableStyles.h"
#include "TextBases.h"
#include "TextBodyParser.h"
#include "TextStyleResolver.h"
#include "Theme.h"

namespace calvenne::pptx {

namespace {

// A table of a presentation program has at most a few dozen columns and
// rows a cell can span; a span beyond this counts as this.
constexpr int kMaxSpan = 1000;

// A missing or non-numeric span is 1, and numbers are clamped into 1..kMaxSpan: 0 or -3 give 1,
// and 5000 gives 1000.
int spanOf(const QString &value)
{
    bool ok = false;
    const int span = value.toInt(&ok);
    return ok ? std::clamp(span, 1, kMaxSpan) : 1;
}

struct Borders {
    LineProps left, right, top, bottom;
};

struct CellFormat {
    std::optional<deck::Fill> fill;
    Borders borders;
    BodyProps body;
};

// Attributes give the insets, text flow and anchor; an anchor other than ctr or b leaves it unset.
// A later border of the same side, or a later fill, replaces an earlier one.
CellFormat readCellProperties(drawingml::PartXmlReader &reader, DrawingContext &context)
{
    CellFormat format;
    format.body.insetLeft = optionalEmuOf(reader.attribute(u"marL"));
    format.body.insetRight = optionalEmuOf(reader.attribute(u"marR"));
    format.body.insetTop = optionalEmuOf(reader.attribute(u"marT"));
    format.body.insetBottom = optionalEmuOf(reader.attribute(u"marB"));
    format.body.flow = TextPropsParser::flowOf(reader.attribute(u"vert"));
    const QString anchor = reader.attribute(u"anchor");
    if (anchor == u"ctr")
        format.body.anchor = deck::TextBody::Anchor::Middle;
    else if (anchor == u"b")
        format.body.anchor = deck::TextBody::Anchor::Bottom;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"lnL"))
            format.borders.left = LineParser::read(reader, context);
        else if (reader.isDrawingMl(u"lnR"))
            format.borders.right = LineParser::read(reader, context);
        else if (reader.isDrawingMl(u"lnT"))
            format.borders.top = LineParser::read(reader, context);
        else if (reader.isDrawingMl(u"lnB"))
            format.borders.bottom = LineParser::read(reader, context);
        else if (auto fill = FillParser::readIfFill(reader, context))
            format.fill = std::move(fill);
        else
            reader.skipElement();
    }
    return format;
}

struct TableFlags {
    bool firstRow = false, firstColumn = false, lastRow = false, lastColumn = false;
    bool bandRows = false, bandColumns = false;
};

// member indexes the cell's TextBox in the table's children. row and column are grid positions,
// and both spans are at least 1.
struct PlacedCell {
    std::size_t member;
    std::size_t row, column;
    std::size_t rowSpan, columnSpan;
    CellFormat format;
    std::optional<TextBodyParser::Result> text;
};

// Which parts of the style cover a cell, from the weakest to the
// strongest, and whether each part's edges are the cell's own edges
// (a row's top and bottom, a column's left and right) or the table's.
struct CoveringPart {
    TableStyle::Part part;
    bool ownRowEdges;
    bool ownColumnEdges;
};

// A cell is top or left only in row or column 0, but counts as bottom or right when its span
// reaches the last row or column. Parts are pushed in rising strength: whole table, row band,
// column band, last then first column, last then first row, then the four corner cells.
std::vector<CoveringPart> partsCovering(const PlacedCell &cell, const TableFlags &flags,
                                        std::size_t rows, std::size_t columns)
{
    using Part = TableStyle::Part;
    const bool top = cell.row == 0;
    const bool bottom = cell.row + cell.rowSpan >= rows;
    const bool left = cell.column == 0;
    const bool right = cell.column + cell.columnSpan >= columns;
    std::vector<CoveringPart> parts{{Part::WholeTable, false, false}};
    if (flags.bandRows && !(flags.firstRow && top) && !(flags.lastRow && bottom)) {
        // A header row takes no part in banding. With firstRow on, row 1 is band 0 (FirstRowBand)
        // and row 2 is band 1 (SecondRowBand); without it, row 0 is band 0. Row 0 with firstRow
        // was excluded above, so the subtraction cannot wrap.
        const std::size_t band = cell.row - (flags.firstRow ? 1 : 0);
        parts.push_back({band % 2 == 0 ? Part::FirstRowBand : Part::SecondRowBand, true, false});
    }
    if (flags.bandColumns && !(flags.firstColumn && left) && !(flags.lastColumn && right)) {
        const std::size_t band = cell.column - (flags.firstColumn ? 1 : 0);
        parts.push_back(
            {band % 2 == 0 ? Part::FirstColumnBand : Part::SecondColumnBand, false, true});
    }
    if (flags.lastColumn && right)
        parts.push_back({Part::LastColumn, false, true});
    if (flags.firstColumn && left)
        parts.push_back({Part::FirstColumn, false, true});
    if (flags.lastRow && bottom)
        parts.push_back({Part::LastRow, true, false});
    if (flags.firstRow && top)
        parts.push_back({Part::FirstRow, true, false});
    if (flags.lastRow && bottom && flags.lastColumn && right)
        parts.push_back({Part::SouthEastCell, true, true});
    if (flags.lastRow && bottom && flags.firstColumn && left)
        parts.push_back({Part::SouthWestCell, true, true});
    if (flags.firstRow && top && flags.lastColumn && right)
        parts.push_back({Part::NorthEastCell, true, true});
    if (flags.firstRow && top && flags.firstColumn && left)
        parts.push_back({Part::NorthWestCell, true, true});
    return parts;
}

// The cell's own format over what the table style gives it.
CellFormat styled(const PlacedCell &cell, const TableStyle *style, const TableFlags &flags,
                  std::size_t rows, std::size_t columns, DrawingContext &context,
                  std::optional<deck::TextStyleLevel> &text)
{
    // The cell's own format goes in first, and the loop visits parts from the strongest back to
    // the weakest. A fill set earlier therefore stands, and text and borders are combined in that
    // same order.
    CellFormat format = cell.format;
    if (!style)
        return format;
    const auto parts = partsCovering(cell, flags, rows, columns);
    enum { Left, Right, Top, Bottom, InsideH, InsideV };
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const auto &part = style->parts[std::size_t(it->part)];
        if (!part)
            continue;
        // Within one part, an explicit fill is tried before its theme fill reference.
        if (!format.fill && part->fill)
            format.fill = part->fill;
        if (!format.fill && part->fillRef)
            format.fill =
                ShapePropsParser::themeFill(part->fillRef->index, part->fillRef->colour, context);
        // The strongest part with text gives the level, and weaker parts are merged into it
        // through inheritLevel.
        if (part->text) {
            if (!text)
                text = part->text;
            else
                inheritLevel(*text, *part->text);
        }
        const bool ownColumns = it->ownColumnEdges, ownRows = it->ownRowEdges;
        // Picks the part's outer edge where the cell lies on that part's boundary, and its inside
        // edge otherwise; an explicit line is combined with the line its theme reference gives.
        const auto edge = [&](bool outer, int outerEdge, int innerEdge) {
            const std::size_t at = std::size_t(outer ? outerEdge : innerEdge);
            LineProps line = part->borders[at];
            if (const auto &ref = part->borderRefs[at])
                line.inheritFrom(ShapePropsParser::themeLine(ref->index, ref->colour, context));
            return line;
        };
        Borders &borders = format.borders;
        // Parts with their own column edges (column bands, first and last column, corners) give
        // their left and right edges to every cell; other parts give them only at the table's
        // sides, and insideV elsewhere. Example with a whole-table part and 4 columns: a cell at
        // column 2 without a span takes insideV on both sides; one at column 0 takes left, then
        // insideV.
        borders.left.inheritFrom(edge(ownColumns || cell.column == 0, Left, InsideV));
        borders.right.inheritFrom(
            edge(ownColumns || cell.column + cell.columnSpan >= columns, Right, InsideV));
        borders.top.inheritFrom(edge(ownRows || cell.row == 0, Top, InsideH));
        borders.bottom.inheritFrom(
            edge(ownRows || cell.row + cell.rowSpan >= rows, Bottom, InsideH));
    }
    return format;
}

void finish(ShapeTreeContext &context, deck::ShapeModel &table, std::vector<PlacedCell> &cells,
            const std::vector<double> &rowTops, std::size_t columns, const TableFlags &flags,
            const TableStyle *style)
{
    // rowTops holds one entry more than there are rows, and the last entry is the table's bottom.
    const std::size_t rows = rowTops.size() - 1;
    const TextBases &bases = context.textBases;
    std::vector<deck::ShapeModel> lines;
    for (PlacedCell &cell : cells) {
        deck::ShapeModel &member = table.children[cell.member];
        // Cells that span rows reach down to the last of them.
        member.anchor.setBottom(rowTops[std::min(cell.row + cell.rowSpan, rows)]);
        std::optional<deck::TextStyleLevel> styleText;
        const CellFormat format =
            styled(cell, style, flags, rows, columns, context.drawing, styleText);
        if (format.fill)
            member.fill = *format.fill;
        // A cell without a text body has no text frame.
        if (cell.text) {
            if (styleText)
                context.drawing.theme.fillInFonts(*styleText);
            // Combines the cell's own body properties and list style, the style's text level, the
            // body settings from tcPr, and the sheet's shape text bases.
            const InheritedText inherited =
                inheritText(cell.text->bodyProps, cell.text->listStyle, styleText, &format.body,
                            bases.shapes, bases.modelShapes);
            member.text = finishTextBody(std::move(cell.text->body), inherited);
            member.text->fontLineHeight = true;
            context.builder.keepText(*member.text);
        }
        // Borders go over every cell's fill.
        const QRectF &anchor = member.anchor;
        const auto add = [&](const LineProps &props, const QPointF &from, const QPointF &to) {
            // Only a border whose visibility is explicitly true is drawn; an unset value counts as
            // hidden.
            if (!props.visible.value_or(false))
                return;
            context.builder.countShape();
            lines.push_back(straightLine(from, to, props.line()));
        };
        add(format.borders.top, anchor.topLeft(), anchor.topRight());
        add(format.borders.bottom, anchor.bottomLeft(), anchor.bottomRight());
        add(format.borders.left, anchor.topLeft(), anchor.bottomLeft());
        add(format.borders.right, anchor.topRight(), anchor.bottomRight());
    }
    // Appending only after the loop keeps the member reference and the indices held in PlacedCell
    // valid while cells are being finished.
    for (deck::ShapeModel &line : lines)
        table.children.push_back(std::move(line));
}

} // namespace

void TableParser::read(deck::ShapeModel &table)
{
    // Only a:tbl is read; any other child of the graphic data is skipped.
    while (m_reader.readNextChild()) {
        if (m_reader.isDrawingMl(u"tbl"))
            readTable(table);
        else
            m_reader.skipElement();
    }
}

void TableParser::readTable(deck::ShapeModel &table)
{
    std::vector<double> columnWidths;
    std::vector<double> rowTops;
    std::vector<PlacedCell> placed;
    TableFlags flags;
    QString styleId;
    double rowTop = 0;
    DrawingContext &drawing = m_context.drawing;
    while (m_reader.readNextChild()) {
        if (m_reader.isDrawingMl(u"tblPr")) {
            flags.firstRow = isTrue(m_reader.attribute(u"firstRow"));
            flags.firstColumn = isTrue(m_reader.attribute(u"firstCol"));
            flags.lastRow = isTrue(m_reader.attribute(u"lastRow"));
            flags.lastColumn = isTrue(m_reader.attribute(u"lastCol"));
            flags.bandRows = isTrue(m_reader.attribute(u"bandRow"));
            flags.bandColumns = isTrue(m_reader.attribute(u"bandCol"));
            while (m_reader.readNextChild()) {
                if (m_reader.isDrawingMl(u"tableStyleId"))
                    styleId = m_reader.readText();
                else
                    m_reader.skipElement();
            }
            continue;
        }
        if (m_reader.isDrawingMl(u"tblGrid")) {
            while (m_reader.readNextChild()) {
                // Each gridCol adds one column width. Every child is skipped after it is looked
                // at, which moves the reader past its content.
                if (m_reader.isDrawingMl(u"gridCol"))
                    columnWidths.push_back(emuOf(m_reader.attribute(u"w")));
                m_reader.skipElement();
            }
            continue;
        }
        if (!m_reader.isDrawingMl(u"tr")) {
            m_reader.skipElement();
            continue;
        }
        // Rows of no height still follow each other.
        const double rowHeight = std::max(emuOf(m_reader.attribute(u"h")), 1.0);
        // Each row's top is recorded, even for a row with no cells, so the current row's index is
        // rowTops.size() - 1.
        rowTops.push_back(rowTop);
        double cellLeft = 0;
        std::size_t column = 0;
        while (m_reader.readNextChild()) {
            if (!m_reader.isDrawingMl(u"tc")) {
                m_reader.skipElement();
                continue;
            }
            const int columnSpan = spanOf(m_reader.attribute(u"gridSpan"));
            const int rowSpan = spanOf(m_reader.attribute(u"rowSpan"));
            double width = 0;
            for (int i = 0; i < columnSpan; ++i) {
                const std::size_t at = column + std::size_t(i);
                // A span reaching past the grid counts 1 EMU for each missing column.
                width += at < columnWidths.size() ? columnWidths[at] : 1.0;
            }
            const double firstWidth = column < columnWidths.size() ? columnWidths[column] : 1.0;
            const QRectF cellAnchor(cellLeft, rowTop, width, rowHeight);
            // Only the first column's width is stepped over, because the cells the span covers
            // still follow in the row with hMerge and step over their own columns. Example:
            // gridSpan 2 over widths 100 and 200 gives a width of 300; this cell moves cellLeft by
            // 100, and the merged cell moves it by 200.
            cellLeft += std::max(firstWidth, 1.0);
            // The column index also advances for covered cells, so later cells keep their grid
            // column.
            const std::size_t cellColumn = column++;
            // A cell covered by a merge repeats nothing of its own.
            if (isTrue(m_reader.attribute(u"hMerge")) || isTrue(m_reader.attribute(u"vMerge"))) {
                m_reader.skipElement();
                continue;
            }
            m_context.builder.countShape();
            // The member index is taken before the TextBox is pushed below, so it points at that
            // member.
            PlacedCell cell{table.children.size(), rowTops.size() - 1,      cellColumn,
                            std::size_t(rowSpan),  std::size_t(columnSpan), {},
                            std::nullopt};
            while (m_reader.readNextChild()) {
                if (m_reader.isDrawingMl(u"txBody"))
                    cell.text = TextBodyParser::read(m_reader, drawing, m_context.slideNumber);
                else if (m_reader.isDrawingMl(u"tcPr"))
                    cell.format = readCellProperties(m_reader, drawing);
                else
                    m_reader.skipElement();
            }
            deck::ShapeModel member;
            member.kind = deck::ShapeModel::Kind::TextBox;
            // The anchor covers one row's height; finish extends it for row spans.
            member.anchor = cellAnchor;
            table.children.push_back(std::move(member));
            placed.push_back(std::move(cell));
        }
        rowTop += rowHeight;
    }
    // This closing entry is the table's total height, the bottom that row spans are capped at.
    rowTops.push_back(rowTop);
    // The column count comes from the grid, not from the cells. With no style list or an unknown
    // id, no style applies and cells keep only their own format.
    finish(m_context, table, placed, rowTops, columnWidths.size(), flags,
           m_context.tableStyles ? m_context.tableStyles->find(styleId) : nullptr);
}

} // namespace calvenne::pptx
