#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace calvenne::wordprocessor {

// The File Information Block at the start of a Word 97 WordDocument stream.
// Readers find every other structure through its offset/length pairs and the
// character counts, at fixed places, so it is always written whole: 93
// pairs, as nFib 0x00C1 promises, most of them empty.
class DocFib {
public:
    static constexpr int kSize = 900;

    // The offset/length pairs written here, by their index in FibRgFcLcb97.
    enum Pair {
        StshfOrig = 0,
        Stshf = 1,
        PlcfSed = 6,
        PlcfHdd = 11,
        PlcfBteChpx = 12,
        PlcfBtePapx = 13,
        SttbfFfn = 15,
        PlcfFldHdr = 17,
        Dop = 31,
        Clx = 33,
        PairCount = 93,
    };

    // Points every pair at the same place with length 0, for readers that
    // check offsets even of empty structures.
    void setEmptyPairsAt(std::uint32_t offset) { m_emptyOffset = offset; }
    void setPair(Pair pair, std::uint32_t offset, std::uint32_t length);

    std::uint32_t streamSize = 0; // cbMac: the WordDocument stream's length
    std::uint32_t textStart = 0;  // where the text starts (fcMin)
    std::uint32_t textEnd = 0;    // and ends (fcMac)
    std::int32_t ccpText = 0;
    std::int32_t ccpHdd = 0;

    QByteArray bytes() const;

private:
    std::uint32_t m_emptyOffset = 0;
    std::array<std::pair<std::uint32_t, std::uint32_t>, PairCount> m_pairs{};
    std::array<bool, PairCount> m_set{};
};

} // namespace calvenne::wordprocessor
