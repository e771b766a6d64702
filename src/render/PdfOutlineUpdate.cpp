/*
 * Adds an incremental update to a PDF document made by Qt's writer. WrittenDocument finds the
 * trailer, catalogue and page list. An UpdateWriter then appends the replaced objects, a new
 * information dictionary and metadata stream when an author is given, an outline with one item a
 * page, and a catalogue pointing to the outline. Last come a cross-reference section for just the
 * new objects and a trailer whose /Prev links to the original table, so the original bytes stay
 * untouched. New object numbers start at the old trailer's /Size and count up.
 */
#include "PdfOutlineUpdate.h"

#include "PdfWrittenDocument.h"

#include <QMap>
#include <QRegularExpression>

#include <optional>

namespace calvenne::render {

namespace {

// A text string as PDF keeps any text: UTF-16BE after a byte-order mark, in hex.
QByteArray textString(const QString &text)
{
    // The FE FF byte-order mark makes readers take the string as UTF-16BE. Each QChar is one
    // UTF-16 code unit, so characters beyond the BMP go in as surrogate pairs. Hex needs no
    // escaping of parentheses or backslashes; for example, "A" becomes <FEFF0041>.
    QByteArray units("\xFE\xFF", 2);
    for (const QChar c : text) {
        units.append(char(c.unicode() >> 8));
        units.append(char(c.unicode() & 0xFF));
    }
    return '<' + units.toHex() + '>';
}

// Every object the writer and this update make has generation 0.
QByteArray reference(int object)
{
    return QByteArray::number(object) + " 0 R";
}

std::optional<int> referenceIn(const QByteArray &dictionary, const char *key)
{
    // Finds the first indirect reference after the key; for example, /Root 1 0 R gives 1. A value
    // given directly rather than by reference yields nothing.
    const QRegularExpression entry(
        QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const auto match = entry.match(QString::fromLatin1(dictionary));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// A dictionary with `entries` added before its closing >>.
QByteArray withEntries(const QByteArray &dictionary, const QByteArray &entries)
{
    // The last >> is taken so that dictionaries nested earlier in the text stay whole. The text is
    // a lone dictionary, cut before any stream by WrittenDocument::dictionary.
    const qsizetype end = dictionary.lastIndexOf(">>");
    if (end < 0)
        unreadablePdf("a dictionary has no end");
    return dictionary.left(end) + entries + dictionary.mid(end);
}

QList<int> pageObjects(const QByteArray &pages)
{
    // Reads the first /Kids array of the page tree's root and takes each reference in it as a
    // page, in order.
    const qsizetype kids = pages.indexOf("/Kids");
    const qsizetype open = pages.indexOf('[', kids);
    const qsizetype close = pages.indexOf(']', open);
    if (kids < 0 || open < 0 || close < 0)
        unreadablePdf("the page tree has no pages");
    QList<int> objects;
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    auto refs = ref.globalMatch(QString::fromLatin1(pages.mid(open, close - open)));
    while (refs.hasNext())
        objects << refs.next().captured(1).toInt();
    return objects;
}

// XMP metadata naming the author as the information dictionary does, which
// PDF/A asks of the two.
QByteArray metadataWithAuthor(const QByteArray &xmp, const QString &author)
{
    // 11 is the length of </dc:title>, so the creator is inserted right after the closing tag.
    const qsizetype title = xmp.indexOf("</dc:title>");
    if (title < 0)
        unreadablePdf("the metadata have no title");
    // Escaping &, <, > and quotes keeps the author's name from breaking the XML.
    const QByteArray creator = "\n      <dc:creator>\n        <rdf:Seq>\n          <rdf:li>"
                               + author.toHtmlEscaped().toUtf8()
                               + "</rdf:li>\n        </rdf:Seq>\n      </dc:creator>";
    QByteArray changed = xmp;
    changed.insert(title + 11, creator);
    return changed;
}

// The objects an update writes, each at the offset it lands on.
class UpdateWriter {
public:
    // base is the length of the document the update follows, so every recorded offset counts from
    // the start of the whole file.
    explicit UpdateWriter(qint64 base) : m_base(base) {}

    void object(int number, const QByteArray &body)
    {
        // The offset is taken before appending, where the object's header begins. Writing one
        // number twice keeps only the later offset.
        m_offsets.insert(number, m_base + m_text.size());
        m_text += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }

    // The cross-reference section of the objects written, one subsection a
    // run of numbers, then the trailer and the end of the file.
    QByteArray finish(const QByteArray &trailer)
    {
        // startxref must name where the xref keyword begins, which is the end of the objects
        // written.
        const qint64 xref = m_base + m_text.size();
        m_text += "xref\n";
        // Groups consecutive object numbers into subsections. For example, offsets for 3, 4, 5 and
        // 9 give the header lines "3 3" and "9 1", each followed by its entries.
        for (auto run = m_offsets.cbegin(); run != m_offsets.cend();) {
            auto end = run;
            int next = run.key();
            while (end != m_offsets.cend() && end.key() == next) {
                ++end;
                ++next;
            }
            m_text +=
                QByteArray::number(run.key()) + ' ' + QByteArray::number(next - run.key()) + '\n';
            for (; run != end; ++run)
                m_text += QByteArray::number(*run).rightJustified(10, '0') + " 00000 n \n";
        }
        m_text += "trailer\n" + trailer + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return m_text;
    }

private:
    qint64 m_base;
    QByteArray m_text;
    QMap<int, qint64> m_offsets;
};

} // namespace

QByteArray withOutline(const QByteArray &document, const PdfOutline &outline,
                       const QMap<int, QByteArray> &replaced)
{
    const WrittenDocument written(document);
    const QByteArray &trailer = written.trailer();
    static const QRegularExpression sizeEntry(QStringLiteral("/Size\\s+(\\d+)"));
    const auto sizeMatch = sizeEntry.match(QString::fromLatin1(trailer));
    const auto root = referenceIn(trailer, "Root");
    const auto info = referenceIn(trailer, "Info");
    if (!sizeMatch.hasMatch() || !root)
        unreadablePdf("the trailer names no catalogue");
    // New objects take numbers from /Size on, the first number the original table does not use.
    int next = sizeMatch.captured(1).toInt();

    QByteArray catalog = written.dictionary(*root);
    const auto pagesObject = referenceIn(catalog, "Pages");
    if (!pagesObject)
        unreadablePdf("the catalogue names no pages");
    const QList<int> pages = pageObjects(written.dictionary(*pagesObject));
    // Titles are matched to pages by position, so the counts must agree.
    if (pages.size() != outline.pageTitles.size())
        unreadablePdf("its pages are not those of the slides");

    QByteArray base = document;
    // The update must start on its own line after %%EOF, and offsets are counted from this
    // adjusted base.
    if (!base.endsWith('\n'))
        base += '\n';
    UpdateWriter update(base.size());
    // Replaced objects keep their numbers; their entries in this update's table take over from the
    // old ones.
    for (auto object = replaced.cbegin(); object != replaced.cend(); ++object)
        update.object(object.key(), *object);

    std::optional<int> newInfo;
    // Without an author, the information dictionary and metadata are left alone and the trailer
    // keeps the old /Info.
    if (!outline.author.isEmpty()) {
        // A document without an information dictionary gets one holding only the author.
        const QByteArray oldInfo = info ? written.dictionary(*info) : QByteArray("<<\n>>");
        newInfo = next++;
        update.object(*newInfo,
                      withEntries(oldInfo, "/Author " + textString(outline.author) + '\n'));
        // PDF/A wants the XMP metadata to agree with the information dictionary. So a new metadata
        // stream with the creator is written, and the catalogue is pointed at it.
        if (const auto metadata = referenceIn(catalog, "Metadata")) {
            const QByteArray xmp =
                metadataWithAuthor(written.streamData(*metadata), outline.author);
            const int newMetadata = next++;
            update.object(newMetadata, "<<\n/Type /Metadata /Subtype /XML\n/Length "
                                           + QByteArray::number(xmp.size()) + "\n>>\nstream\n" + xmp
                                           + "\nendstream");
            // The catalogue is only edited here; it is written further down, once the outline
            // entries are added.
            catalog.replace(QByteArray("/Metadata ") + reference(*metadata),
                            QByteArray("/Metadata ") + reference(newMetadata));
        }
    }

    // The outline root is numbered first, then the items take the next pages.size() numbers. For
    // example, with /Size 40, an author and metadata, info is 40, metadata 41, outlines 42 and
    // three items 43 to 45, giving /Size 46.
    const int outlines = next++;
    const int firstItem = next;
    next += int(pages.size());
    const int lastItem = next - 1;
    update.object(outlines, "<<\n/Type /Outlines\n/First " + reference(firstItem) + "\n/Last "
                                + reference(lastItem) + "\n/Count "
                                + QByteArray::number(pages.size()) + "\n>>");
    // The items form a doubly linked list under the root: /Prev and /Next are left out only at the
    // ends, and /Dest shows the page fitted to the window.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const int item = firstItem + int(i);
        QByteArray body = "<<\n/Title " + textString(outline.pageTitles[i]) + "\n/Parent "
                          + reference(outlines) + "\n/Dest [" + reference(pages[i]) + " /Fit]\n";
        if (item > firstItem)
            body += "/Prev " + reference(item - 1) + '\n';
        if (item < lastItem)
            body += "/Next " + reference(item + 1) + '\n';
        update.object(item, body + ">>");
    }
    // The catalogue is rewritten under its own number. /PageMode /UseOutlines opens the bookmark
    // pane.
    update.object(*root, withEntries(catalog, "/Outlines " + reference(outlines)
                                                  + "\n/PageMode /UseOutlines\n"));

    // /Prev sends readers to the original table, where every object not in this update is still
    // found.
    QByteArray newTrailer = "<<\n/Size " + QByteArray::number(next) + "\n/Root " + reference(*root)
                            + "\n/Prev " + QByteArray::number(written.xrefOffset()) + '\n';
    if (newInfo || info)
        newTrailer += "/Info " + reference(newInfo ? *newInfo : *info) + '\n';
    // The file identifier is carried over unchanged, since this is an update of the same document.
    static const QRegularExpression idEntry(QStringLiteral("/ID\\s*\\[[^\\]]*\\]"));
    const auto id = idEntry.match(QString::fromLatin1(trailer));
    if (id.hasMatch())
        newTrailer += id.captured(0).toLatin1() + '\n';
    newTrailer += ">>";
    return base + update.finish(newTrailer);
}

} // namespace calvenne::render
