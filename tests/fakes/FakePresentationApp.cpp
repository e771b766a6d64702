/*
 * Provides a scripted presentation application and its presentations. Each method records its call
 * in the shared CallLog before doing anything, so a scripted failure throws before any file is
 * written. Open copies the deck registered under the exact path into a FakePresentation, which
 * keeps only a reference to the log, so the log must outlive it. Slide and shape numbers are
 * 1-based, and an out-of-range number throws AutomationError.
 */
#include "FakePresentationApp.h"

#include "AutomationError.h"

#include <QFile>
#include <QStringList>

namespace calvenne::fakes {

namespace {

class FakePresentation final : public automation::Presentation {
public:
    FakePresentation(CallLog &log, FakeDeck deck) : m_log(log), m_deck(std::move(deck)) {}

    int SlidesCount() override
    {
        m_log.record(QStringLiteral("SlidesCount"));
        return int(m_deck.slides.size());
    }
    int ShapesCount(int slide) override
    {
        m_log.record(QStringLiteral("ShapesCount(%1)").arg(slide));
        return int(slideAt(slide).size());
    }
    bool HasTextFrame(int slide, int shape) override
    {
        m_log.record(QStringLiteral("HasTextFrame(%1,%2)").arg(slide).arg(shape));
        // A shape without a text frame is an empty optional, so this only reports whether text was
        // scripted.
        return shapeAt(slide, shape).has_value();
    }
    QString ShapeText(int slide, int shape) override
    {
        m_log.record(QStringLiteral("ShapeText(%1,%2)").arg(slide).arg(shape));
        const auto &text = shapeAt(slide, shape);
        if (!text)
            throw automation::AutomationError(QStringLiteral("This shape has no text frame"));
        return *text;
    }
    void Export(int slide, const QString &path, const QString &filter) override
    {
        // The two-argument arg fills %2 and %3 in one pass, so a '%' inside the path is not
        // substituted again.
        m_log.record(QStringLiteral("Export(%1,%2,%3)").arg(slide).arg(path, filter));
        // Each picture's bytes differ from every other's, so a test can tell
        // which export wrote it.
        static int exports = 0;
        // The counter is static, so it is shared by every presentation and keeps rising across
        // tests. If the file cannot be opened, nothing is written, but the call has already been
        // logged.
        QFile picture(path);
        if (picture.open(QIODevice::WriteOnly))
            picture.write(QByteArray("slide ") + QByteArray::number(slide) + QByteArray(", export ")
                          + QByteArray::number(++exports));
    }
    void ExportAsFixedFormat(const QString &path, const QList<int> &slides) override
    {
        QStringList numbers;
        for (const int slide : slides)
            numbers << QString::number(slide);
        // The slides are joined by spaces: {1, 3} logs "ExportAsFixedFormat(out.pdf,1 3)" and
        // writes "%PDF 1 3".
        m_log.record(
            QStringLiteral("ExportAsFixedFormat(%1,%2)").arg(path, numbers.join(QLatin1Char(' '))));
        QFile document(path);
        if (document.open(QIODevice::WriteOnly))
            document.write("%PDF " + numbers.join(QLatin1Char(' ')).toLatin1());
    }
    void Close() override { m_log.record(QStringLiteral("Close")); }

private:
    // Slide 1 is slides[0]; both 0 and count + 1 throw.
    const std::vector<std::optional<QString>> &slideAt(int slide) const
    {
        if (slide < 1 || slide > int(m_deck.slides.size()))
            throw automation::AutomationError(
                QStringLiteral("The index into the Slides collection is out of bounds"));
        return m_deck.slides[slide - 1];
    }
    const std::optional<QString> &shapeAt(int slide, int shape) const
    {
        const auto &shapes = slideAt(slide);
        if (shape < 1 || shape > int(shapes.size()))
            throw automation::AutomationError(
                QStringLiteral("The index into the Shapes collection is out of bounds"));
        return shapes[shape - 1];
    }

    CallLog &m_log;
    FakeDeck m_deck;
};

} // namespace

void FakePresentationApp::SetVisible(bool visible)
{
    m_log.record(QStringLiteral("SetVisible(%1)").arg(visible ? "true" : "false"));
}

quintptr FakePresentationApp::FindFrameWindow()
{
    m_log.record(QStringLiteral("FindFrameWindow"));
    // Always reports 0, as if no frame window were found.
    return 0;
}

void FakePresentationApp::HideWindow(quintptr window)
{
    m_log.record(QStringLiteral("HideWindow(%1)").arg(window));
}

std::unique_ptr<automation::Presentation> FakePresentationApp::Open(const QString &path)
{
    m_log.record(QStringLiteral("Open(%1)").arg(path));
    // The lookup needs an exact match on the path; the deck is copied, so the presentation cannot
    // change the map.
    const auto deck = m_decks.constFind(path);
    if (deck == m_decks.constEnd())
        throw automation::AutomationError(QStringLiteral("Cannot open ") + path);
    return std::make_unique<FakePresentation>(m_log, *deck);
}

void FakePresentationApp::Quit()
{
    m_log.record(QStringLiteral("Quit"));
}

} // namespace calvenne::fakes
