#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace calvenne::automation {

// Colours cross this boundary as 0x00BBGGRR (red in the low byte).
using WordColor = std::uint32_t;

// The insertion point of a document: font settings apply to what is typed
// after them. Every member may throw AutomationError.
class WordSelection {
public:
    virtual ~WordSelection() = default;

    virtual void SetFontBold(bool bold) = 0;
    virtual void SetFontName(const QString &name) = 0;
    // Points as text: "12", "10", "6.5".
    virtual void SetFontSize(const QString &points) = 0;
    virtual void SetFontColor(WordColor color) = 0;
    // CR LF, a lone CR and a lone LF each end a paragraph; U+000B is a
    // manual line break.
    virtual void TypeText(const QString &text) = 0;
    virtual void TypeParagraph() = 0;
};

enum class HeaderFooterKind { Header, Footer };

// A document, addressed the way the object model addresses it: paragraphs,
// characters and sections are numbered from 1, and a number of 0 or past the
// end throws AutomationError. Header and footer members act on the primary
// header or footer (Headers(1), Footers(1)) of a section.
class WordDocument {
public:
    virtual ~WordDocument() = default;

    virtual int ParagraphsCount() = 0;
    virtual int CharactersCount() = 0;

    // Paragraphs(n).Alignment (1 = centred)
    virtual void SetParagraphAlignment(int paragraph, int alignment) = 0;
    // Paragraphs(n).LineSpacingRule (4 = exactly)
    virtual void SetParagraphLineSpacingRule(int paragraph, int rule) = 0;
    // Paragraphs(n).LineSpacing, in points
    virtual void SetParagraphLineSpacing(int paragraph, double points) = 0;
    // Paragraphs(n).Shading.BackgroundPatternColor
    virtual void SetParagraphShading(int paragraph, WordColor color) = 0;
    // Paragraphs(n).Borders.*
    virtual void SetParagraphBordersEnable(int paragraph, bool enable) = 0;
    virtual void SetParagraphBordersOutsideLineStyle(int paragraph, int style) = 0;
    virtual void SetParagraphBordersInsideLineStyle(int paragraph, int style) = 0;
    virtual void SetParagraphBordersShadow(int paragraph, bool shadow) = 0;
    virtual void SetParagraphBordersOutsideLineWidth(int paragraph, int width) = 0;

    // Characters(k).Font.Color
    virtual void SetCharacterColor(int character, WordColor color) = 0;

    // Sections.Count, and the primary header or footer range of each.
    virtual int SectionsCount() = 0;
    virtual void SetHeaderFooterFontColor(int section, HeaderFooterKind kind, WordColor color) = 0;
    virtual void SetHeaderFooterFontName(int section, HeaderFooterKind kind,
                                         const QString &name) = 0;
    virtual void SetHeaderFooterFontBold(int section, HeaderFooterKind kind, bool bold) = 0;
    virtual void SetHeaderFooterText(int section, HeaderFooterKind kind, const QString &text) = 0;
    // Footers(1).PageNumbers.Add(alignment): a page-number field (1 = centred).
    virtual void AddPageNumbers(int section, int alignment) = 0;

    // SaveAs(name) without a format saves the default document format.
    virtual void SaveAs(const QString &fileName, std::optional<std::int16_t> format) = 0;
    virtual void SetSaved(bool saved) = 0;
    virtual void Close() = 0;
};

// One word-processor instance.
class WordApp {
public:
    virtual ~WordApp() = default;

    virtual void SetVisible(bool visible) = 0;
    // Documents.Add(): a new blank document, owned by the application.
    virtual WordDocument &DocumentsAdd() = 0;
    // Selection: the insertion point of the active document.
    virtual WordSelection &Selection() = 0;
    virtual int TemplatesCount() = 0;
    virtual void SetTemplateSaved(int templateIndex, bool saved) = 0;
    virtual void Quit() = 0;
};

} // namespace calvenne::automation
