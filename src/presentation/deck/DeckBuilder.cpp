/*
 * Fills a deck model for the readers while counting shapes, characters, paragraphs and runs,
 * picture bytes, slides and slide copies against DeckLimits. Going past a bound throws
 * AutomationError through tooLarge. Pictures are the exception: they are refused with -1 instead.
 * Text frames are cut before they are counted, the cuts are tallied, and take reports them in one
 * warning as it hands the deck over.
 */
#include "DeckBuilder.h"

#include "AutomationError.h"
#include "TextFrameBounds.h"

#include <QDebug>
#include <QStringList>

namespace calvenne::deck {

namespace {

[[noreturn]] void tooLarge(const QString &what)
{
    throw automation::AutomationError(
        QStringLiteral("The presentation is damaged or too large to read: it holds more than %1.")
            .arg(what));
}

} // namespace

void DeckBuilder::countShape()
{
    // The count rises before the test, so the 1,000,001st shape throws.
    if (++m_shapes > DeckLimits::kMaxShapes)
        tooLarge(QStringLiteral("%1 shapes").arg(DeckLimits::kMaxShapes));
}

void DeckBuilder::countCharacters(qsizetype characters)
{
    m_characters += characters;
    if (m_characters > DeckLimits::kMaxCharacters)
        tooLarge(QStringLiteral("%1 characters of text").arg(DeckLimits::kMaxCharacters));
}

void DeckBuilder::countPieces(qsizetype pieces)
{
    m_textPieces += pieces;
    if (m_textPieces > DeckLimits::kMaxTextPieces)
        tooLarge(QStringLiteral("%1 paragraphs and runs of text").arg(DeckLimits::kMaxTextPieces));
}

void DeckBuilder::countText(const TextBody &text)
{
    for (const Paragraph &paragraph : text.paragraphs) {
        // A paragraph counts once plus once per run, so a paragraph with three runs adds four.
        countPieces(1 + qsizetype(paragraph.runs.size()));
        for (const TextRun &run : paragraph.runs)
            countCharacters(run.text.size());
    }
}

void DeckBuilder::keepText(TextBody &text)
{
    // Cut before counting, so only the text that is kept counts toward the deck's bounds.
    const TextFrameCut cut = cutTextFrame(text);
    m_framesCut += cut.frame;
    m_paragraphsCut += cut.lineBreaks;
    countText(text);
}

DeckModel DeckBuilder::take()
{
    // One note a deck: a crafted deck may have thousands of frames cut.
    const auto counted = [](qsizetype count, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
    };
    QStringList cuts;
    if (m_framesCut > 0)
        cuts.append(QStringLiteral("%1 after %2 characters")
                        .arg(counted(m_framesCut, "text frame", "text frames"))
                        .arg(DeckLimits::kMaxTextFrameSize));
    if (m_paragraphsCut > 0)
        cuts.append(QStringLiteral("%1 after %2 line breaks")
                        .arg(counted(m_paragraphsCut, "paragraph", "paragraphs"))
                        .arg(DeckLimits::kMaxLineBreaks));
    if (!cuts.isEmpty())
        qWarning().noquote() << QStringLiteral("calvenne: text beyond what one deck may hold is "
                                               "left out: %1.")
                                    .arg(cuts.join(QStringLiteral(", ")));
    // The counters are not reset and the deck is moved out, so a builder serves one deck.
    return std::move(m_deck);
}

int DeckBuilder::addPicture(PictureData picture)
{
    // Refused without throwing. With 500 MiB kept, 20 MiB more would pass the 512 MiB bound and
    // gives -1, yet a later 10 MiB picture is still kept.
    if (m_pictureBytes + picture.bytes.size() > DeckLimits::kMaxPictureBytes)
        return -1;
    m_pictureBytes += picture.bytes.size();
    m_deck.pictures.push_back(std::move(picture));
    return int(m_deck.pictures.size() - 1);
}

int DeckBuilder::addMaster(MasterModel master)
{
    m_deck.masters.push_back(std::move(master));
    return int(m_deck.masters.size() - 1);
}

void DeckBuilder::addSlide(SlideModel slide)
{
    // Tested before appending, so the 32,767th slide is kept and the next one throws.
    if (qsizetype(m_deck.slides.size()) >= DeckLimits::kMaxSlides)
        tooLarge(QStringLiteral("%1 slides").arg(DeckLimits::kMaxSlides));
    m_deck.slides.push_back(std::move(slide));
}

void DeckBuilder::addCopyOfSlide(qsizetype index)
{
    if (++m_slideCopies > DeckLimits::kMaxSlideCopies)
        tooLarge(QStringLiteral("%1 slides listed again").arg(DeckLimits::kMaxSlideCopies));
    // at throws std::out_of_range for an index past the slides; the copy brings its nested shapes
    // with it.
    SlideModel copy = m_deck.slides.at(std::size_t(index));
    countCopies(copy.shapes);
    addSlide(std::move(copy));
}

void DeckBuilder::countCopies(const std::vector<ShapeModel> &shapes)
{
    for (const ShapeModel &shape : shapes) {
        countShape();
        if (shape.text) {
            for (const Paragraph &paragraph : shape.text->paragraphs)
                countPieces(1 + qsizetype(paragraph.runs.size()));
        }
        // Groups are walked recursively; their characters are not counted again.
        countCopies(shape.children);
    }
}

} // namespace calvenne::deck
