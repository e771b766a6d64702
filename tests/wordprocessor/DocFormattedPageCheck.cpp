/*
 * Checks the formatted disk pages of a saved .doc from their bytes alone. checkFormattedPages
 * finds the character and paragraph bin tables in the table stream through FIB pairs 12 and 13. It
 * reads each page number from the second half of a table, cuts that 512-byte page out of the
 * WordDocument stream and passes it to formattedPageProblems. That function checks the run count
 * in the page's last byte, that run offsets ascend, and that each stored property list starts
 * after the run table and ends before the count byte.
 */
#include "DocFormattedPageCheck.h"

#include "DocTestReader.h"

#include <QSet>

namespace calvenne::wordprocessor {

namespace {

constexpr int kPageSize = 512;
constexpr int kPlcfBteChpx = 12;
constexpr int kPlcfBtePapx = 13;

int byteAt(const QByteArray &data, int offset)
{
    return static_cast<std::uint8_t>(data[offset]);
}

// Where the property list stored at `at` ends: a Chpx is a byte count and
// its bytes; a PapxInFkp a count of words, or a zero and then the count.
int storedEnd(const QByteArray &page, int at, FkpKind kind)
{
    // Worked: a character list with count 10 ends at at + 11; a paragraph list with count 5 ends
    // at at + 10, and one with count 0 followed by 20 ends at at + 42.
    const int count = byteAt(page, at);
    if (kind == FkpKind::Character)
        return at + 1 + count;
    if (count != 0)
        return at + 1 + 2 * count - 1;
    return at + 2 + 2 * byteAt(page, at + 1);
}

} // namespace

QStringList formattedPageProblems(const QByteArray &page, FkpKind kind)
{
    if (page.size() != kPageSize)
        return {QStringLiteral("the page has %1 bytes").arg(page.size())};
    const bool paragraphs = kind == FkpKind::Paragraph;
    const int runs = byteAt(page, kPageSize - 1);
    // At most 29 paragraph runs or 101 character runs; a count of zero is also a fault.
    const int mostRuns = paragraphs ? 0x1D : 0x65;
    if (runs < 1 || runs > mostRuns)
        return {QStringLiteral("%1 runs, not 1 to %2").arg(runs).arg(mostRuns)};

    QStringList problems;
    for (int i = 0; i < runs; ++i) {
        // The loop reads runs + 1 offsets, so the end of the last run is checked against its start
        // as well.
        if (DocTestReader::u32(page, 4 * (i + 1)) <= DocTestReader::u32(page, 4 * i))
            problems << QStringLiteral("run %1 does not start after run %2").arg(i + 1).arg(i);
    }
    const int entrySize = paragraphs ? 13 : 1;
    // Worked: 29 paragraph runs take 4 × 30 + 29 × 13 = 497 bytes; 99 character runs take 400 + 99
    // = 499 bytes.
    const int tableEnd = 4 * (runs + 1) + runs * entrySize;
    int lowest = kPageSize;
    int lowestRun = -1;
    QSet<int> overlong; // told once, however many runs share them
    for (int i = 0; i < runs; ++i) {
        // A run's first table byte is its property offset in two-byte words, so 255 points at byte
        // 510.
        const int at = 2 * byteAt(page, 4 * (runs + 1) + i * entrySize);
        if (at == 0)
            continue; // the run has the default properties
        if (at < lowest) {
            lowest = at;
            lowestRun = i;
        }
        // The last byte holds the run count.
        if ((at >= kPageSize - 1 || storedEnd(page, at, kind) > kPageSize - 1)
            && !overlong.contains(at)) {
            overlong.insert(at);
            problems << QStringLiteral("the properties of run %1 at byte %2 run past the page")
                            .arg(i)
                            .arg(at);
        }
    }
    // Lists are packed down from the page's end, so only the lowest start can reach into the
    // table; lowest stays 512 when every run has default properties.
    if (lowest < tableEnd)
        problems
            << QStringLiteral(
                   "%1 runs: the table ends at byte %2 but the properties of run %3 start at %4")
                   .arg(runs)
                   .arg(tableEnd)
                   .arg(lowestRun)
                   .arg(lowest);
    return problems;
}

FormattedPagesReport checkFormattedPages(const DocTestReader &doc)
{
    FormattedPagesReport report;
    for (const auto &[pairIndex, kind, name] :
         {std::tuple{kPlcfBteChpx, FkpKind::Character, "CHPX"},
          std::tuple{kPlcfBtePapx, FkpKind::Paragraph, "PAPX"}}) {
        const auto [offset, length] = doc.pair(pairIndex);
        // A bin table is n + 1 four-byte positions and n four-byte page numbers, 4 + 8n bytes in
        // all, so one page makes it at least 12.
        if (length < 12 || (length - 4) % 8 != 0
            || offset + length > static_cast<std::uint32_t>(doc.table.size())) {
            report.problems << QStringLiteral("%1 bin table of %2 bytes at %3")
                                   .arg(QLatin1String(name))
                                   .arg(length)
                                   .arg(offset);
            continue;
        }
        const int pages = static_cast<int>(length - 4) / 8;
        for (int p = 0; p < pages; ++p) {
            // Page numbers follow the pages + 1 positions; only the low 22 bits are kept.
            const std::uint32_t number =
                DocTestReader::u32(doc.table, static_cast<int>(offset) + 4 * (pages + 1 + p))
                & 0x3FFFFF;
            const QString where = QStringLiteral("%1 page %2 (number %3)")
                                      .arg(QLatin1String(name))
                                      .arg(p)
                                      .arg(number);
            // Page n covers bytes 512n to 512(n + 1); a page that does not fit is reported and
            // left out of the page count.
            if ((number + 1) * kPageSize > static_cast<std::uint32_t>(doc.wordDocument.size())) {
                report.problems << where
                                       + QStringLiteral(
                                           ": past the end of the WordDocument stream");
                continue;
            }
            ++report.pages;
            for (const QString &problem :
                 formattedPageProblems(doc.wordDocument.mid(number * kPageSize, kPageSize), kind))
                report.problems << where + QStringLiteral(": ") + problem;
        }
    }
    return report;
}

} // namespace calvenne::wordprocessor
