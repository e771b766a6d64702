#pragma once

#include "CallLog.h"
#include "PresentationApp.h"

#include <QMap>

#include <optional>
#include <vector>

namespace calvenne::fakes {

// A scripted deck: per slide, per shape, its text; an empty optional is a
// shape without a text frame, whose text cannot be read.
struct FakeDeck {
    std::vector<std::vector<std::optional<QString>>> slides;

    // A deck of `count` slides without shapes, for writers that only count slides.
    static FakeDeck ofSlides(int count)
    {
        FakeDeck deck;
        deck.slides.resize(std::size_t(count));
        return deck;
    }
};

// A presentation application that opens the decks it was given by path and
// records every call in the log. Opening any other path fails.
class FakePresentationApp final : public automation::PresentationApp {
public:
    FakePresentationApp(CallLog &log, QMap<QString, FakeDeck> decks)
        : m_log(log), m_decks(std::move(decks))
    {
    }

    void SetVisible(bool visible) override;
    quintptr FindFrameWindow() override;
    void HideWindow(quintptr window) override;
    std::unique_ptr<automation::Presentation> Open(const QString &path) override;
    void Quit() override;

private:
    CallLog &m_log;
    QMap<QString, FakeDeck> m_decks;
};

} // namespace calvenne::fakes
