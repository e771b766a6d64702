#include "PartXmlReader.h"

#include "AutomationError.h"
#include "DeckBuilder.h"
#include "MarkupCensus.h"
#include "OoxmlNames.h"

#include <QStringDecoder>

#include <optional>

namespace calvenne::drawingml {

namespace {

// The decoder QXmlStreamReader would read `xml` with, unless it reads it as
// UTF-8: its first bytes tell UTF-16 or UTF-32 (a byte order mark, or "<"
// written so), else its XML declaration names the encoding.
std::optional<QStringDecoder> decoderOtherThanUtf8(const QByteArray &xml)
{
    const auto written = QStringConverter::encodingForData(xml, u'<');
    if (written && *written != QStringConverter::Utf8)
        return QStringDecoder(*written);
    // A declaration stands first, after a byte order mark at most, and ends
    // at the first "?>": none of its values may hold one.
    if (!xml.startsWith("<?xml") && !xml.startsWith("\xEF\xBB\xBF<?xml"))
        return std::nullopt;
    const qsizetype declarationEnd = xml.indexOf("?>");
    if (declarationEnd < 0)
        return std::nullopt;
    QXmlStreamReader declaration(xml.first(declarationEnd + 2));
    if (declaration.readNext() != QXmlStreamReader::StartDocument
        || declaration.documentEncoding().isEmpty())
        return std::nullopt;
    const QByteArray name = declaration.documentEncoding().toLatin1();
    if (QStringConverter::encodingForName(name) == QStringConverter::Utf8)
        return std::nullopt;
    QStringDecoder decoder(name.constData());
    // One the reader cannot decode either is refused as it reads the declaration.
    return decoder.isValid() ? std::optional<QStringDecoder>(std::move(decoder)) : std::nullopt;
}

} // namespace

PartXmlReader::PartXmlReader(const QByteArray &xml, QString partName)
    : m_partName(std::move(partName))
{
    // The markup is counted before QXmlStreamReader reads any, in the very
    // units it reads: the bytes when it reads them as UTF-8, else the text
    // decoded here, which it is given instead (and then takes as it is,
    // whatever its declaration says).
    if (std::optional<QStringDecoder> decoder = decoderOtherThanUtf8(xml)) {
        const QString text = decoder->decode(xml);
        checkMarkup(takeMarkupCensus(text));
        m_xml.addData(text);
    } else {
        checkMarkup(takeMarkupCensus(QByteArrayView(xml)));
        m_xml.addData(xml);
    }
}

void PartXmlReader::checkMarkup(const MarkupCensus &census) const
{
    if (census.documentType)
        failDocumentType();
    if (census.mostAttributes > deck::DeckLimits::kMaxXmlAttributes)
        fail(QStringLiteral("has an element of more than %1 attributes")
                 .arg(deck::DeckLimits::kMaxXmlAttributes));
}

void PartXmlReader::failDocumentType() const
{
    fail(QStringLiteral("declares a document type, which a package part may not"));
}

void PartXmlReader::fail(const QString &problem) const
{
    throw automation::AutomationError(
        QStringLiteral("The presentation package is damaged: part \"%1\" %2.")
            .arg(m_partName, problem));
}

QXmlStreamReader::TokenType PartXmlReader::next()
{
    const QXmlStreamReader::TokenType token = m_xml.readNext();
    switch (token) {
    case QXmlStreamReader::StartElement: {
        if (++m_depth > kMaxDepth)
            fail(QStringLiteral("nests elements more than %1 deep").arg(kMaxDepth));
        const QXmlStreamNamespaceDeclarations declared = m_xml.namespaceDeclarations();
        m_declarations.insert(m_declarations.end(), declared.begin(), declared.end());
        m_declarationCounts.push_back(int(declared.size()));
        // The reader looks a prefix up through every declaration in force.
        if (qsizetype(m_declarations.size()) > deck::DeckLimits::kMaxXmlNamespaces)
            fail(QStringLiteral("declares more than %1 namespaces in force at once")
                     .arg(deck::DeckLimits::kMaxXmlNamespaces));
        break;
    }
    case QXmlStreamReader::EndElement:
        --m_depth;
        if (!m_declarationCounts.empty()) {
            m_declarations.resize(m_declarations.size() - m_declarationCounts.back());
            m_declarationCounts.pop_back();
        }
        break;
    case QXmlStreamReader::DTD: failDocumentType();
    case QXmlStreamReader::Invalid:
        fail(QStringLiteral("is not well-formed XML (%1, line %2)")
                 .arg(m_xml.errorString())
                 .arg(m_xml.lineNumber()));
    default: break;
    }
    return token;
}

void PartXmlReader::readRootElement()
{
    for (;;) {
        switch (next()) {
        case QXmlStreamReader::StartElement: return;
        case QXmlStreamReader::EndDocument: fail(QStringLiteral("holds no XML element"));
        default: break;
        }
    }
}

bool PartXmlReader::readNextChild()
{
    for (;;) {
        switch (next()) {
        case QXmlStreamReader::StartElement: return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument: return false;
        default: break;
        }
    }
}

void PartXmlReader::skipElement()
{
    for (int open = 1; open > 0;) {
        switch (next()) {
        case QXmlStreamReader::StartElement: ++open; break;
        case QXmlStreamReader::EndElement: --open; break;
        case QXmlStreamReader::EndDocument: return;
        default: break;
        }
    }
}

QString PartXmlReader::readText(qsizetype most)
{
    QString text;
    for (;;) {
        switch (next()) {
        case QXmlStreamReader::Characters:
            text += m_xml.text().first(std::min(m_xml.text().size(), most - text.size()));
            break;
        case QXmlStreamReader::StartElement: skipElement(); break;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument: return text;
        default: break;
        }
    }
}

bool PartXmlReader::isPresentationMl(QStringView localName) const
{
    return m_xml.name() == localName && ooxml::isPresentationMl(m_xml.namespaceUri());
}

bool PartXmlReader::isShapeMl(QStringView localName) const
{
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

// The attributes are read through a const list: the reader shares its own
// with the copy it hands out, and walking a non-const one would copy every
// attribute first (for each attribute asked for, on every element).

QString PartXmlReader::attribute(QStringView localName) const
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == localName && attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return {};
}

QString PartXmlReader::anyAttribute(QStringView localName) const
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return {};
}

QString PartXmlReader::relationshipAttribute(QStringView localName) const
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == localName
            && ooxml::isRelationshipsAttribute(attribute.namespaceUri()))
            return attribute.value().toString();
    }
    return {};
}

QString PartXmlReader::namespaceOfPrefix(QStringView prefix) const
{
    for (auto it = m_declarations.rbegin(); it != m_declarations.rend(); ++it) {
        if (it->prefix() == prefix)
            return it->namespaceUri().toString();
    }
    return {};
}

} // namespace calvenne::drawingml
