/*
 * Parses a Word binary file held in memory with libgsf, keeps its WordDocument and 1Table streams,
 * the root class id, the stream names and the summary title, and answers the tests' queries
 * straight from those bytes. Each lookup starts from an offset/length pair that pair() reads out
 * of WordDocument and that locates a structure in the table stream. text() walks the piece table
 * and fontNames() the font table. The property queries go from a character position to a file
 * offset, then through a bin table to a 512-byte page in WordDocument, then through decode().
 */
#include "DocTestReader.h"

#include "GObjectPtr.h"
#include "GsfLibrary.h"

#include <QFile>

#include <gsf/gsf-doc-meta-data.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-meta-names.h>
#include <gsf/gsf-msole-utils.h>

namespace calvenne::wordprocessor {

namespace {

// Byte offset in WordDocument of the first offset/length pair, each pair taking 8 bytes; the other
// constants are pair indexes given to pair().
constexpr int kPairsStart = 0x9A;
constexpr int kPlcfBteChpx = 12;
constexpr int kPlcfBtePapx = 13;
constexpr int kSttbfFfn = 15;
constexpr int kClx = 33;

// Reads a whole named stream of the root storage; empty when the stream is missing, is empty or
// cannot be read.
QByteArray readChild(GsfInfile *root, const char *name)
{
    const gsf::GObjectPtr<GsfInput> child(gsf_infile_child_by_name(root, name));
    if (!child)
        return {};
    QByteArray data(static_cast<qsizetype>(gsf_input_size(child.get())), '\0');
    if (!data.isEmpty()
        && !gsf_input_read(child.get(), static_cast<size_t>(data.size()),
                           reinterpret_cast<guint8 *>(data.data())))
        return {};
    return data;
}

} // namespace

// Little-endian 16-bit read; a read that would pass either end of `data` gives 0 instead.
std::uint32_t DocTestReader::u16(const QByteArray &data, int offset)
{
    if (offset < 0 || offset + 2 > data.size())
        return 0;
    return static_cast<std::uint8_t>(data[offset])
           | (static_cast<std::uint8_t>(data[offset + 1]) << 8);
}

std::uint32_t DocTestReader::u32(const QByteArray &data, int offset)
{
    // Low half first. Each half is bounds-checked on its own, so at offset size - 3 the low half
    // is read and the high half comes out 0.
    return u16(data, offset) | (u16(data, offset + 2) << 16);
}

std::optional<DocTestReader> DocTestReader::open(const QByteArray &file)
{
    gsf::prepareGsf();
    // FALSE keeps libgsf from freeing the bytes of `file`, which outlives every read made in this
    // call.
    const gsf::GObjectPtr<GsfInput> input(gsf_input_memory_new(
        reinterpret_cast<const guint8 *>(file.constData()), file.size(), FALSE));
    const gsf::GObjectPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), nullptr));
    if (!root)
        return std::nullopt;
    DocTestReader reader;
    guint8 classId[16];
    if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(root.get()), classId))
        reader.classId = QByteArray(reinterpret_cast<const char *>(classId), 16);
    for (int i = 0; i < gsf_infile_num_children(root.get()); ++i)
        reader.m_names << QString::fromUtf8(gsf_infile_name_by_index(root.get(), i));
    reader.wordDocument = readChild(root.get(), "WordDocument");
    reader.table = readChild(root.get(), "1Table");
    const gsf::GObjectPtr<GsfInput> summary(
        gsf_infile_child_by_name(root.get(), "\005SummaryInformation"));
    const gsf::GObjectPtr<GsfDocMetaData> meta(gsf_doc_meta_data_new());
    // The libgsf read returns an error object that is null on success, so the title is taken only
    // when the summary stream parsed.
    if (summary && !gsf_doc_meta_data_read_from_msole(meta.get(), summary.get())) {
        if (GsfDocProp *title = gsf_doc_meta_data_lookup(meta.get(), GSF_META_NAME_TITLE))
            reader.title = QString::fromUtf8(g_value_get_string(gsf_doc_prop_get_val(title)));
    }
    // Only a missing or empty WordDocument stream fails here; a missing 1Table still gives a
    // reader.
    if (reader.wordDocument.isEmpty())
        return std::nullopt;
    return reader;
}

std::optional<DocTestReader> DocTestReader::openFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return open(file.readAll());
}

std::pair<std::uint32_t, std::uint32_t> DocTestReader::pair(int index) const
{
    // Pair `index` starts 8 * index bytes after kPairsStart, so for kClx the offset is at 0x9A +
    // 264 = 0x1A2 and the length at 0x1A6.
    return {fibU32(kPairsStart + 8 * index), fibU32(kPairsStart + 8 * index + 4)};
}

QString DocTestReader::text() const
{
    const auto [offset, length] = pair(kClx);
    const int start = static_cast<int>(offset);
    // Only a structure whose first byte is 0x02 is read; anything else gives an empty string.
    if (static_cast<std::uint8_t>(table[start]) != 0x02)
        return {};
    // The 32-bit size after that byte covers pieces + 1 character positions of 4 bytes and one
    // 8-byte descriptor per piece, 12n + 4 bytes, so a size of 16 is one piece.
    const int pieces = (static_cast<int>(u32(table, start + 1)) - 4) / 12;
    const int cps = start + 5;
    const int descriptors = cps + 4 * (pieces + 1);
    QString text;
    for (int i = 0; i < pieces; ++i) {
        const int count = static_cast<int>(u32(table, cps + 4 * (i + 1)) - u32(table, cps + 4 * i));
        const std::uint32_t fc = u32(table, descriptors + 8 * i + 2);
        // With bit 0x40000000 set, the piece has one byte per character at half the remaining
        // offset: 0x40000800 reads bytes from 0x400. Otherwise it is UTF-16 at the offset itself.
        if (fc & 0x40000000) {
            for (int k = 0; k < count; ++k)
                text += QChar(static_cast<std::uint8_t>(
                    wordDocument[static_cast<int>((fc & 0x3FFFFFFF) / 2) + k]));
        } else {
            for (int k = 0; k < count; ++k)
                text +=
                    QChar(static_cast<char16_t>(u16(wordDocument, static_cast<int>(fc) + 2 * k)));
        }
    }
    return text;
}

