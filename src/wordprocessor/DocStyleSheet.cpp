#include "DocStyleSheet.h"

#include "DocSprms.h"
#include "LittleEndianBytes.h"

namespace calvenne::wordprocessor {

namespace {

constexpr int kNoStyle = 0x0FFF;

struct StyleEntry {
    int sti;  // the built-in style it is
    int kind; // 1 paragraph, 2 character
    int next; // the style of the paragraph after one in this style
    QString name;
    QList<QByteArray> upxs; // paragraph then character properties, or character alone
};

// One STD with its length prefix.
QByteArray styleDefinition(const StyleEntry &style)
{
    LittleEndianBytes names;
    names.u16(static_cast<std::uint32_t>(style.name.size()));
    names.utf16(style.name);
    names.u16(0);

    LittleEndianBytes upxs;
    for (const QByteArray &upx : style.upxs) {
        upxs.u16(static_cast<std::uint32_t>(upx.size()));
        upxs.append(upx);
        upxs.alignTo(2);
    }

    constexpr int baseSize = 10; // StdfBase as Word 97 writes it
    const int size = baseSize + names.size() + upxs.size();
    LittleEndianBytes out;
    out.u16(size);
    out.u16(style.sti);
    out.u16(style.kind | (kNoStyle << 4));
    out.u16(static_cast<std::uint32_t>(style.upxs.size()) | (style.next << 4));
    out.u16(size); // where the properties end
    out.u16(0);
    out.append(names.bytes);
    out.append(upxs.bytes);
    return out.bytes;
}

} // namespace

QByteArray DocStyleSheet::build(const CharFormat &defaultFormat, int defaultFontIndex)
{
    // The fifteen slots of the fixed built-in styles are always there; all
    // but Normal and Default Paragraph Font (slot 10, where readers look for
    // it) stay empty.
    constexpr int styleCount = 15;
    constexpr int normal = 0;
    constexpr int defaultParagraphFont = 10;
    CharFormat base = defaultFormat;
    base.color.reset();
    const QByteArray normalParagraph("\0\0", 2); // style index 0, no properties
    const StyleEntry styles[] = {
        {0,
         1,
         normal,
         QStringLiteral("Normal"),
         {normalParagraph, DocSprms::character(base, defaultFontIndex, false)}},
        {65, 2, defaultParagraphFont, QStringLiteral("Default Paragraph Font"), {QByteArray()}},
    };

    LittleEndianBytes out;
    out.u16(18); // the size of the header that follows
    out.u16(styleCount);
    out.u16(10);   // StdfBase only
    out.u16(1);    // built-in style names are written
    out.u16(0x5B); // the highest built-in style number Word 97 knows
    out.u16(15);   // slots reserved for fixed built-in styles
    out.u16(0);
    for (int i = 0; i < 3; ++i)
        out.u16(defaultFontIndex);
    for (int istd = 0; istd < styleCount; ++istd) {
        if (istd == normal)
            out.append(styleDefinition(styles[0]));
        else if (istd == defaultParagraphFont)
            out.append(styleDefinition(styles[1]));
        else
            out.u16(0);
    }
    return out.bytes;
}

} // namespace calvenne::wordprocessor
