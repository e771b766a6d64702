#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace calvenne::wordprocessor {

// A stretch of the WordDocument stream, [startFc, endFc), and the
// properties that hold for it: a character grpprl, or a paragraph's style
// index followed by its grpprl.
struct DocPropertyRange {
    std::uint32_t startFc;
    std::uint32_t endFc;
    QByteArray properties;
};

// Packs ranges into 512-byte formatted disk pages (FKPs) of character runs
// (CHPX) or paragraphs (PAPX), and gives the bin table (PlcBte) that tells
// readers which page covers which file offsets. Ranges must be contiguous
// and in order. Equal properties on one page are stored once, which keeps
// the per-character colours of a gradient heading small.
struct DocFormattedPages {
    enum class Kind { Character, Paragraph };
    static constexpr int kPageSize = 512;

    QByteArray pages;    // a whole number of pages
    QByteArray binTable; // the PlcBteChpx or PlcBtePapx

    // `firstPage` is the page number (offset / 512) in the WordDocument
    // stream at which `pages` will be stored.
    static DocFormattedPages pack(Kind kind, const std::vector<DocPropertyRange> &ranges,
                                  int firstPage);
};

} // namespace calvenne::wordprocessor
