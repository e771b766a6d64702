/*
 * Builds property set streams by hand and checks that parseSummaryInformation reads the title (id
 * 2) and author (id 4). It decodes 8-bit strings in the code page given by property 1 and also
 * reads wide strings. Damaged streams must yield empty strings. propertySet writes one section
 * after a 48-byte header, and eightBit wraps text as a type-30 value.
 */
#include "SummaryInformationParser.h"

#include <QList>
#include <QtEndian>

#include <gtest/gtest.h>

namespace calvenne::ppt {
namespace {

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

struct Property {
    quint32 id;
    QByteArray value; // type and data
};

// A property set stream with one section of `properties`.
QByteArray propertySet(const QList<Property> &properties)
{
    QByteArray section = u32(0) + u32(quint32(properties.size()));
    QByteArray values;
    // Values begin after the section's 8-byte head and one 8-byte id/offset pair per property.
    // With two properties, the first value sits at 24 and the second at 24 plus the first value's
    // size.
    const quint32 start = 8 + 8 * quint32(properties.size());
    for (const Property &property : properties) {
        section += u32(property.id) + u32(start + quint32(values.size()));
        values += property.value;
    }
    section += values;
    // 28 + 16 + 4 = 48, so the section begins right after the offset field that points to it.
    return QByteArray(28, '\0') + QByteArray(16, '\x11') + u32(48) + section;
}

QByteArray eightBit(const QByteArray &text)
{
    // The length counts the terminating zero, so "Title" is stored with length 6.
    QByteArray padded = text + '\0';
    return u32(30) + u32(quint32(padded.size())) + padded;
}

TEST(SummaryInformationParser, ReadsTitleAndAuthorInTheirCodePage)
{
    const QByteArray wide = QByteArray::fromHex("205f094e0000"); // 张三 and its end
    // Property 4 is type 31 with a count of 3, which matches the 6 wide bytes including the end.
    const QByteArray stream = propertySet({
        {1, u32(2) + QByteArray::fromHex("e4040000")}, // code page 1252
        {2, eightBit("R\xe9sum\xe9 ")},
        {4, u32(31) + u32(3) + wide},
    });
    const SummaryInformation summary = parseSummaryInformation(stream);
    EXPECT_EQ(summary.title, QStringLiteral("Résumé"));
    EXPECT_EQ(summary.author, QStringLiteral("张三"));
}

TEST(SummaryInformationParser, DamagedStreamsGiveNothing)
{
    const QByteArray whole = propertySet({{2, eightBit("Title")}});
    EXPECT_EQ(parseSummaryInformation(whole).title, QStringLiteral("Title"));
    // The damaged streams are: an empty stream; one cut at 50 bytes, just past the header; one
    // missing the title's last 3 bytes; a string claiming 0xFFFFFFFF bytes; and a count of
    // properties with no entries behind it.
    for (const QByteArray &damaged :
         {QByteArray(), whole.left(50), whole.left(whole.size() - 3),
          propertySet({{2, u32(30) + u32(0xFFFFFFFF) + "x"}}),
          // A count of properties far beyond the stream.
          QByteArray(28, '\0') + QByteArray(16, '\x11') + u32(48) + u32(0) + u32(0x10000000)}) {
        const SummaryInformation summary = parseSummaryInformation(damaged);
        EXPECT_EQ(summary.title, QString());
        EXPECT_EQ(summary.author, QString());
    }
}

} // namespace
} // namespace calvenne::ppt
