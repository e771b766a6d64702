#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <limits>
#include <vector>

namespace calvenne::drawingml {

struct MarkupCensus;

// A pull reader over one XML part that walks elements child by child and
// turns every problem into an AutomationError naming the part: malformed
// XML, a document type declaration (packages may not carry one, and it is
// the door to entity expansion attacks), nesting beyond kMaxDepth (our
// callers recurse along the element tree, so depth must be bounded), and
// attributes of one element or namespace declarations in force beyond
// DeckLimits (QXmlStreamReader's time grows with their square); attributes
// are counted before the part is read.
class PartXmlReader {
public:
    static constexpr int kMaxDepth = 256;

    PartXmlReader(const QByteArray &xml, QString partName);

    // Moves to the document element; fails when the part has none.
    void readRootElement();
    // Moves to the next child element of the current element; false once
    // the current element has ended. Whoever gets true must consume that
    // child (a handler, skipElement or readText) before asking again.
    bool readNextChild();
    // Consumes the rest of the current element, its children included.
    void skipElement();
    // The character data of the current element, consuming it; the text of
    // child elements is left out, and so is what comes after `most`
    // characters.
    QString readText(qsizetype most = std::numeric_limits<qsizetype>::max());

    QStringView name() const { return m_xml.name(); }
    QStringView namespaceUri() const { return m_xml.namespaceUri(); }
    bool isPresentationMl(QStringView localName) const;
    // The shape vocabulary of slides (p:) and of SmartArt drawings (dsp:),
    // which name their shapes' elements alike.
    bool isShapeMl(QStringView localName) const;
    bool isDrawingMl(QStringView localName) const;
    bool isMarkupCompatibility(QStringView localName) const;

    // An attribute without namespace, as most OOXML attributes are.
    QString attribute(QStringView localName) const;
    // An attribute of the name in whatever namespace.
    QString anyAttribute(QStringView localName) const;
    // An attribute in the relationships namespace (r:id, r:embed).
    QString relationshipAttribute(QStringView localName) const;
    // The namespace a prefix stands for where the reader is; empty if none.
    QString namespaceOfPrefix(QStringView prefix) const;

    const QString &partName() const { return m_partName; }
    [[noreturn]] void fail(const QString &problem) const;

private:
    QXmlStreamReader::TokenType next();
    void checkMarkup(const MarkupCensus &census) const;
    [[noreturn]] void failDocumentType() const;

    QXmlStreamReader m_xml;
    QString m_partName;
    int m_depth = 0;
    // Namespace declarations in scope, with the count each open element added.
    std::vector<QXmlStreamNamespaceDeclaration> m_declarations;
    std::vector<int> m_declarationCounts;
};

} // namespace calvenne::drawingml
