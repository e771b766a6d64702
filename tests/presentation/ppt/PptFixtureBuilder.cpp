/*
 * Builds the bytes of .ppt files for the reader's tests, from single records up to a whole
 * compound file. u16 and u32 write little-endian values, atom and container wrap a body in a
 * record header, and the shape, text, property and anchor helpers build on those two. deck lays
 * out a PowerPoint Document stream with a slide list, one drawing per slide, a persist directory
 * and one user edit. It records where that edit starts so that currentUserStream can point at it.
 * compoundFile and pptFile then put the streams into an OLE2 file through libgsf.
 */
#include "PptFixtureBuilder.h"

#include <QHash>
#include <QtEndian>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

namespace pptfixture {

namespace {

// Record types the builders below write.
constexpr quint16 kDocument = 0x03E8, kSlide = 0x03EE, kSlidePersistAtom = 0x03F3,
                  kDrawing = 0x040C, kExObjList = 0x0409, kExObjRefAtom = 0x0BC1,
                  kPlaceholderAtom = 0x0BC3, kOutlineTextRefAtom = 0x0F9E, kTextHeaderAtom = 0x0F9F,
                  kTextCharsAtom = 0x0FA0, kTextBytesAtom = 0x0FA8, kSlideListWithText = 0x0FF0,
                  kUserEditAtom = 0x0FF5, kCurrentUserAtom = 0x0FF6, kPersistDirectoryAtom = 0x1772,
                  kDgContainer = 0xF002, kSpgrContainer = 0xF003, kSpContainer = 0xF004,
                  kFSPGR = 0xF009, kFSP = 0xF00A, kTertiaryFOPT = 0xF122, kClientTextbox = 0xF00D,
                  kChildAnchor = 0xF00F, kClientAnchor = 0xF010, kClientData = 0xF011,
                  kFOPT = 0xF00B;

// Every text written here gets this same header, whose body is 4.
QByteArray textHeader()
{
    return atom(kTextHeaderAtom, u32(4));
}

} // namespace

QByteArray u16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray atom(quint16 type, const QByteArray &body, quint16 instance, quint8 version)
{
    // The header is eight bytes: the version in the low four bits and the instance in the other
    // twelve of the first word, then the type, then the body's length. For a container of instance
    // 0, whose version is 0xF, the first word is 0x000F.
    return u16(quint16(instance << 4 | (version & 0xF))) + u16(type) + u32(quint32(body.size()))
           + body;
}

QByteArray container(quint16 type, const QList<QByteArray> &children, quint16 instance)
{
    // The length is that of the joined children, so nested containers carry correct lengths at
    // every level.
    return atom(type, children.join(), instance, 0xF);
}

QByteArray shape(quint16 shapeType, const QList<QByteArray> &children, quint32 flags)
{
    // Static, so ids carry on from one test to the next within a run, starting at 1025. group and
    // deck give their own records id 1024.
    static quint32 nextId = 1025;
    // The FSP comes first, ahead of the given children. Its instance is the shape type and its
    // version is 2.
    QList<QByteArray> parts{atom(kFSP, u32(nextId++) + u32(flags), shapeType, 2)};
    parts += children;
    return container(kSpContainer, parts);
}

QByteArray textChars(const QString &text)
{
    QByteArray body;
    // One UTF-16 code unit per QChar, so a character outside the BMP is written as its two
    // surrogates.
    for (QChar c : text)
        body += u16(c.unicode());
    return container(kClientTextbox, {textHeader(), atom(kTextCharsAtom, body)});
}

QByteArray textBytes(const QByteArray &latin1)
{
    // The bytes go in as given, with no conversion.
    return container(kClientTextbox, {textHeader(), atom(kTextBytesAtom, latin1)});
}

QByteArray outlineTextRef(quint32 index)
{
    // Only the index into the slide's outline texts, with no text header.
    return container(kClientTextbox, {atom(kOutlineTextRefAtom, u32(index))});
}

QByteArray placeholderData(quint8 type)
{
    // Eight-byte body: four zero bytes, the placeholder type, then three zero bytes.
    const QByteArray body = u32(0) + QByteArray(1, char(type)) + QByteArray(3, '\0');
    return container(kClientData, {atom(kPlaceholderAtom, body)});
}

QByteArray properties(const QList<std::pair<quint16, quint32>> &simple,
                      const QList<ComplexProperty> &complex)
{
    // Complex entries set the top bit of their id, and their value is a size. Their data follows
    // the whole table in entry order, and the instance is the entry count. One simple entry and
    // one complex entry with 6 bytes give a 12-byte table and an 18-byte body.
    constexpr quint16 kComplexFlag = 0x8000;
    QByteArray table, data;
    for (const auto &[id, value] : simple)
        table += u16(id) + u32(value);
    for (const ComplexProperty &property : complex) {
        table += u16(property.id | kComplexFlag)
                 + u32(property.statedSize.value_or(quint32(property.data.size())));
        data += property.data;
    }
    return atom(kFOPT, table + data, quint16(simple.size() + complex.size()), 3);
}

QByteArray msoArray(quint16 elementSize, const QList<QByteArray> &elements)
{
    const quint16 count = quint16(elements.size());
    // The count is written twice, then the element size, then the elements as given. Nothing
    // checks that each element has that size.
    return u16(count) + u16(count) + u16(elementSize) + elements.join();
}

QByteArray clientAnchor(qint16 left, qint16 top, qint16 right, qint16 bottom)
{
    // Written in top, left, right, bottom order, unlike the parameters. clientAnchor(20, 10, 120,
    // 60) gives the words 10, 20, 120, 60.
    return atom(kClientAnchor, u16(quint16(top)) + u16(quint16(left)) + u16(quint16(right))
                                   + u16(quint16(bottom)));
}

QByteArray externalObjectRef(quint32 exObjId)
{
    return container(kClientData, {atom(kExObjRefAtom, u32(exObjId))});
}

QByteArray childAnchor(qint32 left, qint32 top)
{
    // Always a 10 by 10 box at the given corner.
    return atom(kChildAnchor, u32(quint32(left)) + u32(quint32(top)) + u32(quint32(left + 10))
                                  + u32(quint32(top + 10)));
}

QByteArray group(const QList<QByteArray> &members, bool isTable)
{
    // The group's own spContainer: a zeroed FSPGR and an FSP with id 1024 and flags 0x201, the
    // same for every group.
    QList<QByteArray> own{atom(kFSPGR, QByteArray(16, '\0'), 0, 1),
                          atom(kFSP, u32(1024) + u32(0x201), 0, 2)};
    if (isTable) // tableProperties = 1
        own.append(atom(kTertiaryFOPT, u16(0x039F) + u32(1), 1, 3));
    QList<QByteArray> parts{container(kSpContainer, own)};
    // Members follow the group's own record, in the order given.
    parts += members;
    return container(kSpgrContainer, parts);
}

QByteArray currentUserStream(quint32 offsetToCurrentEdit, quint32 headerToken)
{
    // Carries the header token and the offset of the newest user edit, with an empty user name.
    // The remaining fields are fixed.
    const QByteArray body = u32(0x14) + u32(headerToken) + u32(offsetToCurrentEdit) + u16(0)
                            + u16(0x03F4) + QByteArray("\x03\x00\x00\x00", 4) + u32(8);
    return atom(kCurrentUserAtom, body);
}

DeckFixture deck(const QList<SlideFixture> &slides, const QList<QByteArray> &externalObjects)
{
    QList<QByteArray> list;
    for (qsizetype i = 0; i < slides.size(); ++i) {
        // Slide i gets persist id i + 2 and slide id 256 + i. Persist id 1 is the document, whose
        // offset is the directory's first entry.
        list.append(atom(kSlidePersistAtom,
                         u32(quint32(i + 2)) + u32(0) + u32(0) + u32(quint32(256 + i)) + u32(0)));
        // A slide's outline texts follow its own persist atom, each as a header and chars. That is
        // where outlineTextRef indexes in that slide's shapes are looked up.
        for (const QString &text : slides[i].outlineTexts) {
            QByteArray body;
            for (QChar c : text)
                body += u16(c.unicode());
            list.append(textHeader());
            list.append(atom(kTextCharsAtom, body));
        }
    }
    QList<QByteArray> documentChildren{container(kSlideListWithText, list, 0)};
    if (!externalObjects.isEmpty())
        documentChildren.append(container(kExObjList, externalObjects));

    DeckFixture fixture;
    QList<quint32> offsets;
    // The DocumentContainer starts the stream, so its offset is 0. Each slide's offset is the
    // stream's size just before its container is appended.
    offsets.append(0);
    fixture.documentStream = container(kDocument, documentChildren);
    for (const SlideFixture &slide : slides) {
        offsets.append(quint32(fixture.documentStream.size()));
        // The top-level group's own record (the patriarch) comes first.
        const QByteArray topGroup = container(
            kSpgrContainer,
            QList<QByteArray>{container(kSpContainer, {atom(kFSP, u32(1024) + u32(0x5), 0, 2)})}
                + slide.shapes);
        const QByteArray dg =
            container(kDgContainer, QList<QByteArray>{topGroup} + slide.drawingExtras);
        fixture.documentStream +=
            container(kSlide, QList<QByteArray>{container(kDrawing, {dg})} + slide.slideExtras);
    }
    // The first word holds the offset count shifted left 20 bits, above a starting persist id of
    // 1. With two slides it is 3 << 20 | 1, followed by offsets 0, the document's size, and the
    // document's size plus the first slide's.
    QByteArray directoryBody = u32(quint32(offsets.size()) << 20 | 1);
    for (quint32 offset : offsets)
        directoryBody += u32(offset);
    // The directory and the user edit come after every slide, so each offset is the stream's size
    // at that point.
    const quint32 directoryOffset = quint32(fixture.documentStream.size());
    fixture.documentStream += atom(kPersistDirectoryAtom, directoryBody);
    fixture.newestEditOffset = quint32(fixture.documentStream.size());
    // The edit names the directory's offset and 1 as the document's persist id. The zero before
    // the directory offset leaves no older edit.
    fixture.documentStream += atom(
        kUserEditAtom, u32(256) + u16(0) + QByteArray("\x00\x03", 2) + u32(0) + u32(directoryOffset)
                           + u32(1) + u32(quint32(offsets.size())) + u16(1) + u16(0));
    fixture.currentUser = currentUserStream(fixture.newestEditOffset);
    return fixture;
}

QByteArray compoundFile(const QList<std::pair<QString, QByteArray>> &streams)
{
    GsfOutput *memory = gsf_output_memory_new();
    GsfOutfile *root = gsf_outfile_msole_new(memory);
    // One level of storages: "Storage/Stream".
    QHash<QString, GsfOutfile *> storages;
    for (const auto &[path, bytes] : streams) {
        GsfOutfile *parent = root;
        QString name = path;
        if (const qsizetype slash = path.indexOf('/'); slash > 0) {
            const QString storage = path.left(slash);
            if (!storages.contains(storage))
                storages.insert(storage, GSF_OUTFILE(gsf_outfile_new_child(
                                             root, storage.toUtf8().constData(), TRUE)));
            parent = storages.value(storage);
            name = path.mid(slash + 1);
        }
        // Each stream is written, closed and released before the next one is made.
        GsfOutput *child = gsf_outfile_new_child(parent, name.toUtf8().constData(), FALSE);
        gsf_output_write(child, size_t(bytes.size()),
                         reinterpret_cast<const guint8 *>(bytes.constData()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    // Storages close before the root, and the root closes before the bytes are read from memory.
    for (GsfOutfile *storage : storages) {
        gsf_output_close(GSF_OUTPUT(storage));
        g_object_unref(storage);
    }
    gsf_output_close(GSF_OUTPUT(root));
    g_object_unref(root);
    const auto *data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
    // The bytes are copied into the QByteArray before the memory output is released.
    const QByteArray result(reinterpret_cast<const char *>(data),
                            qsizetype(gsf_output_size(memory)));
    g_object_unref(memory);
    return result;
}

QByteArray pptFile(const DeckFixture &fixture)
{
    // Only these two streams go into the file.
    return compoundFile({{QStringLiteral("Current User"), fixture.currentUser},
                         {QStringLiteral("PowerPoint Document"), fixture.documentStream}});
}

} // namespace pptfixture
