/*
 * Declares the document that the application hands out. The object-model overrides edit the
 * private DocumentModel. selectionFont, typeText and typeParagraph are the narrow interface the
 * selection uses to type at the document's end. The saved and closed flags live here, and the
 * application reads them back.
 */
#pragma once

#include "DocumentModel.h"
#include "WordProcessor.h"

namespace calvenne::wordprocessor {

// A document of our word processor behind the object-model interface. It
// also keeps the selection's font, since the selection always stands at the
// end of its document and types with that font.
class OurWordDocument final : public automation::WordDocument {
public:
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

    // For the selection.
    CharFormat &selectionFont();
    // Both append at the end with the current selection font, and both throw once the document is
    // closed.
    void typeText(const QString &text);
    void typeParagraph();

    bool isClosed() const { return m_closed; }
    bool isSaved() const { return m_saved; }
    // Read-only access to the content; unlike the other members, it does not check that the
    // document is open.
    const DocumentModel &model() const { return m_model; }

private:
    void checkOpen() const;
    ParagraphFormat &editParagraph(int paragraph);
    HeaderFooterStory &editStory(int section, automation::HeaderFooterKind kind);

    DocumentModel m_model;
    // This starts default-constructed, so typing before any font setter uses CharFormat's
    // defaults. Changing it does not mark the document changed.
    CharFormat m_selectionFont;
    // A new, empty document counts as saved. Edits clear this flag, and SaveAs or SetSaved set it.
    bool m_saved = true;
    // Only Close sets this, and nothing clears it.
    bool m_closed = false;
};

} // namespace calvenne::wordprocessor
