/*
 * Reads table style lists into TableStyles keyed by style id. Ids are trimmed and upper-cased both
 * when stored and when looked up, so lookups ignore case and surrounding spaces. read walks each
 * a:tblStyle, maps each part element to its TableStyle::Part through partOf, and fills a
 * TableStylePart with readPart: text from tcTxStyle, borders and fill from tcStyle. parse adds the
 * built-in default style when the part lacks it, and defaults gives that style alone. Colours are
 * registered with the drawing context as waiting references.
 */
#include "TableStyles.h"

#include "ColourTable.h"
#include "DrawingColour.h"
#include "DrawingContext.h"
#include "FillParser.h"
#include "PartXmlReader.h"
#include "Theme.h"

namespace calvenne::pptx {

namespace {

// A presentation carries the styles its tables use: a few dozen at most.
constexpr qsizetype kMaxStyles = 1000;

std::optional<TableStyle::Part> partOf(const drawingml::PartXmlReader &reader)
{
    // The names are listed in the order of TableStyle::Part, because the index found becomes the
    // part's value.
    static const QStringView names[TableStyle::kParts] = {
        u"wholeTbl", u"band1H",   u"band2H", u"band1V", u"band2V", u"lastCol", u"firstCol",
        u"lastRow",  u"firstRow", u"seCell", u"swCell", u"neCell", u"nwCell"};
    for (int i = 0; i < TableStyle::kParts; ++i) {
        if (reader.isDrawingMl(names[i]))
            return TableStyle::Part(i);
    }
    return std::nullopt;
}

// a:tcTxStyle: bold, italic, font and colour of the cells' text.
deck::TextStyleLevel readTextStyle(drawingml::PartXmlReader &reader, DrawingContext &context)
{
    deck::TextStyleLevel level;
    deck::CharProps &props = level.character;
    const QString bold = reader.attribute(u"b");
    // Only on and off set the flag; any other value leaves it unset for inheritance.
    if (bold == u"on" || bold == u"off")
        props.bold = bold == u"on";
    const QString italic = reader.attribute(u"i");
    if (italic == u"on" || italic == u"off")
        props.italic = italic == u"on";
    std::optional<deck::ColourRef> fontColour;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"fontRef")) {
            const QString index = reader.attribute(u"idx");
            if (index == u"major" || index == u"minor")
                props.font = context.theme.typeface(index == u"major" ? QStringLiteral("+mj-lt")
                                                                      : QStringLiteral("+mn-lt"));
            if (const auto colour = DrawingColourParser::readChildColour(reader))
                fontColour = context.colours.use(*colour).ref;
        } else if (reader.isDrawingMl(u"font")) {
            while (reader.readNextChild()) {
                if (reader.isDrawingMl(u"latin"))
                    props.font = context.theme.typeface(reader.attribute(u"typeface"));
                else if (reader.isDrawingMl(u"ea"))
                    props.eastAsianFont = context.theme.typeface(reader.attribute(u"typeface"));
                // Each font child is skipped after its typeface is read, to move the reader past
                // its content.
                reader.skipElement();
            }
        } else if (const auto colour = DrawingColourParser::readIfColour(reader)) {
            props.colour = context.colours.use(*colour).ref;
        } else {
            reader.skipElement();
        }
    }
    // A direct colour child wins over the fontRef colour whichever comes first; the reference's
    // colour only fills the gap.
    if (!props.colour)
        props.colour = fontColour;
    return level;
}

ThemeStyleRef readStyleRef(drawingml::PartXmlReader &reader)
{
    ThemeStyleRef ref;
    // A non-integer idx gives 0, as QString::toInt does on failure.
    ref.index = reader.attribute(u"idx").toInt();
    ref.colour = DrawingColourParser::readChildColour(reader);
    return ref;
}

