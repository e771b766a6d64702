#include "DocFormattedPages.h"

#include "LittleEndianBytes.h"

#include <QHash>

#include <algorithm>

namespace calvenne::wordprocessor {

namespace {

// How a property list is stored on a page: a CHPX is its byte count and its
// bytes; a PAPX counts in words, with a zero first byte when its length is
// even.
QByteArray storedForm(DocFormattedPages::Kind kind, const QByteArray &properties)
{
    QByteArray stored;
    const auto length = static_cast<int>(properties.size());
    if (kind == DocFormattedPages::Kind::Character) {
        stored.append(static_cast<char>(length));
    } else if (length % 2) {
        stored.append(static_cast<char>((length + 1) / 2));
    } else {
        stored.append('\0');
        stored.append(static_cast<char>(length / 2));
    }
    return stored + properties;
}

class Page {
public:
    explicit Page(DocFormattedPages::Kind kind)
        : m_kind(kind), m_entrySize(kind == DocFormattedPages::Kind::Character ? 1 : 13)
    {
    }

    bool isEmpty() const { return m_offsets.empty(); }
    std::uint32_t firstFc() const { return m_fcs.front(); }

    // Adds the range when it fits; false when the page is full.
    bool add(const DocPropertyRange &range)
    {
        const QByteArray stored = storedForm(m_kind, range.properties);
        const int count = static_cast<int>(m_offsets.size()) + 1;
        const int tableEnd = (count + 1) * 4 + count * m_entrySize;
        const int shared = m_stored.value(stored, -1);
        const int offset = shared >= 0 ? shared : (m_top - static_cast<int>(stored.size())) & ~1;
        // A run that shares a property stored earlier takes no new room for
        // it, but its longer table must still end before the lowest property
        // on the page, which may lie below the shared one.
        if (std::min(offset, m_top) < tableEnd)
            return false;
        if (shared < 0) {
            m_data.replace(offset, stored.size(), stored);
            m_stored.insert(stored, offset);
            m_top = offset;
        }
        if (m_fcs.empty())
            m_fcs.push_back(range.startFc);
        m_fcs.push_back(range.endFc);
        m_offsets.push_back(offset);
        return true;
    }

    QByteArray bytes() const
    {
        LittleEndianBytes out;
        for (const std::uint32_t fc : m_fcs)
            out.u32(fc);
        for (const int offset : m_offsets) {
            out.u8(offset / 2);
            if (m_kind == DocFormattedPages::Kind::Paragraph)
                out.zeros(12); // no paragraph height is cached
        }
        QByteArray page = m_data;
        page.replace(0, out.size(), out.bytes);
        page[DocFormattedPages::kPageSize - 1] = static_cast<char>(m_offsets.size());
        return page;
    }

private:
    DocFormattedPages::Kind m_kind;
    int m_entrySize;
    QByteArray m_data = QByteArray(DocFormattedPages::kPageSize, '\0');
    int m_top = DocFormattedPages::kPageSize - 1; // the last byte holds the count
    std::vector<std::uint32_t> m_fcs;
    std::vector<int> m_offsets;
    QHash<QByteArray, int> m_stored;
};

} // namespace

DocFormattedPages DocFormattedPages::pack(Kind kind, const std::vector<DocPropertyRange> &ranges,
                                          int firstPage)
{
    std::vector<Page> pages;
    for (const DocPropertyRange &range : ranges) {
        if (pages.empty() || !pages.back().add(range)) {
            pages.emplace_back(kind);
            pages.back().add(range);
        }
    }
    DocFormattedPages result;
    LittleEndianBytes firstFcs;
    LittleEndianBytes pageNumbers;
    for (size_t i = 0; i < pages.size(); ++i) {
        result.pages += pages[i].bytes();
        firstFcs.u32(pages[i].firstFc());
        pageNumbers.u32(firstPage + static_cast<int>(i));
    }
    if (!ranges.empty())
        firstFcs.u32(ranges.back().endFc);
    result.binTable = firstFcs.bytes + pageNumbers.bytes;
    return result;
}

} // namespace calvenne::wordprocessor
