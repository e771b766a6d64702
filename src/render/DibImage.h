#pragma once

#include <QByteArray>

namespace calvenne {

// A device-independent bitmap (a BMP file without its 14-byte file header,
// as pictures and metafiles keep them) as a BMP file that QImage reads;
// nothing when its header is not one.
QByteArray bmpFileOfDib(const QByteArray &dib);

} // namespace calvenne
