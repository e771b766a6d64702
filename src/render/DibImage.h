#pragma once

#include <QByteArray>
#include <QImage>

namespace calvenne::render {

// A device-independent bitmap (a BMP file without its 14-byte file header,
// as pictures and metafiles keep them) as a BMP file that QImage reads;
// nothing when its header is not one.
QByteArray bmpFileOfDib(const QByteArray &dib);

// The pixels a device-independent bitmap's header says it has, however few
// bytes hold them (run-length encoded); 0 for no header.
qint64 dibPixels(QByteArrayView dib);

// A bitmap kept as its info header (with the colour table) and its pixels
// apart, as enhanced metafiles keep them; null when it cannot be read or
// would have more pixels than a picture may.
QImage dibImage(QByteArrayView info, QByteArrayView pixels);

} // namespace calvenne::render
