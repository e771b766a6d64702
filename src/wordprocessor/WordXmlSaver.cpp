/*
 * Renders a DocumentTree as one WordprocessingML 2003 XML document. WordXmlSaver::render builds a
 * one-shot WordXmlRenderer. Its render writes, in order, the font table, a minimal style table,
 * the body paragraphs inside a single wx:sect, and the section properties, all through one
 * QXmlStreamWriter into a byte array. Body, header and footer paragraphs share writeParagraph, and
 * every run goes through writeRunProperties. Each run therefore carries its full font, bold,
 * colour and size instead of inheriting them. The file name argument plays no part.
 */
#include "WordXmlSaver.h"

#include "BorderStyles.h"
#include "FontCatalog.h"
#include "TextEscaper.h"

#include <QXmlStreamWriter>

#include <cmath>

namespace calvenne::wordprocessor {

namespace {

// Every element and every w:val attribute is written in this namespace, bound to the w prefix at
// the root.
const QString kWordNs = QStringLiteral("http://schemas.microsoft.com/office/word/2003/wordml");
const QString kHintNs = QStringLiteral("http://schemas.microsoft.com/office/word/2003/auxHint");

class WordXmlRenderer {
public:
    // m_xml is built on &m_out, so m_out must stay declared before m_xml to exist first.
    explicit WordXmlRenderer(const DocumentTree &tree) : m_tree(tree), m_xml(&m_out) {}

    // One renderer serves one call: a second call would append a second document to m_out.
    QByteArray render()
    {
        m_xml.setAutoFormatting(false);
        // The true argument writes standalone="yes" into the declaration.
        m_xml.writeStartDocument(QStringLiteral("1.0"), true);
        m_xml.writeProcessingInstruction(QStringLiteral("mso-application"),
                                         QStringLiteral("progid=\"Word.Document\""));
        // Namespaces declared before the root start tag go on w:wordDocument, so the whole
        // document shares the w and wx prefixes.
        m_xml.writeNamespace(kWordNs, QStringLiteral("w"));
        m_xml.writeNamespace(kHintNs, QStringLiteral("wx"));
        m_xml.writeStartElement(kWordNs, QStringLiteral("wordDocument"));
        // Leading and repeated spaces are text, not layout.
        m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        writeFonts();
        writeStyles();
        m_xml.writeStartElement(kWordNs, QStringLiteral("body"));
        m_xml.writeStartElement(kHintNs, QStringLiteral("sect"));
        for (const ParagraphNode &paragraph : m_tree.body.paragraphs)
            writeParagraph(paragraph);
        // Section properties follow all body paragraphs inside wx:sect and carry the header,
        // footer, page size and margins.
        writeSectionProperties();
        m_xml.writeEndElement(); // wx:sect
        m_xml.writeEndElement(); // w:body
        m_xml.writeEndElement(); // w:wordDocument
        m_xml.writeEndDocument();
        return m_out;
    }

private:
    // Writes the common form <w:name w:val="value"/>. Because it is an empty element, nothing else
    // can be added to it once another element starts.
    void element(const QString &name, const QString &value)
    {
        m_xml.writeEmptyElement(kWordNs, name);
        m_xml.writeAttribute(kWordNs, QStringLiteral("val"), value);
    }