std::uint32_t DocTestReader::fcOf(int cp) const
{
    // One Unicode piece is all the saver writes.
    const int start = static_cast<int>(pair(kClx).first);
    // Character positions start at start + 5, and one piece has two of them (8 bytes); the
    // descriptor's offset field is 2 bytes further. At two bytes a character, piece offset 0x800
    // and cp 3 give 0x806.
    return u32(table, start + 5 + 8 + 2) + 2 * static_cast<std::uint32_t>(cp);
}

QStringList DocTestReader::fontNames() const
{
    QStringList names;
    // The first 2 bytes give the entry count, and 4 header bytes are skipped before the first
    // entry.
    int at = static_cast<int>(pair(kSttbfFfn).first);
    const int count = static_cast<int>(u16(table, at));
    at += 4;
    for (int i = 0; i < count; ++i) {
        // Each entry is a length byte, then that many bytes. The name is UTF-16 from 39 bytes into
        // the data until a zero unit or the entry's end, so an entry of size 60 is read from at +
        // 40 up to at + 61.
        const int size = static_cast<std::uint8_t>(table[at]);
        QString name;
        for (int k = at + 1 + 39; k < at + 1 + size && u16(table, k) != 0; k += 2)
            name += QChar(static_cast<char16_t>(u16(table, k)));
        names << name;
        at += 1 + size;
    }
    return names;
}

// The bin table holds pages + 1 offsets and pages page numbers, 8n + 4 bytes, so a length of 12 is
// one page. Returns empty when no run covers `fc` or its entry points nowhere.
QByteArray DocTestReader::propertiesAt(int pairIndex, std::uint32_t fc, bool paragraph) const
{
    const auto [offset, length] = pair(pairIndex);
    const int pages = (static_cast<int>(length) - 4) / 8;
    for (int p = 0; p < pages; ++p) {
        const int page =
            static_cast<int>(u32(table, static_cast<int>(offset) + 4 * (pages + 1) + 4 * p)) * 512;
        // The page's last byte holds its run count, and the page starts with count + 1 offsets
        // bounding those runs.
        const int count = static_cast<std::uint8_t>(wordDocument[page + 511]);
        for (int i = 0; i < count; ++i) {
            if (fc < u32(wordDocument, page + 4 * i) || fc >= u32(wordDocument, page + 4 * (i + 1)))
                continue;
            // Entries follow the offsets, 1 byte each for characters and 13 for paragraphs. Their
            // first byte is a word offset from the page start, and 0 means no properties.
            const int entry = page + 4 * (count + 1) + i * (paragraph ? 13 : 1);
            const int at = page + 2 * static_cast<std::uint8_t>(wordDocument[entry]);
            if (at == page)
                return {};
            if (!paragraph)
                return wordDocument.mid(at + 1, static_cast<std::uint8_t>(wordDocument[at]));
            // A nonzero first byte gives 2 * words - 1 bytes after it: 5 gives 9, and without the
            // 2-byte style index that leaves 7 bytes from at + 3. A zero byte moves the word count
            // to the next byte, with the data after it.
            const int words = static_cast<std::uint8_t>(wordDocument[at]);
            // The style index leads; it is left out.
            return words ? wordDocument.mid(at + 1 + 2, 2 * words - 1 - 2)
                         : wordDocument.mid(
                             at + 2 + 2, 2 * static_cast<std::uint8_t>(wordDocument[at + 1]) - 2);
        }
    }
    return {};
}

// The top 3 bits of each operation fix its operand size: 0 and 1 take 1 byte, 2, 4 and 5 take 2, 3
// takes 4, 7 takes 3, and 6 reads its size from the next byte (0x6000 >> 13 = 3, so 4 bytes). A
// repeated operation keeps its last operand, and a short final operand is cut at the end.
DocTestReader::Sprms DocTestReader::decode(const QByteArray &grpprl)
{
    Sprms sprms;
    int at = 0;
    while (at + 2 <= grpprl.size()) {
        const std::uint16_t sprm = static_cast<std::uint16_t>(u16(grpprl, at));
        at += 2;
        int size = 0;
        switch (sprm >> 13) {
        case 0:
        case 1: size = 1; break;
        case 2:
        case 4:
        case 5: size = 2; break;
        case 3: size = 4; break;
        case 7: size = 3; break;
        case 6: size = static_cast<std::uint8_t>(grpprl[at++]); break;
        }
        sprms.insert(sprm, grpprl.mid(at, size));
        at += size;
    }
    return sprms;
}

DocTestReader::Sprms DocTestReader::characterProperties(int cp) const
{
    // Both property lookups map the position through fcOf, so they rely on its one-piece layout.
    return decode(propertiesAt(kPlcfBteChpx, fcOf(cp), false));
}

DocTestReader::Sprms DocTestReader::paragraphProperties(int cp) const
{
    return decode(propertiesAt(kPlcfBtePapx, fcOf(cp), true));
}

} // namespace calvenne::wordprocessor
