#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Hand-built .ppt pieces for the reader's tests: records, drawing shapes,
// whole PowerPoint Document streams and the OLE2 container around them.
namespace pptfixture {

QByteArray u16(quint16 value);
QByteArray u32(quint32 value);

QByteArray atom(quint16 type, const QByteArray &body, quint16 instance = 0, quint8 version = 0);
QByteArray container(quint16 type, const QList<QByteArray> &children, quint16 instance = 0);

// Drawing shapes (OfficeArt spContainer / spgrContainer).
QByteArray shape(quint16 shapeType, const QList<QByteArray> &children = {}, quint32 flags = 0xA00);
QByteArray textChars(const QString &text);      // ClientTextbox with a TextCharsAtom
QByteArray textBytes(const QByteArray &latin1); // ClientTextbox with a TextBytesAtom
QByteArray outlineTextRef(quint32 index);       // ClientTextbox with an OutlineTextRefAtom
QByteArray placeholderData(quint8 type = 0);    // ClientData with an OEPlaceholderAtom
// A complex property: its bytes after the table, and the size its entry
// states (the bytes' own size unless given).
struct ComplexProperty {
    quint16 id;
    QByteArray data;
    std::optional<quint32> statedSize = std::nullopt;
};
// An OfficeArtFOPT: the simple entries, then the complex ones.
QByteArray properties(const QList<std::pair<quint16, quint32>> &simple,
                      const QList<ComplexProperty> &complex = {});
// An IMsoArray of elements of one size.
QByteArray msoArray(quint16 elementSize, const QList<QByteArray> &elements);
// A slide's anchor record, in master units (576 to the inch).
QByteArray clientAnchor(qint16 left, qint16 top, qint16 right, qint16 bottom);
QByteArray externalObjectRef(quint32 exObjId); // ClientData with an ExObjRefAtom
QByteArray childAnchor(qint32 left, qint32 top);
QByteArray group(const QList<QByteArray> &members, bool isTable = false);

struct SlideFixture {
    QList<QByteArray> shapes;             // members of the drawing's top-level group
    QStringList outlineTexts;             // texts kept in the slide list
    QList<QByteArray> drawingExtras = {}; // more DgContainer children (a background shape)
    QList<QByteArray> slideExtras = {};   // more SlideContainer children
};

struct DeckFixture {
    QByteArray documentStream;
    QByteArray currentUser;
    quint32 newestEditOffset = 0;
};

// A complete document: DocumentContainer (slide list and the given ExObjList
// children), one SlideContainer per slide, a persist directory and one user
// edit.
DeckFixture deck(const QList<SlideFixture> &slides, const QList<QByteArray> &externalObjects = {});

QByteArray currentUserStream(quint32 offsetToCurrentEdit, quint32 headerToken = 0xE391C05F);

// An OLE2 compound file holding the given streams; "Storage/Name" puts a
// stream in a storage.
QByteArray compoundFile(const QList<std::pair<QString, QByteArray>> &streams);

// The compound file of a deck, as PowerPoint writes it.
QByteArray pptFile(const DeckFixture &fixture);

} // namespace pptfixture
