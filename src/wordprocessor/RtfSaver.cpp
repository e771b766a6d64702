/*
 * Writes the document tree as a single RTF group through a single-use RtfRenderer that appends to
 * one byte buffer. render first scans all three stories to number every colour. It then writes the
 * font table, recording each font's index, followed by the colour table, page setup, header,
 * footer and body. This order means every \f and \cf index written later refers to an entry
 * already in the tables. Each paragraph resets formatting with \pard\plain, and each text run sits
 * in its own group, so formatting does not carry over between runs.
 */
#include "RtfSaver.h"

#include "BorderStyles.h"
#include "FontCatalog.h"
#include "TextEscaper.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace calvenne::wordprocessor {

namespace {

class RtfRenderer {
public:
    // Holds only a reference, so the tree must outlive the renderer; RtfSaver::render uses it for
    // one call.
    explicit RtfRenderer(const DocumentTree &tree) : m_tree(tree) {}

    QByteArray render()
    {
        // This must run before anything is written, because writeColorTable and the \cf and \cbpat
        // indices all read the map it fills.
        collectColors();
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
        writeFontTable();
        writeColorTable();
        m_out += "{\\*\\generator Calvenne;}\n";
        // A4 with the margins a Chinese word processor starts from.
        m_out += "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440\n";
        // Measured in twips, 11906 by 16838 is A4, and the header and footer sit 851 and 992 twips
        // from the page edge.
        m_out += "\\sectd\\pgwsxn11906\\pghsxn16838\\headery851\\footery992\n";
        writeStory("header", m_tree.header);
        writeStory("footer", m_tree.footer);
        const auto &paragraphs = m_tree.body.paragraphs;
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            // The final paragraph mark is implied by the end of the document.
            writeParagraph(paragraphs[i], i + 1 < paragraphs.size());
        }
        m_out += "}\n";
        return m_out;
    }

private:
    void collectColors()
    {
        // Indices start at 1 because table entry 0 is the automatic colour. Example: red shading
        // seen first and then blue text gives red 1 and blue 2. A colour seen again keeps its
        // first index.
        const auto add = [this](std::optional<automation::WordColor> color) {
            if (color && !m_colors.contains(*color)) {
                m_colors.insert(*color, static_cast<int>(m_colorOrder.size()) + 1);
                m_colorOrder.push_back(*color);
            }
        };
        // The header and footer are scanned too, so colours used only there also get table
        // entries.
        for (const StoryNode *story : {&m_tree.header, &m_tree.footer, &m_tree.body}) {
            for (const ParagraphNode &paragraph : story->paragraphs) {
                add(paragraph.format.shading);
                add(paragraph.markFormat.color);
                for (const InlineNode &node : paragraph.inlines)
                    add(node.format.color);
            }
        }
    }

    void writeFontTable()
    {
        m_out += "{\\fonttbl";
        int index = 0;
        // Indices follow the order of fontNames(). A name missing from this map later reads as
        // \f0, the default value QHash::value returns.
        for (const QString &name : m_tree.fontNames()) {
            const FontDescription font = FontCatalog::describe(name);
            m_fonts.insert(name, index);
            m_out += "{\\f" + QByteArray::number(index++) + familyKeyword(font);
            m_out += "\\fcharset" + QByteArray::number(font.charset) + "\\fprq2 ";
            TextEscaper::appendRtf(m_out, name);
            // \*\falt names a substitute face; readers that do not know it skip the group because
            // of the \*.
            if (!font.alternateName.isEmpty()) {
                m_out += "{\\*\\falt ";
                TextEscaper::appendRtf(m_out, font.alternateName);
                m_out += '}';
            }
            m_out += ";}\n";
        }
        m_out += "}\n";
    }

    static QByteArray familyKeyword(const FontDescription &font)
    {
        // Readers pick a substitute by family; for East Asian faces the
        // character set says more than the family, as Word writes them.
        if (font.eastAsian)
            return "\\fnil";
        switch (font.family) {
        case FontFamilyClass::Roman: return "\\froman";
        case FontFamilyClass::Swiss: return "\\fswiss";
        case FontFamilyClass::Modern: return "\\fmodern";
        case FontFamilyClass::Unknown: return "\\fnil";
        }
        return "\\fnil";
    }

    void writeColorTable()
    {
        // Entry 0 is empty: the automatic colour.
        m_out += "{\\colortbl;";
        for (const automation::WordColor color : m_colorOrder) {
            m_out += "\\red" + QByteArray::number(TextEscaper::red(color)) + "\\green"
                     + QByteArray::number(TextEscaper::green(color)) + "\\blue"
                     + QByteArray::number(TextEscaper::blue(color)) + ';';
        }
        m_out += "}\n";
    }

    void writeStory(const char *destination, const StoryNode &story)
    {
        // An empty story writes no destination, so no blank header or footer group appears.
        if (story.isEmpty())
            return;
        m_out += QByteArray("{\\") + destination + '\n';
        for (const ParagraphNode &paragraph : story.paragraphs)
            writeParagraph(paragraph, true);
        m_out += "}\n";
    }

