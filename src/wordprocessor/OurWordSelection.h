#pragma once

#include "WordProcessor.h"

#include <functional>

namespace calvenne::wordprocessor {

class OurWordDocument;

// The insertion point of the application's active document. It always
// stands at the document's end: text is only ever appended.
class OurWordSelection final : public automation::WordSelection {
public:
    // `activeDocument` gives the document to act on or throws when there is none.
    explicit OurWordSelection(std::function<OurWordDocument &()> activeDocument)
        : m_activeDocument(std::move(activeDocument))
    {
    }

    void SetFontBold(bool bold) override;
    void SetFontName(const QString &name) override;
    void SetFontSize(const QString &points) override;
    void SetFontColor(automation::WordColor color) override;
    void TypeText(const QString &text) override;
    void TypeParagraph() override;

private:
    std::function<OurWordDocument &()> m_activeDocument;
};

} // namespace calvenne::wordprocessor