void readBorders(drawingml::PartXmlReader &reader, DrawingContext &context, TableStylePart &part)
{
    // The edge index follows the Left, Right, Top, Bottom, InsideH, InsideV order that styled
    // reads borders in.
    static const QStringView edges[6] = {u"left",   u"right",   u"top",
                                         u"bottom", u"insideH", u"insideV"};
    while (reader.readNextChild()) {
        int edge = -1;
        for (int i = 0; i < 6; ++i) {
            if (reader.isDrawingMl(edges[i]))
                edge = i;
        }
        if (edge < 0) {
            reader.skipElement();
            continue;
        }
        // An edge may carry both an explicit line and a theme reference; styled combines the two.
        while (reader.readNextChild()) {
            if (reader.isDrawingMl(u"ln"))
                part.borders[std::size_t(edge)] = LineParser::read(reader, context);
            else if (reader.isDrawingMl(u"lnRef"))
                part.borderRefs[std::size_t(edge)] = readStyleRef(reader);
            else
                reader.skipElement();
        }
    }
}

TableStylePart readPart(drawingml::PartXmlReader &reader, DrawingContext &context)
{
    TableStylePart part;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"tcTxStyle")) {
            part.text = readTextStyle(reader, context);
        } else if (reader.isDrawingMl(u"tcStyle")) {
            while (reader.readNextChild()) {
                if (reader.isDrawingMl(u"tcBdr")) {
                    readBorders(reader, context, part);
                } else if (reader.isDrawingMl(u"fill")) {
                    while (reader.readNextChild()) {
                        // A later fill in the same element replaces an earlier one.
                        if (auto fill = FillParser::readIfFill(reader, context))
                            part.fill = std::move(fill);
                        else
                            reader.skipElement();
                    }
                } else if (reader.isDrawingMl(u"fillRef")) {
                    part.fillRef = readStyleRef(reader);
                } else {
                    reader.skipElement();
                }
            }
        } else {
            reader.skipElement();
        }
    }
    return part;
}

} // namespace

const TableStyle *TableStyles::find(const QString &styleId) const
{
    // Normalised the same way as the ids stored by read; null when no style has that id.
    const auto found = m_styles.find(styleId.trimmed().toUpper());
    return found == m_styles.end() ? nullptr : &found->second;
}

TableStyles TableStyles::parse(const QByteArray &xml, const QString &partName,
                               DrawingContext &context)
{
    TableStyles styles;
    styles.read(xml, partName, context);
    // Styles from the part are stored first, and try_emplace keeps the first style of an id, so
    // the built-in default is added only when the part does not define it.
    if (!styles.m_styles.contains(QString::fromLatin1(kDefaultTableStyleId)))
        styles.read(kDefaultTableStyle, QStringLiteral("/default table style"), context);
    return styles;
}

TableStyles TableStyles::defaults(DrawingContext &context)
{
    TableStyles styles;
    styles.read(kDefaultTableStyle, QStringLiteral("/default table style"), context);
    return styles;
}

void TableStyles::read(const QByteArray &xml, const QString &partName, DrawingContext &context)
{
    drawingml::PartXmlReader reader(xml, partName);
    reader.readRootElement();
    TableStyles &styles = *this;
    if (!reader.isDrawingMl(u"tblStyleLst"))
        reader.fail(QStringLiteral("is not a list of table styles"));
    while (reader.readNextChild()) {
        // Once kMaxStyles distinct ids are stored, further styles are skipped without being read;
        // so are children that are not a:tblStyle.
        if (!reader.isDrawingMl(u"tblStyle") || styles.m_styles.size() >= kMaxStyles) {
            reader.skipElement();
            continue;
        }
        const QString id = reader.attribute(u"styleId").trimmed().toUpper();
        TableStyle style;
        while (reader.readNextChild()) {
            // A part repeated within one style replaces the earlier one.
            if (const auto part = partOf(reader))
                style.parts[std::size_t(*part)] = readPart(reader, context);
            else
                reader.skipElement();
        }
        // A duplicate id keeps the style read first, and the later one is dropped.
        styles.m_styles.try_emplace(id, std::move(style));
    }
}

} // namespace calvenne::pptx
