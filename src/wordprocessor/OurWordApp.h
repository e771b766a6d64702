#pragma once

#include "OurWordDocument.h"
#include "OurWordSelection.h"
#include "WordProcessor.h"

#include <memory>
#include <vector>

namespace calvenne::wordprocessor {

// Our word processor: one instance per conversion, holding its documents.
// Instances share nothing, so conversions on different threads each create
// their own.
class OurWordApp final : public automation::WordApp {
public:
    OurWordApp();
    // The selection refers back to this instance.
    OurWordApp(const OurWordApp &) = delete;
    OurWordApp &operator=(const OurWordApp &) = delete;

    void SetVisible(bool visible) override;
    automation::WordDocument &DocumentsAdd() override;
    automation::WordSelection &Selection() override;
    int TemplatesCount() override;
    void SetTemplateSaved(int templateIndex, bool saved) override;
    void Quit() override;

    bool isVisible() const { return m_visible; }
    bool hasQuit() const { return m_quit; }
    bool isNormalTemplateSaved() const { return m_normalTemplateSaved; }

private:
    void checkRunning() const;
    OurWordDocument &activeDocument();

    std::vector<std::unique_ptr<OurWordDocument>> m_documents;
    OurWordSelection m_selection;
    bool m_visible = false;
    bool m_quit = false;
    bool m_normalTemplateSaved = true;
};

// The factory the conversion calls for each word-processor run.
std::unique_ptr<automation::WordApp> createWordApp();

} // namespace calvenne::wordprocessor
