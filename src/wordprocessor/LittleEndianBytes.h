#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstdint>

namespace calvenne::wordprocessor {

// Appends integers and UTF-16 text in little-endian order, the byte order of
// every binary structure the .doc saver writes.
class LittleEndianBytes {
public:
    QByteArray bytes;

    int size() const { return static_cast<int>(bytes.size()); }
    void u8(std::uint32_t value) { bytes.append(static_cast<char>(value & 0xFF)); }
    void u16(std::uint32_t value)
    {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value)
    {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void utf16(QStringView text)
    {
        for (const QChar c : text)
            u16(c.unicode());
    }
    void append(const QByteArray &more) { bytes.append(more); }
    void zeros(int count) { bytes.append(count, '\0'); }
    void padTo(int size)
    {
        if (this->size() < size)
            zeros(size - this->size());
    }
    void alignTo(int multiple) { padTo((size() + multiple - 1) / multiple * multiple); }
};

} // namespace calvenne::wordprocessor
