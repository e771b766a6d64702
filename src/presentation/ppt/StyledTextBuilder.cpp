/*
 * Turns a text as the binary format stores it, plus its formatting, into a deck::TextBody.
 * setStyle parses a StyleTextPropAtom into paragraph runs and character runs. addField,
 * addHyperlink and setNumbering record positions and numbering entries. build reads all of it
 * without changing it: it walks the text one paragraph at a time and uses two RunCursors to look
 * up formatting as positions move forward. It cuts runs where character formatting changes, around
 * fields and at hyperlink bounds. A TextFrameMeasure stops the walk once the frame or a paragraph
 * is full.
 */
#include "StyledTextBuilder.h"

#include "TextFrameBounds.h"
#include "TextPropsReader.h"

#include <algorithm>

namespace calvenne::ppt {

namespace {

constexpr QChar kParagraphEnd(0x000D);

// Walks runs of given lengths along the text, answering which run holds a
// position; positions must not go backwards.
template <typename Run>
class RunCursor {
public:
    explicit RunCursor(const std::vector<Run> &runs) : m_runs(runs) {}

    const Run *at(qsizetype position)
    {
        // Skips every run that ends at or before the position. The index and end only grow, so
        // across a whole build each run is passed once. Example: with runs of 3 and 5, positions 0
        // to 2 give the first run, 3 to 7 the second, and 8 gives nullptr.
        while (m_index < m_runs.size() && position >= m_end + m_runs[m_index].count) {
            m_end += m_runs[m_index].count;
            ++m_index;
        }
        // Null once the position lies past the last run, so text beyond the runs gets no
        // formatting.
        return m_index < m_runs.size() ? &m_runs[m_index] : nullptr;
    }
    // Where the run holding the last asked position ends.
    qsizetype end() const { return m_index < m_runs.size() ? m_end + m_runs[m_index].count : -1; }

private:
    // A reference: the runs must outlive the cursor, as the builder's members do within build.
    const std::vector<Run> &m_runs;
    std::size_t m_index = 0;
    qsizetype m_end = 0; // where the run at m_index starts
};

} // namespace

void StyledTextBuilder::setStyle(QByteArrayView styleTextProps, const std::vector<QString> &fonts)
{
    // The runs cover the text and the paragraph mark after its end.
    const qsizetype covered = m_text.size() + 1;
    TextPropsReader reader(styleTextProps, fonts);
    std::vector<ParagraphRun> paragraphs;
    // Paragraph runs come first in the atom. Reading stops once the runs cover the text plus its
    // final mark, or the bytes end. A failed read returns before anything is assigned, so the
    // builder keeps the runs it had before.
    for (qsizetype total = 0; total < covered && !reader.atEnd();) {
        ParagraphRun run;
        quint32 count = 0;
        quint16 level = 0;
        if (!reader.readU32(count) || !reader.readU16(level) || !reader.readParagraph(run.props))
            return;
        // A zero count becomes one, so every run moves the total and the cursor forward.
        run.count = std::max<qsizetype>(count, 1);
        // Levels above the model's deepest are clamped to it.
        run.level = std::min<int>(level, deck::kTextLevels - 1);
        total += run.count;
        paragraphs.push_back(std::move(run));
    }
    std::vector<CharacterRun> characters;
    // Character runs follow in the same bytes. A cut-short run ends the list but keeps the runs
    // read before it, while a failed paragraph read drops everything.
    for (qsizetype total = 0; total < covered && !reader.atEnd();) {
        CharacterRun run;
        quint32 count = 0;
        if (!reader.readU32(count) || !reader.readCharacter(run.props, &run.numberingEntry))
            break;
        run.count = std::max<qsizetype>(count, 1);
        total += run.count;
        characters.push_back(std::move(run));
    }
    m_paragraphRuns = std::move(paragraphs);
    m_characterRuns = std::move(characters);
}

void StyledTextBuilder::addField(quint32 position, deck::TextRun::Field field)
{
    // A position outside the text, or one not holding '*', is dropped. build makes each field a
    // run of exactly one character.
    if (position < quint32(m_text.size()) && m_text.at(position) == QLatin1Char('*'))
        m_fields.emplace_back(qsizetype(position), field);
}

void StyledTextBuilder::addHyperlink(quint32 begin, quint32 end)
{
    // Empty or reversed ranges, and ranges that start past the text, are dropped. The end is
    // clamped: in a 10-character text, (4, 20) becomes (4, 10).
    if (begin < end && begin < quint32(m_text.size()))
        m_hyperlinks.emplace_back(qsizetype(begin),
                                  qsizetype(std::min(end, quint32(m_text.size()))));
}

deck::TextBody StyledTextBuilder::build() const
{
    deck::TextBody body;
    body.type = m_type;
    // One field a place: the first given there.
    std::vector<std::pair<qsizetype, deck::TextRun::Field>> fields = m_fields;
    // The stable sort keeps equal positions in the order they were added, so unique then keeps the
    // first field added at each place.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    fields.erase(std::unique(fields.begin(), fields.end(),
                             [](const auto &a, const auto &b) { return a.first == b.first; }),
                 fields.end());
    auto nextField = fields.begin();
    std::vector<std::pair<qsizetype, qsizetype>> hyperlinks = m_hyperlinks;
    // Sorted by begin, then by end, so the walk can pass them in one forward sweep.
    std::sort(hyperlinks.begin(), hyperlinks.end());
    auto nextHyperlink = hyperlinks.begin();

    RunCursor paragraphRuns(m_paragraphRuns);
    RunCursor characterRuns(m_characterRuns);
    // Runs the builder would cut are not made: a crafted text of millions of
    // formatting runs costs no more than one at the bound.
    deck::TextFrameMeasure measure;
    qsizetype start = 0;
    while (!measure.frameFull()) {
        measure.addParagraph();
        // The last paragraph has no mark after it and runs to the end of the text.
        qsizetype end = m_text.indexOf(kParagraphEnd, start);
        if (end < 0)
            end = m_text.size();
        deck::Paragraph paragraph;
        if (const ParagraphRun *run = paragraphRuns.at(start)) {
            paragraph.level = run->level;
            paragraph.props = run->props;
        }
        // A run that names no entry takes the first.
        const CharacterRun *first = characterRuns.at(start);
        // A first run with no numbering entry uses entry 0. Numbering applies only when that entry
        // exists and holds a value.
        const std::size_t entry = first ? std::size_t(first->numberingEntry.value_or(0)) : 0;
        if (entry < m_numbering.size() && m_numbering[entry]) {
            paragraph.props.bullet.numbering = m_numbering[entry]->scheme;
            paragraph.props.bullet.numberingStart = m_numbering[entry]->start;
        }
        // Runs end where the character formatting changes, around each
        // field and where hyperlinks begin and end.
        for (qsizetype at = start;
             (at < end && !measure.paragraphFull()) || paragraph.runs.empty();) {
            // The loop runs at least once, so an empty paragraph still gets one empty run. It
            // stops at the paragraph end or when the measure reports the paragraph full.
            deck::TextRun run;
            qsizetype runEnd = end;
            if (const CharacterRun *formatting = characterRuns.at(at)) {
                run.props = formatting->props;
                // Ends where the character run ends, but at least one character on and never past
                // the paragraph end. Example: in paragraph 0..10 with a character run covering
                // 0..4, runEnd is 4.
                runEnd = std::min(runEnd, std::max(characterRuns.end(), at + 1));
            }
            // Fields before this position, such as one passed in an earlier paragraph, are stepped
            // over.
            while (nextField != fields.end() && nextField->first < at)
                ++nextField;
            if (nextField != fields.end() && nextField->first == at) {
                run.field = nextField->second;
                runEnd = at + 1;
            } else if (nextField != fields.end() && nextField->first < runEnd) {
                runEnd = nextField->first;
            }
            // Hyperlinks that end at or before this position are finished with. Inside one, the
            // run takes the hyperlink look and ends with it; otherwise the run stops where the
            // next one begins.
            while (nextHyperlink != hyperlinks.end() && nextHyperlink->second <= at)
                ++nextHyperlink;
            if (nextHyperlink != hyperlinks.end() && nextHyperlink->first <= at) {
                run.props.colour = deck::ColourRef::fromScheme(deck::ColourScheme::AccentHyperlink);
                run.props.underline = true;
                runEnd = std::min(runEnd, nextHyperlink->second);
            } else if (nextHyperlink != hyperlinks.end()) {
                runEnd = std::min(runEnd, nextHyperlink->first);
            }
            // Keeps runEnd from falling before at, so mid never gets a negative length.
            runEnd = std::max(runEnd, at);
            run.text = m_text.mid(at, runEnd - at);
            // Each run's text counts toward the frame, and paragraphFull then ends the paragraph.
            measure.addRun(run.text);
            paragraph.runs.push_back(std::move(run));
            at = runEnd;
        }
        body.paragraphs.push_back(std::move(paragraph));
        // Example: for "A\rB", the first paragraph ends at 1, so start becomes 2. The next search
        // finds no mark, so end is 3, which reaches the text size, and the walk stops. A text
        // ending in U+000D yields one more, empty paragraph.
        if (end >= m_text.size())
            break;
        start = end + 1;
    }
    return body;
}

} // namespace calvenne::ppt
