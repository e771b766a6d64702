/*
 * Fake word processor that turns each automation call into a readable log line and keeps just
 * enough state to answer counts. The state is the typed text, the paragraph count and the colour
 * of each character. Typing reaches the document only through the selection, which splits text on
 * CR, LF and CRLF into paragraph marks. Index checks run after logging, so a call with a bad
 * paragraph, character or section index is logged and then throws. The application hands out one
 * document and one selection for its whole life.
 */
#include "FakeWordApp.h"

#include "AutomationError.h"

#include <QFile>

namespace calvenne::fakes {

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Builds the collection name used in header and footer log lines: Header with section 1 gives
// "Headers(1)", and Footer gives "Footers(1)".
QString rangeName(automation::HeaderFooterKind kind, int section)
{
    return (kind == automation::HeaderFooterKind::Header ? QStringLiteral("Headers(%1)")
                                                         : QStringLiteral("Footers(%1)"))
        .arg(section);
}

} // namespace

int FakeWordDocument::ParagraphsCount()
{
    m_log.record(QStringLiteral("Paragraphs.Count"));
    return m_paragraphs;
}

int FakeWordDocument::CharactersCount()
{
    m_log.record(QStringLiteral("Characters.Count"));
    // One more than the stored text, so an empty document reports 1 character, in step with the
    // one paragraph it starts with. After typing "ab" it reports 3.
    return int(text.size()) + 1;
}

void FakeWordDocument::checkParagraph(int paragraph) const
{
    // Paragraph indexes are 1-based and run up to the current count, so index 0 always throws.
    if (paragraph < 1 || paragraph > m_paragraphs)
        throw automation::AutomationError(
            QStringLiteral("The requested member of the collection does not exist."));
}

void FakeWordDocument::checkSection(int section) const
{
    // Only section 1 exists, which matches SectionsCount always returning 1.
    if (section != 1)
        throw automation::AutomationError(
            QStringLiteral("The requested member of the collection does not exist."));
}

void FakeWordDocument::recordParagraph(int paragraph, const QString &member, const QString &value)
{
    // The two-argument arg fills %2 and %3 together, giving lines such as
    // "Paragraphs(2).Alignment=1". The line is logged before the check, so out-of-range calls stay
    // visible in the log.
    m_log.record(QStringLiteral("Paragraphs(%1).%2=%3").arg(paragraph).arg(member, value));
    checkParagraph(paragraph);
}

void FakeWordDocument::SetParagraphAlignment(int paragraph, int alignment)
{
    recordParagraph(paragraph, QStringLiteral("Alignment"), QString::number(alignment));
}

void FakeWordDocument::SetParagraphLineSpacingRule(int paragraph, int rule)
{
    recordParagraph(paragraph, QStringLiteral("LineSpacingRule"), QString::number(rule));
}

void FakeWordDocument::SetParagraphLineSpacing(int paragraph, double points)
{
    recordParagraph(paragraph, QStringLiteral("LineSpacing"), QString::number(points));
}

void FakeWordDocument::SetParagraphShading(int paragraph, automation::WordColor color)
{
    recordParagraph(paragraph, QStringLiteral("Shading"), QString::number(color));
}

void FakeWordDocument::SetParagraphBordersEnable(int paragraph, bool enable)
{
    recordParagraph(paragraph, QStringLiteral("Borders.Enable"), boolText(enable));
}

void FakeWordDocument::SetParagraphBordersOutsideLineStyle(int paragraph, int style)
{
    recordParagraph(paragraph, QStringLiteral("Borders.OutsideLineStyle"), QString::number(style));
}

void FakeWordDocument::SetParagraphBordersInsideLineStyle(int paragraph, int style)
{
    recordParagraph(paragraph, QStringLiteral("Borders.InsideLineStyle"), QString::number(style));
}

void FakeWordDocument::SetParagraphBordersShadow(int paragraph, bool shadow)
{
    recordParagraph(paragraph, QStringLiteral("Borders.Shadow"), boolText(shadow));
}

void FakeWordDocument::SetParagraphBordersOutsideLineWidth(int paragraph, int width)
{
    recordParagraph(paragraph, QStringLiteral("Borders.OutsideLineWidth"), QString::number(width));
}

void FakeWordDocument::SetCharacterColor(int character, automation::WordColor color)
{
    m_log.record(QStringLiteral("Characters(%1).Font.Color=%2").arg(character).arg(color));
    // The range is 1 to text.size() + 1, the same bound CharactersCount reports, so the last valid
    // index is one past the stored text.
    if (character < 1 || character > text.size() + 1)
        throw automation::AutomationError(
            QStringLiteral("The requested member of the collection does not exist."));
    // Keyed by the 1-based position. Setting a character again overwrites its colour, so the last
    // call wins.
    characterColors[character] = color;
}

int FakeWordDocument::SectionsCount()
{
    m_log.record(QStringLiteral("Sections.Count"));
    return 1;
}

void FakeWordDocument::SetHeaderFooterFontColor(int section, automation::HeaderFooterKind kind,
                                                automation::WordColor color)
{
    // Same order as the paragraph setters: log first, then reject any section but 1.
    m_log.record(rangeName(kind, section) + QStringLiteral(".Font.Color=%1").arg(color));
    checkSection(section);
}

