#pragma once

#include <QByteArrayView>
#include <QPointF>
#include <QRectF>
#include <QtEndian>

namespace calvenne::render {

// Reads a QuickDraw picture's big-endian fields in order. Reading beyond
// the end gives zeros and leaves the stream failed, so that a picture cut
// short ends where it is cut.
class PictStream {
public:
    explicit PictStream(QByteArrayView data) : m_data(data) {}

    bool ok() const { return m_ok; }
    qsizetype at() const { return m_at; }
    qsizetype left() const { return m_data.size() - m_at; }

    quint8 u8()
    {
        const QByteArrayView field = take(1);
        return field.isEmpty() ? 0 : quint8(field[0]);
    }
    quint16 u16()
    {
        const QByteArrayView field = take(2);
        return field.isEmpty() ? 0 : qFromBigEndian<quint16>(field.data());
    }
    qint16 i16() { return qint16(u16()); }
    quint32 u32()
    {
        const QByteArrayView field = take(4);
        return field.isEmpty() ? 0 : qFromBigEndian<quint32>(field.data());
    }
    qint32 i32() { return qint32(u32()); }
    // A 16.16 fixed-point number.
    double fixed() { return i32() / 65536.0; }
    // Points are stored y first; rectangles top, left, bottom, right.
    QPointF point()
    {
        const double y = i16();
        return QPointF(i16(), y);
    }
    QRectF rect()
    {
        const double top = i16(), left = i16(), bottom = i16(), right = i16();
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    QByteArrayView bytes(qsizetype count) { return take(count); }
    void skip(qsizetype count) { take(count); }
    // Opcodes of version 2 pictures start on even offsets.
    void align()
    {
        if (m_at % 2)
            skip(1);
    }

private:
    // `count` bytes from here, moving on past them; none (and failed) when
    // fewer are left.
    QByteArrayView take(qsizetype count)
    {
        if (count < 0 || count > left()) {
            m_ok = false;
            m_at = m_data.size();
            return {};
        }
        const QByteArrayView field = m_data.sliced(m_at, count);
        m_at += count;
        return field;
    }

    QByteArrayView m_data;
    qsizetype m_at = 0;
    bool m_ok = true;
};

} // namespace calvenne::render
