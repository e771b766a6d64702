/*
 * Implements the object-model document on top of a DocumentModel. Each call checks that the
 * document is still open, converts its argument through WordValues, then edits the model and
 * clears the saved flag. Paragraph and header/footer setters reach the model through editParagraph
 * and editStory, which do the open check and mark the document changed. The selection types
 * through typeText and typeParagraph, using the font kept here. SaveAs hands the model to
 * DocumentSaver and sets the flag again, and Close makes every later editing, counting or saving
 * call throw.
 */
#include "OurWordDocument.h"

#include "AutomationError.h"
#include "DocumentSaver.h"
#include "WordValues.h"

#include <limits>

namespace calvenne::wordprocessor {

namespace {

// Narrows a model count to the object model's int. A count of 2^31, one past the int maximum,
// throws rather than being cast.
int countAsInt(qsizetype count)
{
    // The object model's counts are 32-bit; a document that outgrows them
    // cannot be addressed through it.
    if (count > std::numeric_limits<int>::max())
        throw automation::AutomationError(
            QStringLiteral("The document is too large to be counted."));
    return static_cast<int>(count);
}

} // namespace

void OurWordDocument::checkOpen() const
{
    // Each editing, counting and saving method reaches this before it touches the model. After
    // Close, including the Close that OurWordApp::Quit issues, those methods throw.
    if (m_closed)
        throw automation::AutomationError(QStringLiteral("The document has been closed."));
}

int OurWordDocument::ParagraphsCount()
{
    checkOpen();
    return countAsInt(m_model.paragraphCount());
}

int OurWordDocument::CharactersCount()
{
    checkOpen();
    return countAsInt(m_model.characterCount());
}

ParagraphFormat &OurWordDocument::editParagraph(int paragraph)
{
    checkOpen();
    // The flag is cleared only after the model has returned the paragraph. Callers write the new
    // value through the returned reference once this returns.
    ParagraphFormat &format = m_model.paragraph(paragraph);
    m_saved = false;
    return format;
}

void OurWordDocument::SetParagraphAlignment(int paragraph, int alignment)
{
    // The value is converted before the paragraph is fetched, so a conversion that throws leaves
    // both the paragraph and the saved flag as they were.
    const ParagraphAlignment value = WordValues::alignment(alignment);
    editParagraph(paragraph).alignment = value;
}

void OurWordDocument::SetParagraphLineSpacingRule(int paragraph, int rule)
{
    const LineSpacingRule value = WordValues::lineSpacingRule(rule);
    ParagraphFormat &format = editParagraph(paragraph);
    format.lineSpacingRule = value;
    // The fixed rules carry their own height.
    switch (value) {
    // The heights follow the twelve-point line: 12, 18 and 24 points for one, one and a half and
    // two lines. The other three rules keep whatever height was set before.
    case LineSpacingRule::Single: format.lineSpacing = 12.0; break;
    case LineSpacingRule::OneAndHalf: format.lineSpacing = 18.0; break;
    case LineSpacingRule::Double: format.lineSpacing = 24.0; break;
    case LineSpacingRule::AtLeast:
    case LineSpacingRule::Exactly:
    case LineSpacingRule::Multiple: break;
    }
}

void OurWordDocument::SetParagraphLineSpacing(int paragraph, double points)
{
    const double value = WordValues::lineSpacing(points);
    ParagraphFormat &format = editParagraph(paragraph);
    // Example: a paragraph under Double (24 points) given 18 ends as Multiple with 18 points. The
    // RTF saver writes that as 18/12*240 = \sl360, one and a half lines.
    format.lineSpacing = value;
    // A height given under a fixed rule turns it into a multiple of lines,
    // as the object model does; "at least" and "exactly" keep their rule.
    if (format.lineSpacingRule == LineSpacingRule::Single
        || format.lineSpacingRule == LineSpacingRule::OneAndHalf
        || format.lineSpacingRule == LineSpacingRule::Double)
        format.lineSpacingRule = LineSpacingRule::Multiple;
}

void OurWordDocument::SetParagraphShading(int paragraph, automation::WordColor color)
{
    const std::optional<automation::WordColor> value = WordValues::color(color);
    // An empty optional leaves the paragraph without shading, and the RTF saver then writes no
    // \cbpat for it.
    editParagraph(paragraph).shading = value;
}

void OurWordDocument::SetParagraphBordersEnable(int paragraph, bool enable)
{
    ParagraphFormat &format = editParagraph(paragraph);
    // Disabling resets both lines to the defaults (style 0, width 4) and drops the shadow. A later
    // enable therefore starts again from a single half-point line.
    if (!enable) {
        format.outside = {};
        format.inside = {};
        format.shadow = false;
        return;
    }
    // Enabling draws a single half-point line wherever none is set yet.
    if (format.outside.style == 0)
        format.outside = {1, 4};
    if (format.inside.style == 0)
        format.inside = {1, 4};
}

void OurWordDocument::SetParagraphBordersOutsideLineStyle(int paragraph, int style)
{
    const int value = WordValues::borderStyle(style);
    // Style 0 removes the line, because hasOutsideBorder tests the style alone.
    editParagraph(paragraph).outside.style = value;
}

void OurWordDocument::SetParagraphBordersInsideLineStyle(int paragraph, int style)
{
    const int value = WordValues::borderStyle(style);
    editParagraph(paragraph).inside.style = value;
}

void OurWordDocument::SetParagraphBordersShadow(int paragraph, bool shadow)
{
    editParagraph(paragraph).shadow = shadow;
}

void OurWordDocument::SetParagraphBordersOutsideLineWidth(int paragraph, int width)
{
    const int value = WordValues::borderWidth(width);
    ParagraphFormat &format = editParagraph(paragraph);
    // Example: width 12 on a paragraph with no outside line gives a style-1 box 1.5 points wide.
    format.outside.width = value;
    // A width needs a line to show on.
    if (format.outside.style == 0)
        format.outside.style = 1;
}

// This checks openness itself, before converting the colour. It marks the document changed only
// after the model has accepted the colour.
void OurWordDocument::SetCharacterColor(int character, automation::WordColor color)
{
    checkOpen();
    const std::optional<automation::WordColor> value = WordValues::color(color);
    m_model.setCharacterColor(character, value);
    m_saved = false;
}

int OurWordDocument::SectionsCount()
{
    checkOpen();
    // Always one section; editStory rejects any other number.
    return 1;
}

HeaderFooterStory &OurWordDocument::editStory(int section, automation::HeaderFooterKind kind)
{
    checkOpen();
    // Sections are numbered from 1, so 0 throws as well as 2.
    if (section != 1)
        throw automation::AutomationError(
            QStringLiteral("Section %1 does not exist: the document has 1 section.").arg(section));
    m_saved = false;
    return kind == automation::HeaderFooterKind::Header ? m_model.header() : m_model.footer();
}

void OurWordDocument::SetHeaderFooterFontColor(int section, automation::HeaderFooterKind kind,
                                               automation::WordColor color)
{
    const std::optional<automation::WordColor> value = WordValues::color(color);
    editStory(section, kind).format.color = value;
}

void OurWordDocument::SetHeaderFooterFontName(int section, automation::HeaderFooterKind kind,
                                              const QString &name)
{
    // A name made only of spaces is rejected before the section is checked, so this error wins
    // over a bad section number.
    if (name.trimmed().isEmpty())
        throw automation::AutomationError(QStringLiteral("A font name cannot be empty."));
    editStory(section, kind).format.fontName = name;
}

void OurWordDocument::SetHeaderFooterFontBold(int section, automation::HeaderFooterKind kind,
                                              bool bold)
{
    editStory(section, kind).format.bold = bold;
}

void OurWordDocument::SetHeaderFooterText(int section, automation::HeaderFooterKind kind,
                                          const QString &text)
{
    editStory(section, kind).text = text;
}

void OurWordDocument::AddPageNumbers(int section, int alignment)
{
    // WdPageNumberAlignment: 0 left, 1 centre, 2 right, 3 inside, 4 outside;
    // on single-sided pages inside is left and outside is right.
    if (alignment < 0 || alignment > 4)
        throw automation::AutomationError(
            QStringLiteral("The page-number alignment %1 is not valid.").arg(alignment));
    // The range check above keeps the index within the five entries. Page numbers always go to the
    // footer story.
    constexpr ParagraphAlignment placed[] = {ParagraphAlignment::Left, ParagraphAlignment::Center,
                                             ParagraphAlignment::Right, ParagraphAlignment::Left,
                                             ParagraphAlignment::Right};
    editStory(section, automation::HeaderFooterKind::Footer).pageNumberAlignment =
        placed[alignment];
}

void OurWordDocument::SaveAs(const QString &fileName, std::optional<std::int16_t> format)
{
    checkOpen();
    // If the saver throws, the flag stays as it was; only a completed write marks the document
    // saved.
    DocumentSaver::save(m_model, fileName, format);
    m_saved = true;
}

void OurWordDocument::SetSaved(bool saved)
{
    checkOpen();
    m_saved = saved;
}

void OurWordDocument::Close()
{
    // A second Close throws, which is why OurWordApp::Quit checks isClosed before closing.
    checkOpen();
    m_closed = true;
}

CharFormat &OurWordDocument::selectionFont()
{
    checkOpen();
    return m_selectionFont;
}

void OurWordDocument::typeText(const QString &text)
{
    checkOpen();
    m_model.append(text, m_selectionFont);
    // Typing an empty string leaves the flag as it was; any other text marks the document changed.
    m_saved = m_saved && text.isEmpty();
}

void OurWordDocument::typeParagraph()
{
    checkOpen();
    // The mark is appended with the current selection font, like typed text.
    m_model.appendParagraphMark(m_selectionFont);
    m_saved = false;
}

} // namespace calvenne::wordprocessor