void FakeWordDocument::SetHeaderFooterFontName(int section, automation::HeaderFooterKind kind,
                                               const QString &name)
{
    m_log.record(rangeName(kind, section) + QStringLiteral(".Font.Name=") + name);
    checkSection(section);
}

void FakeWordDocument::SetHeaderFooterFontBold(int section, automation::HeaderFooterKind kind,
                                               bool bold)
{
    m_log.record(rangeName(kind, section) + QStringLiteral(".Font.Bold=") + boolText(bold));
    checkSection(section);
}

void FakeWordDocument::SetHeaderFooterText(int section, automation::HeaderFooterKind kind,
                                           const QString &value)
{
    m_log.record(rangeName(kind, section) + QStringLiteral(".Text=") + value);
    checkSection(section);
}

void FakeWordDocument::AddPageNumbers(int section, int alignment)
{
    // Page numbers are always logged under Footers, whatever the alignment.
    m_log.record(QStringLiteral("Footers(%1).PageNumbers.Add(%2)").arg(section).arg(alignment));
    checkSection(section);
}

void FakeWordDocument::SaveAs(const QString &fileName, std::optional<std::int16_t> format)
{
    // With a format, the log line gets a second argument. Without one, it shows only the file
    // name.
    m_log.record(format ? QStringLiteral("SaveAs(%1,%2)").arg(fileName).arg(*format)
                        : QStringLiteral("SaveAs(%1)").arg(fileName));
    // Each save's file differs from every other's, so a test can tell them apart.
    static int saves = 0;
    // The counter is function-static, so it is shared by every document and every test in the
    // process. Numbers keep rising across tests rather than restarting at 1.
    QFile file(fileName);
    // If the file cannot be opened, nothing is written and the counter is not advanced. Only the
    // log line remains.
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray("save ") + QByteArray::number(++saves));
}

void FakeWordDocument::SetSaved(bool saved)
{
    m_log.record(QStringLiteral("Saved=") + boolText(saved));
}

void FakeWordDocument::Close()
{
    m_log.record(QStringLiteral("Document.Close"));
}

void FakeWordDocument::type(const QString &typed)
{
    // Each CR, LF or CRLF becomes one paragraph mark. For example, "a\r\nb\nc" stores "a\rb\rc"
    // and raises the paragraph count from 1 to 3.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c == u'\r' || c == u'\n') {
            // Skips the LF of a CRLF pair, so the pair makes one paragraph rather than two.
            if (c == u'\r' && i + 1 < typed.size() && typed[i + 1] == u'\n')
                ++i;
            typeParagraph();
        } else {
            // Any other character, including a vertical-tab line break, is stored unchanged.
            text += c;
        }
    }
}

void FakeWordDocument::typeParagraph()
{
    // Appending the mark and counting it together keeps the number of \r in text equal to
    // m_paragraphs - 1.
    text += QChar(u'\r');
    ++m_paragraphs;
}

// Members are built in declaration order: document first, then m_log, then m_selection. The
// selection's reference to the document is therefore taken after the document exists.
FakeWordApp::FakeWordApp(CallLog &log) : document(log), m_log(log), m_selection(log, document) {}

void FakeWordApp::SetVisible(bool visible)
{
    m_log.record(QStringLiteral("Word.Visible=") + boolText(visible));
}

automation::WordDocument &FakeWordApp::DocumentsAdd()
{
    m_log.record(QStringLiteral("Documents.Add"));
    // Each call returns the same document. A second Add keeps typing into the text already there.
    return document;
}

automation::WordSelection &FakeWordApp::Selection()
{
    m_log.record(QStringLiteral("Selection"));
    return m_selection;
}

int FakeWordApp::TemplatesCount()
{
    m_log.record(QStringLiteral("Templates.Count"));
    return 1;
}

void FakeWordApp::SetTemplateSaved(int templateIndex, bool saved)
{
    m_log.record(QStringLiteral("Templates(%1).Saved=%2").arg(templateIndex).arg(boolText(saved)));
}

void FakeWordApp::Quit()
{
    m_log.record(QStringLiteral("Word.Quit"));
}

void FakeWordApp::FakeSelection::SetFontBold(bool bold)
{
    m_log.record(QStringLiteral("Selection.Font.Bold=") + boolText(bold));
}

void FakeWordApp::FakeSelection::SetFontName(const QString &name)
{
    m_log.record(QStringLiteral("Selection.Font.Name=") + name);
}

void FakeWordApp::FakeSelection::SetFontSize(const QString &points)
{
    m_log.record(QStringLiteral("Selection.Font.Size=") + points);
}

void FakeWordApp::FakeSelection::SetFontColor(automation::WordColor color)
{
    m_log.record(QStringLiteral("Selection.Font.Color=%1").arg(color));
}

void FakeWordApp::FakeSelection::TypeText(const QString &text)
{
    m_log.record(QStringLiteral("TypeText(%1)").arg(text));
    // The whole string is logged once, before type splits it into paragraphs.
    m_document.type(text);
}

void FakeWordApp::FakeSelection::TypeParagraph()
{
    m_log.record(QStringLiteral("TypeParagraph"));
    m_document.typeParagraph();
}

} // namespace calvenne::fakes
