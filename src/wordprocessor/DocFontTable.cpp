#include "DocFontTable.h"

#include "FontCatalog.h"
#include "LittleEndianBytes.h"

namespace calvenne::wordprocessor {

namespace {

int familyNumber(FontFamilyClass family)
{
    switch (family) {
    case FontFamilyClass::Roman: return 1;
    case FontFamilyClass::Swiss: return 2;
    case FontFamilyClass::Modern: return 3;
    case FontFamilyClass::Unknown: return 0;
    }
    return 0;
}

// An entry's length is one byte: names are cut so that the entry fits.
constexpr int kFixedPartSize = 39;
constexpr int kMaxNameLength = 100;

QByteArray fontEntry(const QString &name)
{
    const FontDescription font = FontCatalog::describe(name);
    const QString main = name.left(kMaxNameLength);
    const QString alternate = font.alternateName.left(kMaxNameLength);

    LittleEndianBytes out;
    const int prq = 2; // variable pitch
    const int trueType = 0x04;
    out.u8(prq | trueType | (familyNumber(font.family) << 4));
    out.u16(400); // normal weight
    out.u8(font.charset);
    out.u8(alternate.isEmpty() ? 0 : static_cast<int>(main.size()) + 1);
    out.zeros(10 + 24); // no PANOSE numbers or font signature
    out.utf16(main);
    out.u16(0);
    if (!alternate.isEmpty()) {
        out.utf16(alternate);
        out.u16(0);
    }
    Q_ASSERT(out.size() <= 255 && out.size() >= kFixedPartSize);
    return out.bytes;
}

} // namespace

QByteArray DocFontTable::build(const std::vector<QString> &names)
{
    LittleEndianBytes out;
    out.u16(static_cast<std::uint32_t>(names.size()));
    out.u16(0); // no extra data per entry
    for (const QString &name : names) {
        const QByteArray entry = fontEntry(name);
        out.u8(static_cast<std::uint32_t>(entry.size()));
        out.append(entry);
    }
    return out.bytes;
}

} // namespace calvenne::wordprocessor
