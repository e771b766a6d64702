/*
 * Declares the presentation the object model sees: a deck model kept in memory, an exporter for
 * its pictures and a closed flag.
 */
#pragma once

#include "DeckModel.h"
#include "PresentationApp.h"
#include "SlideExporter.h"

#include <memory>

namespace calvenne::presentation {

// A presentation read into memory, answering the object model's questions
// from the deck model.
class DeckPresentation final : public automation::Presentation {
public:
    // The exporter may be null, and then every export throws. OurPresentationApp hands each
    // presentation it opens the same exporter.
    explicit DeckPresentation(deck::DeckModel deck,
                              std::shared_ptr<SlideExporter> exporter = nullptr)
        : m_deck(std::move(deck)), m_exporter(std::move(exporter))
    {
    }
    ~DeckPresentation() override;

    int SlidesCount() override;
    int ShapesCount(int slide) override;
    bool HasTextFrame(int slide, int shape) override;
    QString ShapeText(int slide, int shape) override;
    void Export(int slide, const QString &path, const QString &filter) override;
    void ExportAsFixedFormat(const QString &path, const QList<int> &slides) override;
    void Close() override;

    // Reads the model without the closed check.
    const deck::DeckModel &deck() const { return m_deck; }

private:
    const deck::SlideModel &slideAt(int slide) const;
    const deck::ShapeModel &shapeAt(int slide, int shape) const;

    deck::DeckModel m_deck;
    std::shared_ptr<SlideExporter> m_exporter;
    // Set by Close; the destructor finishes exports only while it is false.
    bool m_closed = false;
};

} // namespace calvenne::presentation
