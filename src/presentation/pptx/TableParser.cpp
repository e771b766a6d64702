#include "TableParser.h"

#include "DeckBuilder.h"
#include "DrawingContext.h"
#include "DrawingUnits.h"
#include "FillParser.h"
#include "LineParser.h"
#include "PartXmlReader.h"
#include "ShapeText.h"
#include "ShapeTreeParser.h"
#include "TextBases.h"
#include "TextBodyParser.h"

namespace calvenne {

namespace {

// A table of a presentation program has at most a few dozen columns and
// rows a cell can span; a span beyond this counts as this.
constexpr int kMaxSpan = 1000;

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
    std::optional<Fill> fill;
    Borders borders;
    BodyProps body;
};

CellFormat readCellProperties(PartXmlReader &reader, DrawingContext &context)
{
    CellFormat format;
    format.body.insetLeft = optionalEmuOf(reader.attribute(u"marL"));
    format.body.insetRight = optionalEmuOf(reader.attribute(u"marR"));
    format.body.insetTop = optionalEmuOf(reader.attribute(u"marT"));
    format.body.insetBottom = optionalEmuOf(reader.attribute(u"marB"));
    const QString anchor = reader.attribute(u"anchor");
    if (anchor == u"ctr")
        format.body.anchor = TextBody::Anchor::Middle;
    else if (anchor == u"b")
        format.body.anchor = TextBody::Anchor::Bottom;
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

ShapeModel borderLine(const LineProps &props, const QPointF &from, const QPointF &to)
{
    ShapeModel line;
    line.kind = ShapeModel::Kind::Line;
    line.geometry.shapeType = 20;   // a straight line
    line.geometry.preset = QStringLiteral("line");
    line.anchor = QRectF(from, to);
    line.line = props.line();
    return line;
}

} // namespace

void TableParser::read(ShapeModel &table)
{
    while (m_reader.readNextChild()) {
        if (m_reader.isDrawingMl(u"tbl"))
            readTable(table);
        else
            m_reader.skipElement();
    }
}

void TableParser::readTable(ShapeModel &table)
{
    struct PlacedCell {
        std::size_t member;
        std::size_t row;
        int rowSpan;
        Borders borders;
    };
    std::vector<double> columnWidths;
    std::vector<double> rowTops;
    std::vector<PlacedCell> placed;
    double rowTop = 0;
    DrawingContext &drawing = m_context.drawing;
    const TextBases &bases = m_context.textBases;
    while (m_reader.readNextChild()) {
        if (m_reader.isDrawingMl(u"tblGrid")) {
            while (m_reader.readNextChild()) {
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
                width += at < columnWidths.size() ? columnWidths[at] : 1.0;
            }
            const double firstWidth = column < columnWidths.size() ? columnWidths[column] : 1.0;
            const QRectF cellAnchor(cellLeft, rowTop, width, rowHeight);
            cellLeft += std::max(firstWidth, 1.0);
            ++column;
            // A cell covered by a merge repeats nothing of its own.
            if (isTrue(m_reader.attribute(u"hMerge")) || isTrue(m_reader.attribute(u"vMerge"))) {
                m_reader.skipElement();
                continue;
            }
            m_context.builder.countShape();
            ShapeModel cell;
            cell.kind = ShapeModel::Kind::TextBox;
            cell.anchor = cellAnchor;
            std::optional<TextBodyParser::Result> text;
            CellFormat format;
            while (m_reader.readNextChild()) {
                if (m_reader.isDrawingMl(u"txBody"))
                    text = TextBodyParser::read(m_reader, drawing, m_context.slideNumber);
                else if (m_reader.isDrawingMl(u"tcPr"))
                    format = readCellProperties(m_reader, drawing);
                else
                    m_reader.skipElement();
            }
            if (format.fill)
                cell.fill = *format.fill;
            // A cell without a text body has no text frame.
            if (text) {
                const InheritedText inherited =
                    inheritText(text->bodyProps, text->listStyle, std::nullopt, &format.body,
                                bases.shapes, bases.modelShapes);
                cell.text = finishTextBody(std::move(text->body), inherited);
                m_context.builder.countText(*cell.text);
            }
            placed.push_back({table.children.size(), rowTops.size() - 1, rowSpan, format.borders});
            table.children.push_back(std::move(cell));
        }
        rowTop += rowHeight;
    }
    rowTops.push_back(rowTop);

    // Cells that span rows reach down to the last of them; then the
    // borders, over every cell's fill.
    std::vector<ShapeModel> lines;
    for (const PlacedCell &cell : placed) {
        QRectF &anchor = table.children[cell.member].anchor;
        const std::size_t last = std::min(cell.row + std::size_t(cell.rowSpan), rowTops.size() - 1);
        anchor.setBottom(rowTops[last]);
        const auto add = [&](const LineProps &props, const QPointF &from, const QPointF &to) {
            if (!props.visible.value_or(false))
                return;
            m_context.builder.countShape();
            lines.push_back(borderLine(props, from, to));
        };
        add(cell.borders.top, anchor.topLeft(), anchor.topRight());
        add(cell.borders.bottom, anchor.bottomLeft(), anchor.bottomRight());
        add(cell.borders.left, anchor.topLeft(), anchor.bottomLeft());
        add(cell.borders.right, anchor.topRight(), anchor.bottomRight());
    }
    for (ShapeModel &line : lines)
        table.children.push_back(std::move(line));
}

} // namespace calvenne
