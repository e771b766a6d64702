/*
 * Answers the object model's questions about one open presentation from the deck model it holds,
 * with slides and shapes numbered from 1. Questions about a slide or shape go through slideAt and
 * shapeAt, which throw AutomationError once the presentation is closed or an index is out of
 * range. Exports pass the same checks before the shared exporter gets them. Close, or else the
 * destructor, then waits on the exporter with finish.
 */
#include "DeckPresentation.h"

#include "AutomationError.h"
#include "ObjectModelText.h"

namespace calvenne::presentation {

const deck::SlideModel &DeckPresentation::slideAt(int slide) const
{
    if (m_closed)
        throw automation::AutomationError(QStringLiteral("The presentation is closed"));
    // With three slides, 1..3 map to indices 0..2, and 0 or 4 throws.
    if (slide < 1 || slide > int(m_deck.slides.size()))
        throw automation::AutomationError(
            QStringLiteral("Slides(%1): index out of bounds (the presentation has %2 slides)")
                .arg(slide)
                .arg(m_deck.slides.size()));
    return m_deck.slides[std::size_t(slide - 1)];
}

const deck::ShapeModel &DeckPresentation::shapeAt(int slide, int shape) const
{
    const deck::SlideModel &model = slideAt(slide);
    // Only the slide's top-level shapes are numbered here; members of a group are not reached.
    if (shape < 1 || shape > int(model.shapes.size()))
        throw automation::AutomationError(
            QStringLiteral("Shapes(%1) of slide %2: index out of bounds").arg(shape).arg(slide));
    return model.shapes[std::size_t(shape - 1)];
}

int DeckPresentation::SlidesCount()
{
    if (m_closed)
        throw automation::AutomationError(QStringLiteral("The presentation is closed"));
    return int(m_deck.slides.size());
}

int DeckPresentation::ShapesCount(int slide)
{
    return int(slideAt(slide).shapes.size());
}

bool DeckPresentation::HasTextFrame(int slide, int shape)
{
    return objectModelText(shapeAt(slide, shape), slideAt(slide).number).has_value();
}

QString DeckPresentation::ShapeText(int slide, int shape)
{
    const auto text = objectModelText(shapeAt(slide, shape), slideAt(slide).number);
    if (!text)
        throw automation::AutomationError(
            QStringLiteral("Shape %1 of slide %2 has no text frame").arg(shape).arg(slide));
    return *text;
}

void DeckPresentation::Export(int slide, const QString &path, const QString &filter)
{
    // Called for its checks only, so a bad index or a closed presentation is reported before a
    // missing exporter.
    slideAt(slide);
    if (!m_exporter)
        throw automation::AutomationError(
            QStringLiteral("This application does not make slide pictures"));
    m_exporter->exportSlide(m_deck, slide, path, filter);
}

void DeckPresentation::ExportAsFixedFormat(const QString &path, const QList<int> &slides)
{
    if (slides.isEmpty())
        throw automation::AutomationError(
            QStringLiteral("A PDF document needs at least one slide"));
    // Every slide is checked before the exporter is called, so one bad index makes nothing at all.
    for (const int slide : slides)
        slideAt(slide);
    if (!m_exporter)
        throw automation::AutomationError(
            QStringLiteral("This application does not make PDF documents"));
    m_exporter->exportDocument(m_deck, slides, path);
}

void DeckPresentation::Close()
{
    if (m_closed)
        return;
    // Set first, so a finish that throws still leaves the presentation closed, and the destructor
    // does not finish again.
    m_closed = true;
    // Closed means the pictures are written: the last may still be under way.
    if (m_exporter)
        m_exporter->finish();
}

DeckPresentation::~DeckPresentation()
{
    // Left without Close after a failure that is reported already: the
    // pictures under way are still finished, and what they say is not news.
    if (!m_closed && m_exporter) {
        // Nothing may leave a destructor, because an exception there would end the program.
        try {
            m_exporter->finish();
        } catch (...) {
        }
    }
}

} // namespace calvenne::presentation
