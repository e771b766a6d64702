/*
 * Declares the fake document and application. Both hold the shared CallLog by reference, so the
 * log must outlive them. The application owns the document as a public member for tests to
 * inspect. It also owns a private selection that holds a reference to that document, so typing
 * through the interface updates the document's text and paragraph count. Font calls on the
 * selection are only logged.
 */
#pragma once

#include "CallLog.h"
#include "WordProcessor.h"

#include <QMap>

namespace calvenne::fakes {

// A word processor that keeps only what the writers rely on: the text typed,
// the character and paragraph counts by the word processor's rules, and the
// colour set on each character. Every call is recorded in the log.
class FakeWordDocument final : public automation::WordDocument {
public:
    // The log is not owned. Whoever creates the document keeps it alive, as Harness does by owning
    // both.
    explicit FakeWordDocument(CallLog &log) : m_log(log) {}

    int ParagraphsCount() override;
    int CharactersCount() override;
    void SetParagraphAlignment(int paragraph, int alignment) override;
    void SetParagraphLineSpacingRule(int paragraph, int rule) override;
    void SetParagraphLineSpacing(int paragraph, double points) override;
    void SetParagraphShading(int paragraph, automation::WordColor color) override;
    void SetParagraphBordersEnable(int paragraph, bool enable) override;
    void SetParagraphBordersOutsideLineStyle(int paragraph, int style) override;
    void SetParagraphBordersInsideLineStyle(int paragraph, int style) override;
    void SetParagraphBordersShadow(int paragraph, bool shadow) override;
    void SetParagraphBordersOutsideLineWidth(int paragraph, int width) override;
    void SetCharacterColor(int character, automation::WordColor color) override;
    int SectionsCount() override;
    void SetHeaderFooterFontColor(int section, automation::HeaderFooterKind kind,
                                  automation::WordColor color) override;
    void SetHeaderFooterFontName(int section, automation::HeaderFooterKind kind,
                                 const QString &name) override;
    void SetHeaderFooterFontBold(int section, automation::HeaderFooterKind kind,
                                 bool bold) override;
    void SetHeaderFooterText(int section, automation::HeaderFooterKind kind,
                             const QString &text) override;
    void AddPageNumbers(int section, int alignment) override;
    void SaveAs(const QString &fileName, std::optional<std::int16_t> format) override;
    void SetSaved(bool saved) override;
    void Close() override;

    // Called by the selection.
    void type(const QString &text);
    // Appends one paragraph mark and counts it. TypeParagraph on the selection and each line end
    // in type go through here.
    void typeParagraph();

    // The document's text: each paragraph mark as "\r", line breaks "\v".
    QString text;
    // Holds only the characters that were given a colour, keyed by 1-based position. Uncoloured
    // characters have no entry.
    QMap<int, automation::WordColor> characterColors;

private:
    void checkParagraph(int paragraph) const;
    void checkSection(int section) const;
    void recordParagraph(int paragraph, const QString &member, const QString &value);
    CallLog &m_log;
    // Starts at 1 because an empty document already has one paragraph. Only typeParagraph raises
    // it, and nothing lowers it.
    int m_paragraphs = 1;
};

class FakeWordApp final : public automation::WordApp {
public:
    explicit FakeWordApp(CallLog &log);

    void SetVisible(bool visible) override;
    automation::WordDocument &DocumentsAdd() override;
    automation::WordSelection &Selection() override;
    int TemplatesCount() override;
    void SetTemplateSaved(int templateIndex, bool saved) override;
    void Quit() override;

    // Declared before m_selection, so it is constructed first and the selection can bind to it in
    // the constructor.
    FakeWordDocument document;

private:
    // Private, so tests reach typing only through Selection(), which logs the access just as it is
    // logged for real calls.
    class FakeSelection final : public automation::WordSelection {
    public:
        FakeSelection(CallLog &log, FakeWordDocument &document) : m_log(log), m_document(document)
        {
        }
        void SetFontBold(bool bold) override;
        void SetFontName(const QString &name) override;
        void SetFontSize(const QString &points) override;
        void SetFontColor(automation::WordColor color) override;
        void TypeText(const QString &text) override;
        void TypeParagraph() override;

    private:
        CallLog &m_log;
        // Refers to the owning application's document. The two share the application's lifetime.
        FakeWordDocument &m_document;
    };

    CallLog &m_log;
    // Must stay declared after document, or it would bind to a document not yet constructed.
    FakeSelection m_selection;
};

} // namespace calvenne::fakes
