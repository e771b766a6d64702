#pragma once

#include <QRectF>
#include <QString>

#include <ostream>

// Lets GoogleTest show QString values in failure messages, with the
// paragraph, line-break and no-break-space characters made visible.
inline void PrintTo(const QString &text, std::ostream *out)
{
    QString shown = text;
    shown.replace(QChar(0x000D), QLatin1String("\\r"))
        .replace(QChar(0x000B), QLatin1String("\\v"))
        .replace(QChar(0x000A), QLatin1String("\\n"))
        .replace(QChar(0x00A0), QLatin1String("\\u00A0"));
    *out << '"' << shown.toStdString() << '"';
}

inline void PrintTo(const QRectF &rect, std::ostream *out)
{
    *out << "(" << rect.x() << ", " << rect.y() << " " << rect.width() << " x " << rect.height()
         << ")";
}
