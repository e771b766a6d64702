/*
 * Renders a document tree as one HTML string in either flavour. HtmlRenderer first writes the
 * header story, the body paragraphs and the footer story into a separate string. While it does so,
 * classOf gives each distinct font a class c0, c1 and so on, in order of first use. Only
 * afterwards does styleSheet emit one rule per collected class, so the head must be assembled
 * after the body. The word-processor flavour adds Office namespaces, a ProgId meta tag, the
 * Section1 wrapper, Mso paragraph classes and field markup.
 */
#include "HtmlSaver.h"

#include "CssStyles.h"
#include "TextEscaper.h"

#include <QFileInfo>
#include <QHash>

namespace calvenne::wordprocessor {

namespace {

class HtmlRenderer {
public:
    HtmlRenderer(const DocumentTree &tree, HtmlFlavour flavour)
        : m_tree(tree), m_word(flavour == HtmlFlavour::WordProcessor)
    {
    }

    QString render(const QString &title)
    {
        QString body;
        if (!m_tree.header.isEmpty())
            writeStory(body, m_tree.header, QStringLiteral("header"));
        for (const ParagraphNode &paragraph : m_tree.body.paragraphs)
            writeParagraph(body, paragraph);
        if (!m_tree.footer.isEmpty())
            writeStory(body, m_tree.footer, QStringLiteral("footer"));

        QString out;
        out += "<!DOCTYPE html>\n";
        // The extra namespaces are declared only in the word-processor flavour, which is the only
        // one that writes o:p elements.
        if (m_word) {
            out += "<html xmlns=\"http://www.w3.org/1999/xhtml\""
                   " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                   " xmlns:w=\"urn:schemas-microsoft-com:office:word\">\n";
        } else {
            out += "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n";
        }
        out += "<head>\n<meta charset=\"utf-8\"/>\n";
        if (m_word)
            out += "<meta name=\"ProgId\" content=\"Word.Document\"/>\n";
        out += "<meta name=\"generator\" content=\"Calvenne\"/>\n";
        out += "<title>" + TextEscaper::markup(title) + "</title>\n";
        out += "<style>\n" + styleSheet() + "</style>\n</head>\n<body>\n";
        out += m_word ? "<div class=\"Section1\">\n" : "<div class=\"document\">\n";
        out += body;
        out += "</div>\n</body>\n</html>\n";
        return out;
    }

private:
    QString styleSheet() const
    {
        QString css = CssStyles::base(m_tree.defaultFormat, m_word);
        for (int i = 0; i < static_cast<int>(m_classes.size()); ++i)
            css += ".c" + QString::number(i) + " { "
                   + CssStyles::font(m_classes[static_cast<size_t>(i)]) + " }\n";
        css += CssStyles::pages(m_tree.header, m_tree.footer, m_word);
        return css;
    }

    QString classOf(const CharFormat &format)
    {
        // Fonts A, B, A give c0, c1, c0. m_classes and m_classIds grow together, so each id is
        // also an index into m_classes.
        const auto found = m_classIds.constFind(format);
        int id;
        if (found != m_classIds.cend()) {
            id = *found;
        } else {
            id = static_cast<int>(m_classes.size());
            m_classes.push_back(format);
            m_classIds.insert(format, id);
        }
        return u'c' + QString::number(id);
    }

    void writeStory(QString &out, const StoryNode &story, const QString &kind)
    {
        // Word finds its header and footer by these ids through the
        // section's mso-header/mso-footer; browsers show them in place.
        if (m_word) {
            // The header gets id h1 and the footer f1. The filtered flavour uses HTML header and
            // footer elements instead.
            out += "<div class=\"page-" + kind + "\" style=\"mso-element:" + kind + "\" id=\""
                   + (kind == QLatin1String("header") ? "h1" : "f1") + "\">\n";
        } else {
            out += "<" + kind + " class=\"page-" + kind + "\">\n";
        }
        for (const ParagraphNode &paragraph : story.paragraphs)
            writeParagraph(out, paragraph,
                           kind == QLatin1String("header") ? QStringLiteral("MsoHeader")
                                                           : QStringLiteral("MsoFooter"));
        out += m_word ? "</div>\n" : "</" + kind + ">\n";
    }

    void writeParagraph(QString &out, const ParagraphNode &paragraph,
                        const QString &wordClass = QStringLiteral("MsoNormal"))
    {
        out += "<p class=\"";
        // Only the word-processor flavour adds MsoHeader or MsoFooter to story paragraphs, and the
        // default MsoNormal to body ones.
        if (m_word)
            out += wordClass + u' ';
        // The mark's font gives an empty paragraph its height.
        out += classOf(paragraph.markFormat) + u'"';
        const QString style = CssStyles::paragraph(paragraph.format, m_word);
        if (!style.isEmpty())
            out += " style=\"" + style + u'"';
        out += u'>';
        for (const InlineNode &node : paragraph.inlines)
            writeInline(out, node);
        // An empty word-processor paragraph holds a non-breaking space inside o:p, which gives it
        // content a line high. The filtered flavour leaves it empty.
        if (paragraph.inlines.empty() && m_word)
            out += "<o:p>&#160;</o:p>";
        out += "</p>\n";
    }

    void writeInline(QString &out, const InlineNode &node)
    {
        switch (node.kind) {
        case InlineKind::Text:
            out += "<span class=\"" + classOf(node.format) + "\">" + TextEscaper::markup(node.text)
                   + "</span>";
            return;
        case InlineKind::Tab:
            // A tab keeps its font class so its width follows that font. A line break carries no
            // class.
            out += "<span class=\"" + classOf(node.format) + "\">\t</span>";
            return;
        case InlineKind::LineBreak: out += "<br/>"; return;
        case InlineKind::PageNumber:
            // On screen the page is one page; printed pages number
            // themselves through the @page footer.
            out += "<span class=\"" + classOf(node.format) + " page-number\">";
            if (m_word) {
                // The conditional comments carry a PAGE field for a field-aware reader. A browser
                // skips them and shows only the literal 1 between them.
                out +=
                    "<!--[if supportFields]><span style=\"mso-element:field-begin\"></span> PAGE "
                    "<span style=\"mso-element:field-separator\"></span><![endif]-->1"
                    "<!--[if supportFields]><span style=\"mso-element:field-end\"></span><![endif]-->";
            } else {
                out += u'1';
            }
            out += "</span>";
            return;
        }
    }

    // The tree is held by reference, so a renderer must not outlive it. render meets this by using
    // a temporary renderer.
    const DocumentTree &m_tree;
    const bool m_word;
    std::vector<CharFormat> m_classes;
    QHash<CharFormat, int> m_classIds;
};

} // namespace

QByteArray HtmlSaver::render(const DocumentTree &tree, const QString &fileName, HtmlFlavour flavour)
{
    // The title is the file name without its directory or last suffix, so notes.v2.htm gives
    // notes.v2. The result is encoded as UTF-8 to match the meta tag.
    return HtmlRenderer(tree, flavour).render(QFileInfo(fileName).completeBaseName()).toUtf8();
}

} // namespace calvenne::wordprocessor