    void writeParagraph(const ParagraphNode &paragraph, bool withMark)
    {
        // \pard and \plain reset paragraph and character properties, so nothing from the previous
        // paragraph carries over.
        m_out += "\\pard\\plain";
        writeParagraphFormat(paragraph.format);
        // The mark format also applies to tabs and line breaks, since they are written outside any
        // run group.
        writeCharFormat(paragraph.markFormat);
        m_out += ' ';
        for (const InlineNode &node : paragraph.inlines)
            writeInline(node);
        if (withMark)
            m_out += "\\par";
        m_out += '\n';
    }

    void writeParagraphFormat(const ParagraphFormat &format)
    {
        switch (format.alignment) {
        case ParagraphAlignment::Left: m_out += "\\ql"; break;
        case ParagraphAlignment::Center: m_out += "\\qc"; break;
        case ParagraphAlignment::Right: m_out += "\\qr"; break;
        case ParagraphAlignment::Justify: m_out += "\\qj"; break;
        }
        const auto twips = [](double points) {
            // Converts points to twips, rounded: 12.5 points gives 250.
            return QByteArray::number(std::lround(points * 20));
        };
        switch (format.lineSpacingRule) {
        case LineSpacingRule::Single: break;
        case LineSpacingRule::OneAndHalf: m_out += "\\sl360\\slmult1"; break;
        case LineSpacingRule::Double: m_out += "\\sl480\\slmult1"; break;
        // A negative \sl is an exact height, a positive one a minimum.
        case LineSpacingRule::AtLeast:
            m_out += "\\sl" + twips(format.lineSpacing) + "\\slmult0";
            break;
        case LineSpacingRule::Exactly:
            m_out += "\\sl-" + twips(format.lineSpacing) + "\\slmult0";
            break;
        case LineSpacingRule::Multiple:
            // Twelve points make one line, and \slmult1 counts 240 per line: 18 points gives
            // \sl360 and 30 points gives \sl600.
            m_out += "\\sl" + QByteArray::number(std::lround(format.lineSpacing / 12.0 * 240))
                     + "\\slmult1";
            break;
        }
        if (format.shading)
            m_out += "\\cbpat" + QByteArray::number(m_colors.value(*format.shading));
        if (format.hasOutsideBorder()) {
            m_out += "\\box";
            writeBorder(format.outside, format.shadow);
        }
        // The inside line is written whenever it has a style, whether or not an outside box was
        // written.
        if (format.inside.style != 0) {
            m_out += "\\brdrbtw";
            writeBorder(format.inside, format.shadow);
        }
    }

    void writeBorder(const BorderLine &line, bool shadow)
    {
        // Widths are eighths of a point; RTF wants twips and at most 75.
        const int twips = std::min(75, line.width * 20 / 8);
        // A reader that does not know a style word ignores it and draws no
        // border at all (LibreOffice with \\brdrdashdotstr); a single line
        // first gives it a box to fall back on, and readers that know the
        // style take the later word.
        if (line.style != 1)
            m_out += "\\brdrs";
        // Example: width 4 (half a point) gives 4*20/8 = 10 twips, and width 48 gives 120, which
        // is capped to 75. The integer division truncates, so width 5 gives 12.
        m_out += QByteArray("\\") + BorderStyles::names(line.style).rtf + "\\brdrw"
                 + QByteArray::number(twips);
        if (shadow)
            m_out += "\\brdrsh";
        // Sets a spacing of 20 twips (one point) between every border line and the text.
        m_out += "\\brsp20";
    }

    void writeCharFormat(const CharFormat &format)
    {
        // The Chinese text needs the font as the double-byte font too, or
        // readers fall back to their default East Asian face for it.
        const QByteArray font = QByteArray::number(m_fonts.value(format.fontName));
        // The same index is written for the low-ANSI, high-ANSI and double-byte font slots.
        m_out += "\\loch\\f" + font + "\\hich\\af" + font + "\\dbch\\af" + font;
        m_out += "\\fs" + QByteArray::number(format.halfPoints);
        m_out += format.bold ? "\\b" : "\\b0";
        // A run with no colour writes \cf0, the automatic entry.
        m_out += "\\cf" + QByteArray::number(format.color ? m_colors.value(*format.color) : 0);
    }

    void writeInline(const InlineNode &node)
    {
        switch (node.kind) {
        case InlineKind::Text:
            // The run has its own group with \plain, so its formatting ends at the closing brace.
            m_out += "{\\plain";
            writeCharFormat(node.format);
            m_out += ' ';
            TextEscaper::appendRtf(m_out, node.text);
            m_out += '}';
            return;
        case InlineKind::Tab: m_out += "\\tab "; return;
        case InlineKind::LineBreak: m_out += "\\line "; return;
        case InlineKind::PageNumber:
            m_out += "{\\plain";
            writeCharFormat(node.format);
            // A PAGE field whose cached result is 1, the same digit the plain-text saver writes.
            m_out += " {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {1}}}}";
            return;
        }
    }

    const DocumentTree &m_tree;
    QByteArray m_out;
    QHash<QString, int> m_fonts;
    QHash<automation::WordColor, int> m_colors;
    std::vector<automation::WordColor> m_colorOrder;
};

} // namespace

QByteArray RtfSaver::render(const DocumentTree &tree, const QString &)
{
    // A fresh renderer per call, so the hashes and the buffer start empty every time.
    return RtfRenderer(tree).render();
}

} // namespace calvenne::wordprocessor
