/*
 * Reads a flat OpenDocument text in one streaming pass. Named styles collect their text and
 * paragraph property attributes, and each text:p inside a header, footer or body becomes a
 * paragraph whose spans carry the properties in force. Nested span styles are merged over the
 * enclosing properties with a stack. Styles are looked up when a paragraph or span is met, so only
 * those defined earlier in the document apply.
 */
#include "FlatOdtReader.h"

#include <QXmlStreamReader>

namespace calvenne::wordprocessor {

QString OdtParagraph::text() const
{
    QString out;
    for (const OdtSpan &span : spans)
        out += span.text;
    return out;
}

namespace {

class Parser {
public:
    explicit Parser(const QByteArray &xml) : m_xml(xml) {}

    FlatOdt parse()
    {
        FlatOdt document;
        // Where new paragraphs go; null outside header, footer and body, so paragraphs there are
        // skipped.
        std::vector<OdtParagraph> *story = nullptr;
        QString currentStyle;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement()) {
                const QStringView name = m_xml.qualifiedName();
                // Matching is on qualified names, so the document must use the style:, text: and
                // office: prefixes as written here.
                if (name == u"style:header" || name == u"style:footer" || name == u"office:body")
                    story = nullptr;
                continue;
            }
            if (!m_xml.isStartElement())
                continue;
            const QStringView name = m_xml.qualifiedName();
            const auto attributes = m_xml.attributes();
            if (name == u"style:style") {
                // Property elements that follow are filed under this name until the next
                // style:style.
                currentStyle = attributes.value(QStringLiteral("style:name")).toString();
            } else if (name == u"style:text-properties" || name == u"style:paragraph-properties") {
                // A later attribute of the same name overwrites an earlier one for the style.
                for (const QXmlStreamAttribute &attribute : attributes)
                    m_styles[currentStyle].insert(attribute.qualifiedName().toString(),
                                                  attribute.value().toString());
            } else if (name == u"style:header") {
                story = &document.header;
            } else if (name == u"style:footer") {
                story = &document.footer;
            } else if (name == u"office:body") {
                story = &document.body;
            } else if (name == u"text:p" && story) {
                // An unknown or absent style name gives empty properties.
                story->push_back(paragraph(m_styles.value(
                    attributes.value(QStringLiteral("text:style-name")).toString())));
            }
        }
        return document;
    }

private:
    // Reads the paragraph's content up to its end tag.
    OdtParagraph paragraph(const OdtProperties &style)
    {
        OdtParagraph result{style, {}, false};
        // Stack of properties in force; its bottom is the paragraph style, so text outside spans
        // gets the paragraph's properties.
        std::vector<OdtProperties> spans{style};
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            const QStringView name = m_xml.qualifiedName();
            if (m_xml.isEndElement()) {
                if (name == u"text:p")
                    break;
                if (name == u"text:span")
                    spans.pop_back();
            } else if (m_xml.isStartElement()) {
                if (name == u"text:span") {
                    // A span starts from its parent's properties, and its own style's attributes
                    // replace those of the same name.
                    OdtProperties merged = spans.back();
                    const auto own = m_styles.value(
                        m_xml.attributes().value(QStringLiteral("text:style-name")).toString());
                    for (auto it = own.begin(); it != own.end(); ++it)
                        merged.insert(it.key(), it.value());
                    spans.push_back(merged);
                } else if (name == u"text:s") {
                    const QStringView count = m_xml.attributes().value(QStringLiteral("text:c"));
                    // A missing count means one space; text:c="3" gives three.
                    result.spans.push_back(
                        {QString(count.isEmpty() ? 1 : count.toInt(), u' '), spans.back()});
                } else if (name == u"text:tab") {
                    result.spans.push_back({QStringLiteral("\t"), spans.back()});
                } else if (name == u"text:line-break") {
                    result.spans.push_back({QStringLiteral("\n"), spans.back()});
                } else if (name == u"text:page-number") {
                    // Only the flag is set here; text inside the field still arrives as characters
                    // and becomes a span.
                    result.hasPageNumber = true;
                }
            } else if (m_xml.isCharacters()) {
                result.spans.push_back({m_xml.text().toString(), spans.back()});
            }
        }
        return result;
    }

    QXmlStreamReader m_xml;
    QHash<QString, OdtProperties> m_styles;
};

} // namespace

FlatOdt FlatOdt::parse(const QByteArray &xml)
{
    return Parser(xml).parse();
}

} // namespace calvenne::wordprocessor
