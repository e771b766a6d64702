#include "DocSaver.h"

#include "CompoundFile.h"
#include "DocFib.h"
#include "DocFontTable.h"
#include "DocFormattedPages.h"
#include "DocSprms.h"
#include "DocStyleSheet.h"
#include "DocTextLayout.h"
#include "LittleEndianBytes.h"

#include <QFileInfo>
#include <QHash>

namespace calvenne::wordprocessor {

namespace {

// {00020906-0000-0000-C000-000000000046}, as stored: a Word document.
constexpr CompoundFile::ClassId kWordDocumentClassId{
    0x06, 0x09, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// The text starts on its own sector after the FIB, as Word places it.
constexpr std::uint32_t kTextStart = 0x400;
// antiword takes a shorter WordDocument stream for a damaged file.
constexpr int kMinimumStreamSize = 4096;
constexpr int kDop97Size = 500;

std::uint32_t fcOf(int cp)
{
    return kTextStart + 2 * static_cast<std::uint32_t>(cp);
}

// The formatting of the text as ranges of the WordDocument stream.
std::vector<DocPropertyRange> characterRanges(const DocTextLayout &layout,
                                              const QHash<QString, int> &fonts)
{
    std::vector<DocPropertyRange> ranges;
    const int end = static_cast<int>(layout.text.size());
    for (size_t i = 0; i < layout.runs.size(); ++i) {
        const DocCharRun &run = layout.runs[i];
        const int stop = i + 1 < layout.runs.size() ? layout.runs[i + 1].start : end;
        ranges.push_back(
            {fcOf(run.start), fcOf(stop),
             DocSprms::character(run.format, fonts.value(run.format.fontName), run.special)});
    }
    return ranges;
}

std::vector<DocPropertyRange> paragraphRanges(const DocTextLayout &layout)
{
    std::vector<DocPropertyRange> ranges;
    int start = 0;
    for (const DocParagraphEnd &paragraph : layout.paragraphs) {
        // Every paragraph is in style 0, Normal.
        ranges.push_back({fcOf(start), fcOf(paragraph.end),
                          QByteArray(2, '\0') + DocSprms::paragraph(paragraph.format)});
        start = paragraph.end;
    }
    return ranges;
}

// The whole text is one piece of UTF-16 at TextStart.
QByteArray pieceTable(int characterCount)
{
    LittleEndianBytes out;
    out.u8(0x02); // Pcdt
    out.u32(16);
    out.u32(0);
    out.u32(static_cast<std::uint32_t>(characterCount));
    out.u16(0);
    out.u32(kTextStart); // bit 30 clear: UTF-16 text
    out.u16(0);
    return out.bytes;
}

// One section over the main text, its properties at `sepxOffset` in the
// WordDocument stream; no printer properties.
QByteArray sectionTable(int ccpText, std::uint32_t sepxOffset)
{
    LittleEndianBytes out;
    out.u32(0);
    out.u32(static_cast<std::uint32_t>(ccpText));
    out.u16(0);
    out.u32(sepxOffset);
    out.u16(0);
    out.u32(0xFFFFFFFF);
    return out.bytes;
}

QByteArray cpTable(const std::vector<int> &cps)
{
    LittleEndianBytes out;
    for (const int cp : cps)
        out.u32(static_cast<std::uint32_t>(cp));
    return out.bytes;
}

// The header document's fields: PAGE (type 33) begins, separates and ends;
// the end has a separator before it.
QByteArray fieldTable(const DocTextLayout &layout)
{
    LittleEndianBytes cps;
    LittleEndianBytes fields;
    for (const DocFieldMark &mark : layout.headerFields) {
        cps.u32(static_cast<std::uint32_t>(mark.cp));
        fields.u8(mark.character);
        fields.u8(mark.character == 0x13 ? 33 : mark.character == 0x14 ? 0xFF : 0x80);
    }
    cps.u32(static_cast<std::uint32_t>(layout.ccpHdd));
    return cps.bytes + fields.bytes;
}

QByteArray documentProperties()
{
    LittleEndianBytes out;
    out.u8(0x02); // widow control
    out.u8(0);
    out.u16(1 << 2); // footnotes numbered from 1
    out.zeros(6);
    out.u16(720); // default tab stops every half inch
    out.padTo(kDop97Size);
    return out.bytes;
}

// The two streams of the document. The text and its formatted disk pages go
// into WordDocument, every table that points at them into 1Table, and the
// FIB at the front of WordDocument, written last, points at both.
struct DocStreams {
    QByteArray wordDocument;
    QByteArray table;
};

class StreamBuilder {
public:
    explicit StreamBuilder(const DocumentTree &tree)
        : m_tree(tree), m_layout(DocTextLayout::build(tree))
    {
        const std::vector<QString> names = tree.fontNames();
        for (size_t i = 0; i < names.size(); ++i)
            m_fonts.insert(names[i], static_cast<int>(i));
        m_fontTable = DocFontTable::build(names);
    }

    DocStreams build()
    {
        DocStreams streams;
        streams.wordDocument = wordDocument();
        streams.table = table();
        streams.wordDocument.replace(0, DocFib::kSize, m_fib.bytes());
        return streams;
    }

private:
    QByteArray wordDocument()
    {
        LittleEndianBytes stream;
        stream.padTo(kTextStart);
        stream.utf16(m_layout.text);
        m_fib.textStart = kTextStart;
        m_fib.textEnd = static_cast<std::uint32_t>(stream.size());

        stream.alignTo(2);
        m_sepxOffset = static_cast<std::uint32_t>(stream.size());
        const QByteArray sepx = DocSprms::section();
        stream.u16(static_cast<std::uint32_t>(sepx.size()));
        stream.append(sepx);

        stream.alignTo(DocFormattedPages::kPageSize);
        const auto characters = DocFormattedPages::pack(
            DocFormattedPages::Kind::Character, characterRanges(m_layout, m_fonts), pageOf(stream));
        stream.append(characters.pages);
        const auto paragraphs = DocFormattedPages::pack(DocFormattedPages::Kind::Paragraph,
                                                        paragraphRanges(m_layout), pageOf(stream));
        stream.append(paragraphs.pages);
        m_characterBins = characters.binTable;
        m_paragraphBins = paragraphs.binTable;
        stream.padTo(kMinimumStreamSize);

        m_fib.streamSize = static_cast<std::uint32_t>(stream.size());
        m_fib.ccpText = m_layout.ccpText;
        m_fib.ccpHdd = m_layout.ccpHdd;
        return stream.bytes;
    }

    QByteArray table()
    {
        LittleEndianBytes table;
        const auto put = [&](DocFib::Pair pair, const QByteArray &data) {
            m_fib.setPair(pair, static_cast<std::uint32_t>(table.size()),
                          static_cast<std::uint32_t>(data.size()));
            table.append(data);
        };
        const QByteArray styles = DocStyleSheet::build(
            m_tree.defaultFormat, m_fonts.value(m_tree.defaultFormat.fontName));
        m_fib.setPair(DocFib::StshfOrig, 0, static_cast<std::uint32_t>(styles.size()));
        put(DocFib::Stshf, styles);
        put(DocFib::PlcfSed, sectionTable(m_layout.ccpText, m_sepxOffset));
        if (m_layout.ccpHdd > 0)
            put(DocFib::PlcfHdd, cpTable(m_layout.headerStoryCps));
        put(DocFib::PlcfBteChpx, m_characterBins);
        put(DocFib::PlcfBtePapx, m_paragraphBins);
        put(DocFib::SttbfFfn, m_fontTable);
        if (!m_layout.headerFields.empty())
            put(DocFib::PlcfFldHdr, fieldTable(m_layout));
        put(DocFib::Dop, documentProperties());
        put(DocFib::Clx, pieceTable(static_cast<int>(m_layout.text.size())));
        m_fib.setEmptyPairsAt(static_cast<std::uint32_t>(table.size()));
        return table.bytes;
    }

    static int pageOf(const LittleEndianBytes &stream)
    {
        return stream.size() / DocFormattedPages::kPageSize;
    }

    const DocumentTree &m_tree;
    DocTextLayout m_layout;
    QHash<QString, int> m_fonts;
    QByteArray m_fontTable;
    DocFib m_fib;
    std::uint32_t m_sepxOffset = 0;
    QByteArray m_characterBins;
    QByteArray m_paragraphBins;
};

} // namespace

QByteArray DocSaver::render(const DocumentTree &tree, const QString &fileName)
{
    const DocStreams streams = StreamBuilder(tree).build();
    return CompoundFile::build(
        kWordDocumentClassId, {{"WordDocument", streams.wordDocument}, {"1Table", streams.table}},
        {QFileInfo(fileName).completeBaseName(), QStringLiteral("Calvenne")});
}

} // namespace calvenne::wordprocessor
