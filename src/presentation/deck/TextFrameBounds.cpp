#include "TextFrameBounds.h"

#include "DeckBuilder.h"

#include <algorithm>

namespace calvenne::deck {

namespace {

constexpr QChar kLineBreak(0x000B);

qsizetype sizeOfRun(qsizetype characters)
{
    return std::max<qsizetype>(characters, 1);
}

// The first `size` units of `text`, less the first half of a pair cut in two.
void truncate(QString &text, qsizetype size)
{
    if (size > 0 && size < text.size() && text.at(size - 1).isHighSurrogate())
        --size;
    text.truncate(size);
}

} // namespace

void TextFrameMeasure::addParagraph()
{
    ++m_size;
    m_lineBreaks = 0;
}

void TextFrameMeasure::addRun(QStringView text)
{
    m_size += sizeOfRun(text.size());
    m_lineBreaks += text.count(kLineBreak);
}

qsizetype TextFrameMeasure::charactersLeft() const
{
    return std::max<qsizetype>(DeckLimits::kMaxTextFrameSize - m_size, 0) + 1;
}

bool TextFrameMeasure::frameFull() const
{
    return m_size > DeckLimits::kMaxTextFrameSize;
}

bool TextFrameMeasure::paragraphFull() const
{
    return frameFull() || m_lineBreaks > DeckLimits::kMaxLineBreaks;
}

TextFrameCut cutTextFrame(TextBody &text)
{
    TextFrameCut cut;
    qsizetype size = 0; // as TextFrameMeasure counts it
    auto paragraph = text.paragraphs.begin();
    for (; paragraph != text.paragraphs.end() && !cut.frame; ++paragraph) {
        if (size + 1 > DeckLimits::kMaxTextFrameSize && paragraph != text.paragraphs.begin()) {
            cut.frame = true;
            break;
        }
        ++size;
        qsizetype lineBreaks = 0;
        std::vector<TextRun> &runs = paragraph->runs;
        for (auto run = runs.begin(); run != runs.end(); ++run) {
            // How much of the run is kept; the paragraph ends in the run
            // when not all of it is.
            qsizetype keep = run->text.size();
            bool ends = false;
            for (qsizetype at = run->text.indexOf(kLineBreak); at >= 0;
                 at = run->text.indexOf(kLineBreak, at + 1)) {
                if (++lineBreaks > DeckLimits::kMaxLineBreaks) {
                    keep = at;
                    ends = cut.lineBreaks = true;
                    break;
                }
            }
            const qsizetype room = DeckLimits::kMaxTextFrameSize - size;
            if (sizeOfRun(keep) > room) {
                keep = room;
                ends = cut.frame = true;
            }
            if (!ends) {
                size += sizeOfRun(keep);
                continue;
            }
            truncate(run->text, keep);
            // A run left without text goes, unless the paragraph has no other.
            runs.erase(run->text.isEmpty() && run != runs.begin() ? run : run + 1, runs.end());
            break;
        }
    }
    text.paragraphs.erase(paragraph, text.paragraphs.end());
    return cut;
}

} // namespace calvenne::deck
