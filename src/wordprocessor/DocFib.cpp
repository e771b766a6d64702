#include "DocFib.h"

#include "LittleEndianBytes.h"

namespace calvenne::wordprocessor {

void DocFib::setPair(Pair pair, std::uint32_t offset, std::uint32_t length)
{
    m_pairs[pair] = {offset, length};
    m_set[pair] = true;
}

QByteArray DocFib::bytes() const
{
    constexpr int chineseLanguage = 0x0804;
    LittleEndianBytes out;
    // FibBase
    out.u16(0xA5EC); // a Word document
    out.u16(0x00C1); // Word 97
    out.u16(0);
    out.u16(chineseLanguage);
    out.u16(0);
    // Not a template (LibreOffice refuses those), the table stream is
    // "1Table", and text may hold characters beyond ANSI.
    constexpr int whichTableStream = 1 << 9;
    constexpr int extendedCharacters = 1 << 12;
    out.u16(whichTableStream | extendedCharacters);
    out.u16(0x00BF); // readable by Word 97 too
    out.u32(0);      // not encrypted
    out.u8(0);
    out.u8(0);
    out.u16(0);
    out.u16(0);
    // Word 97 kept the text's first and last offsets here; older readers
    // still look.
    out.u32(textStart);
    out.u32(textEnd);

    // FibRgW97: fourteen 16-bit values, the last the East Asian language.
    out.u16(14);
    out.zeros(13 * 2);
    out.u16(chineseLanguage);

    // FibRgLw97: twenty-two 32-bit values.
    out.u16(22);
    const std::uint32_t counts[22] = {streamSize, 0,
                                      0,          static_cast<std::uint32_t>(ccpText),
                                      0,          static_cast<std::uint32_t>(ccpHdd)};
    for (const std::uint32_t value : counts)
        out.u32(value);

    // FibRgFcLcb97
    out.u16(PairCount);
    for (int pair = 0; pair < PairCount; ++pair) {
        out.u32(m_set[pair] ? m_pairs[pair].first : m_emptyOffset);
        out.u32(m_set[pair] ? m_pairs[pair].second : 0);
    }
    out.u16(0); // no FibRgCswNew: nFib says Word 97
    Q_ASSERT(out.size() == kSize);
    return out.bytes;
}

} // namespace calvenne::wordprocessor
