#pragma once

#include <QFont>
#include <QMetaType>
#include <QString>

namespace calvenne::progressbar {

// The caption font as the saved design keeps it. QFont has no notion of a
// character set, and the design records one (134 for the GB2312 fonts of the
// main window), so the face and its attributes are kept here and turned into
// a QFont only for measuring and drawing.
struct CaptionFont {
    // The platform's "let the font mapper choose" character set, given to
    // fonts that come from Qt and so carry none.
    static constexpr int kDefaultCharset = 1;

    QString face;
    double pointSize = 0.0;
    int weight = 400; // 100..900, 400 regular, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charset = kDefaultCharset;

    static CaptionFont fromQFont(const QFont &font, int charset = kDefaultCharset);
    QFont toQFont() const;

    friend bool operator==(const CaptionFont &, const CaptionFont &) = default;
};

} // namespace calvenne::progressbar

Q_DECLARE_METATYPE(calvenne::progressbar::CaptionFont)