    void writeFonts()
    {
        m_xml.writeStartElement(kWordNs, QStringLiteral("fonts"));
        // defaultFonts gives the tree's default font for all four script ranges.
        const QString defaultFont = m_tree.defaultFormat.fontName;
        m_xml.writeEmptyElement(kWordNs, QStringLiteral("defaultFonts"));
        for (const char *attribute : {"ascii", "fareast", "h-ansi", "cs"})
            m_xml.writeAttribute(kWordNs, QLatin1String(attribute), defaultFont);
        // Each font the tree reports gets an entry described by FontCatalog. altName appears only
        // when the catalogue supplies one.
        for (const QString &name : m_tree.fontNames()) {
            const FontDescription font = FontCatalog::describe(name);
            m_xml.writeStartElement(kWordNs, QStringLiteral("font"));
            m_xml.writeAttribute(kWordNs, QStringLiteral("name"), name);
            if (!font.alternateName.isEmpty())
                element(QStringLiteral("altName"), font.alternateName);
            // The charset is written as two uppercase hex digits; for example, 10 becomes "0A" and
            // 0 becomes "00".
            element(QStringLiteral("charset"),
                    QString::number(font.charset, 16).toUpper().rightJustified(2, u'0'));
            element(QStringLiteral("family"), familyName(font));
            // Pitch is written as variable for every font, whatever the catalogue says.
            element(QStringLiteral("pitch"), QStringLiteral("variable"));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // Readers build their formatting on the document's styles; without a
    // style table LibreOffice drops every run and paragraph property. One
    // default paragraph style and the default character style suffice.
    void writeStyles()
    {
        m_xml.writeStartElement(kWordNs, QStringLiteral("styles"));
        m_xml.writeStartElement(kWordNs, QStringLiteral("style"));
        m_xml.writeAttribute(kWordNs, QStringLiteral("type"), QStringLiteral("paragraph"));
        m_xml.writeAttribute(kWordNs, QStringLiteral("default"), QStringLiteral("on"));
        m_xml.writeAttribute(kWordNs, QStringLiteral("styleId"), QStringLiteral("Normal"));
        element(QStringLiteral("name"), QStringLiteral("Normal"));
        // The Normal style carries the document's default run properties, so a reader falling back
        // on the style sees the runs' default font and size.
        writeRunProperties(m_tree.defaultFormat);
        m_xml.writeEndElement();
        m_xml.writeStartElement(kWordNs, QStringLiteral("style"));
        m_xml.writeAttribute(kWordNs, QStringLiteral("type"), QStringLiteral("character"));
        m_xml.writeAttribute(kWordNs, QStringLiteral("default"), QStringLiteral("on"));
        m_xml.writeAttribute(kWordNs, QStringLiteral("styleId"),
                             QStringLiteral("DefaultParagraphFont"));
        element(QStringLiteral("name"), QStringLiteral("Default Paragraph Font"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    static QString familyName(const FontDescription &font)
    {
        switch (font.family) {
        case FontFamilyClass::Roman: return QStringLiteral("Roman");
        case FontFamilyClass::Swiss: return QStringLiteral("Swiss");
        case FontFamilyClass::Modern: return QStringLiteral("Modern");
        case FontFamilyClass::Unknown: return QStringLiteral("auto");
        }
        // Reached only for a value outside the four enumerators; it gives the same result as
        // Unknown.
        return QStringLiteral("auto");
    }

    void writeParagraph(const ParagraphNode &paragraph)
    {
        m_xml.writeStartElement(kWordNs, QStringLiteral("p"));
        m_xml.writeStartElement(kWordNs, QStringLiteral("pPr"));
        // Inside pPr the paragraph properties come first, then the paragraph mark's rPr from
        // markFormat.
        writeParagraphFormat(paragraph.format);
        writeRunProperties(paragraph.markFormat);
        m_xml.writeEndElement();
        for (const InlineNode &node : paragraph.inlines)
            writeInline(node);
        m_xml.writeEndElement();
    }

    void writeParagraphFormat(const ParagraphFormat &format)
    {
        // pBdr is opened only when it will hold something: an outside border, an inside line, or
        // both.
        if (format.hasOutsideBorder() || format.inside.style != 0) {
            m_xml.writeStartElement(kWordNs, QStringLiteral("pBdr"));
            if (format.hasOutsideBorder()) {
                for (const char *side : {"top", "left", "bottom", "right"})
                    writeBorder(QLatin1String(side), format.outside, format.shadow,
                                side[0] == 't' || side[0] == 'b' ? 1 : 4);
            }
            if (format.inside.style != 0)
                writeBorder(QStringLiteral("between"), format.inside, format.shadow, 1);
            m_xml.writeEndElement();
        }
        if (format.shading) {
            // A clear pattern with an automatic colour shows only the fill. The fill comes from
            // rgbHex, so 0x000000FF gives "FF0000".
            m_xml.writeEmptyElement(kWordNs, QStringLiteral("shd"));
            m_xml.writeAttribute(kWordNs, QStringLiteral("val"), QStringLiteral("clear"));
            m_xml.writeAttribute(kWordNs, QStringLiteral("color"), QStringLiteral("auto"));
            m_xml.writeAttribute(kWordNs, QStringLiteral("fill"),
                                 TextEscaper::rgbHex(*format.shading));
        }
        writeSpacing(format);
        switch (format.alignment) {
        // Left is the reader's default, so it writes no jc element.
        case ParagraphAlignment::Left: break;
        case ParagraphAlignment::Center:
            element(QStringLiteral("jc"), QStringLiteral("center"));
            break;
        case ParagraphAlignment::Right:
            element(QStringLiteral("jc"), QStringLiteral("right"));
            break;
        case ParagraphAlignment::Justify:
            element(QStringLiteral("jc"), QStringLiteral("both"));
            break;
        }
    }

    void writeSpacing(const ParagraphFormat &format)
    {
        QString line;
        QString rule;
        // Points to twentieths of a point: 8 points gives 160 and 12.5 points gives 250.
        const auto twips = [](double points) { return QString::number(std::lround(points * 20)); };
        switch (format.lineSpacingRule) {
        // Single spacing writes no spacing element and leaves the reader's default in place.
        case LineSpacingRule::Single: return;
        case LineSpacingRule::OneAndHalf:
            // For the auto rule, line counts 240ths of a line: 360 is one and a half lines and 480
            // is two.
            line = QStringLiteral("360");
            rule = QStringLiteral("auto");
            break;
        case LineSpacingRule::Double:
            line = QStringLiteral("480");
            rule = QStringLiteral("auto");
            break;
        case LineSpacingRule::AtLeast:
            line = twips(format.lineSpacing);
            rule = QStringLiteral("at-least");
            break;
        case LineSpacingRule::Exactly:
            line = twips(format.lineSpacing);
            rule = QStringLiteral("exact");
            break;
        case LineSpacingRule::Multiple:
            // Multiple reads lineSpacing as points at 12 points per line. 18 points gives 18 / 12
            // * 240 = 360, one and a half lines; 12 points gives 240.
            line = QString::number(std::lround(format.lineSpacing / 12.0 * 240));
            rule = QStringLiteral("auto");
            break;
        }
        m_xml.writeEmptyElement(kWordNs, QStringLiteral("spacing"));
        m_xml.writeAttribute(kWordNs, QStringLiteral("line"), line);
        m_xml.writeAttribute(kWordNs, QStringLiteral("line-rule"), rule);
    }

    void writeBorder(const QString &side, const BorderLine &line, bool shadow, int spacePoints)
    {
        m_xml.writeEmptyElement(kWordNs, side);
        m_xml.writeAttribute(kWordNs, QStringLiteral("val"),
                             QLatin1String(BorderStyles::names(line.style).wordml));
        // Border widths are eighths of a point here as in the object model.
        m_xml.writeAttribute(kWordNs, QStringLiteral("sz"), QString::number(line.width));
        // space is given in whole points, as chosen by the caller.
        m_xml.writeAttribute(kWordNs, QStringLiteral("space"), QString::number(spacePoints));
        m_xml.writeAttribute(kWordNs, QStringLiteral("color"), QStringLiteral("auto"));
        if (shadow)
            m_xml.writeAttribute(kWordNs, QStringLiteral("shadow"), QStringLiteral("on"));
    }

    void writeRunProperties(const CharFormat &format)
    {
        m_xml.writeStartElement(kWordNs, QStringLiteral("rPr"));
        m_xml.writeEmptyElement(kWordNs, QStringLiteral("rFonts"));
        // Each run names its font for all four script ranges, so the font holds whatever script
        // the text uses.
        for (const char *attribute : {"ascii", "fareast", "h-ansi", "cs"})
            m_xml.writeAttribute(kWordNs, QLatin1String(attribute), format.fontName);
        if (format.bold)
            m_xml.writeEmptyElement(kWordNs, QStringLiteral("b"));
        if (format.color)
            element(QStringLiteral("color"), TextEscaper::rgbHex(*format.color));
        // Both sizes take half points; for example, 13 for 6.5 points.
        element(QStringLiteral("sz"), QString::number(format.halfPoints));
        element(QStringLiteral("sz-cs"), QString::number(format.halfPoints));
        m_xml.writeEndElement();
    }

    void writeInline(const InlineNode &node)
    {
        switch (node.kind) {
        case InlineKind::Text:
            m_xml.writeStartElement(kWordNs, QStringLiteral("r"));
            writeRunProperties(node.format);
            // writeTextElement escapes the text, and the root's xml:space keeps its leading and
            // repeated spaces.
            m_xml.writeTextElement(kWordNs, QStringLiteral("t"), node.text);
            m_xml.writeEndElement();
            return;
        case InlineKind::Tab:
        case InlineKind::LineBreak:
            m_xml.writeStartElement(kWordNs, QStringLiteral("r"));
            writeRunProperties(node.format);
            // A tab or line break is its own run with an empty w:tab or w:br, and it keeps the
            // node's format.
            m_xml.writeEmptyElement(kWordNs, node.kind == InlineKind::Tab ? QStringLiteral("tab")
                                                                          : QStringLiteral("br"));
            m_xml.writeEndElement();
            return;
        case InlineKind::PageNumber:
            // The page number is a simple PAGE field whose run shows "1" until the field is
            // updated.
            m_xml.writeStartElement(kWordNs, QStringLiteral("fldSimple"));
            m_xml.writeAttribute(kWordNs, QStringLiteral("instr"), QStringLiteral(" PAGE "));
            m_xml.writeStartElement(kWordNs, QStringLiteral("r"));
            writeRunProperties(node.format);
            m_xml.writeTextElement(kWordNs, QStringLiteral("t"), QStringLiteral("1"));
            m_xml.writeEndElement();
            m_xml.writeEndElement();
            return;
        }
    }

    void writeStory(const QString &name, const StoryNode &story)
    {
        // An empty story writes no element at all, so the section has no header or footer of that
        // kind.
        if (story.isEmpty())
            return;
        m_xml.writeStartElement(kWordNs, name);
        // "odd" is the primary header or footer, used on every page unless a
        // first-page or even-page one overrides it.
        m_xml.writeAttribute(kWordNs, QStringLiteral("type"), QStringLiteral("odd"));
        for (const ParagraphNode &paragraph : story.paragraphs)
            writeParagraph(paragraph);
        m_xml.writeEndElement();
    }

    void writeSectionProperties()
    {
        m_xml.writeStartElement(kWordNs, QStringLiteral("sectPr"));
        writeStory(QStringLiteral("hdr"), m_tree.header);
        writeStory(QStringLiteral("ftr"), m_tree.footer);
        // Page size and margins are fixed values, the same for every document, and are not taken
        // from the tree.
        m_xml.writeEmptyElement(kWordNs, QStringLiteral("pgSz"));
        m_xml.writeAttribute(kWordNs, QStringLiteral("w"), QStringLiteral("11906"));
        m_xml.writeAttribute(kWordNs, QStringLiteral("h"), QStringLiteral("16838"));
        m_xml.writeEmptyElement(kWordNs, QStringLiteral("pgMar"));
        const std::pair<const char *, const char *> margins[] = {
            {"top", "1440"},   {"right", "1800"}, {"bottom", "1440"}, {"left", "1800"},
            {"header", "851"}, {"footer", "992"}, {"gutter", "0"}};
        // The attributes go onto the empty pgMar element in the listed order.
        for (const auto &[name, value] : margins)
            m_xml.writeAttribute(kWordNs, QLatin1String(name), QLatin1String(value));
        m_xml.writeEndElement();
    }

    const DocumentTree &m_tree;
    QByteArray m_out;
    QXmlStreamWriter m_xml;
};

} // namespace

// Output depends only on the tree; the file name is not used.
QByteArray WordXmlSaver::render(const DocumentTree &tree, const QString &)
{
    // A fresh renderer per call keeps buffer and writer state from one document out of the next.
    return WordXmlRenderer(tree).render();
}

} // namespace calvenne::wordprocessor
