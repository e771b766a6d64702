/*
 * Wraps QXmlStreamReader so that every token passes through next(). next() counts element depth
 * against kMaxDepth, keeps a stack of in-scope namespace declarations for namespaceOfPrefix, and
 * throws AutomationError naming the part for a DTD or malformed XML. Callers call readRootElement
 * first. They then loop on readNextChild, and each child found must be consumed by skipElement,
 * readText or a nested child loop, so the reader stays in step with the tree.
 */
#include "PartXmlReader.h"

#include "AutomationError.h"
#include "OoxmlNames.h"

namespace calvenne {

PartXmlReader::PartXmlReader(const QByteArray &xml, QString partName)
    : m_xml(xml), m_partName(std::move(partName))
{
}

void PartXmlReader::fail(const QString &problem) const
{
    throw AutomationError(QStringLiteral("The presentation package is damaged: part \"%1\" %2.")
                              .arg(m_partName, problem));
}

QXmlStreamReader::TokenType PartXmlReader::next()
{
    const QXmlStreamReader::TokenType token = m_xml.readNext();
    switch (token) {
    case QXmlStreamReader::StartElement: {
        // Depth rises before the check, so an element exactly kMaxDepth deep is still accepted.
        if (++m_depth > kMaxDepth)
            fail(QStringLiteral("nests elements more than %1 deep").arg(kMaxDepth));
        const QXmlStreamNamespaceDeclarations declared = m_xml.namespaceDeclarations();
        // Declarations are kept flat, innermost last, and each open element records how many it
        // added so that its end can remove just those.
        m_declarations.insert(m_declarations.end(), declared.begin(), declared.end());
        m_declarationCounts.push_back(int(declared.size()));
        break;
    }
    case QXmlStreamReader::EndElement:
        --m_depth;
        // Without this guard, an end with no recorded start would pop an empty count stack.
        if (!m_declarationCounts.empty()) {
            m_declarations.resize(m_declarations.size() - m_declarationCounts.back());
            m_declarationCounts.pop_back();
        }
        break;
    case QXmlStreamReader::DTD:
        // fail always throws, so neither this case nor the next falls through.
        fail(QStringLiteral("declares a document type, which a package part may not"));
    case QXmlStreamReader::Invalid:
        fail(QStringLiteral("is not well-formed XML (%1, line %2)")
                 .arg(m_xml.errorString())
                 .arg(m_xml.lineNumber()));
    default:
        break;
    }
    return token;
}

void PartXmlReader::readRootElement()
{
    // Skips prolog tokens such as comments and processing instructions until the first element, or
    // fails when the document ends first.
    for (;;) {
        switch (next()) {
        case QXmlStreamReader::StartElement:
            return;
        case QXmlStreamReader::EndDocument:
            fail(QStringLiteral("holds no XML element"));
        default:
            break;
        }
    }
}

bool PartXmlReader::readNextChild()
{
    // This returns false on the parent's EndElement, which it consumes, so the parent must not be
    // skipped afterwards.
    for (;;) {
        switch (next()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
            return false;
        default:
            break;
        }
    }
}

void PartXmlReader::skipElement()
{
    // The count starts at 1 because the current element's start has already been read. The loop
    // stops after its matching end.
    for (int open = 1; open > 0;) {
        switch (next()) {
        case QXmlStreamReader::StartElement:
            ++open;
            break;
        case QXmlStreamReader::EndElement:
            --open;
            break;
        case QXmlStreamReader::EndDocument:
            return;
        default:
            break;
        }
    }
}

QString PartXmlReader::readText(qsizetype most)
{
    QString text;
    for (;;) {
        switch (next()) {
        case QXmlStreamReader::Characters:
            // This caps the text at most characters. For example, with most 10 and 8 already kept,
            // a chunk of 5 adds only 2, and later chunks add nothing but are still read.
            text += m_xml.text().first(std::min(m_xml.text().size(), most - text.size()));
            break;
        case QXmlStreamReader::StartElement:
            // Text inside child elements is dropped: <a>x<b>y</b>z</a> gives "xz".
            skipElement();
            break;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
            return text;
        default:
            break;
        }
    }
}

bool PartXmlReader::isPresentationMl(QStringView localName) const
{
    // This matches on the namespace URI, not the prefix, so any prefix bound to PresentationML
    // passes.
    return m_xml.name() == localName && ooxml::isPresentationMl(m_xml.namespaceUri());
}

bool PartXmlReader::isShapeMl(QStringView localName) const
{
    // Shape element names are also accepted from the diagram drawing namespace.
    return m_xml.name() == localName
        && (ooxml::isPresentationMl(m_xml.namespaceUri())
            || ooxml::isDiagramDrawing(m_xml.namespaceUri()));
}

bool PartXmlReader::isDrawingMl(QStringView localName) const
{
    return m_xml.name() == localName && ooxml::isDrawingMl(m_xml.namespaceUri());
}

bool PartXmlReader::isMarkupCompatibility(QStringView localName) const
{
    return m_xml.name() == localName && ooxml::isMarkupCompatibility(m_xml.namespaceUri());
}

QString PartXmlReader::attribute(QStringView localName) const
{
    for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
        // Only unprefixed attributes match, so r:id does not match "id" here.
        if (attribute.name() == localName && attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return {};
}

QString PartXmlReader::anyAttribute(QStringView localName) const
{
    for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
        // The first attribute with the local name wins, whatever its namespace.
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return {};
}

QString PartXmlReader::relationshipAttribute(QStringView localName) const
{
    for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
        if (attribute.name() == localName
            && ooxml::isRelationshipsAttribute(attribute.namespaceUri()))
            return attribute.value().toString();
    }
    return {};
}

QString PartXmlReader::namespaceOfPrefix(QStringView prefix) const
{
    // The search runs from innermost to outermost, so an inner redeclaration of a prefix shadows
    // the outer one. An undeclared prefix gives an empty string.
    for (auto it = m_declarations.rbegin(); it != m_declarations.rend(); ++it) {
        if (it->prefix() == prefix)
            return it->namespaceUri().toString();
    }
    return {};
}

} // namespace calvenne
