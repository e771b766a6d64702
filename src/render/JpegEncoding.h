#pragma once

#include <QByteArray>
#include <QImage>

namespace calvenne::render {

// Compresses `image` (any format; slides come as Format_RGB32) to a baseline
// JFIF picture at `quality` (1..100), with the image's resolution in its
// header. Throws AutomationError if the compressor fails.
//
// This calls libjpeg directly instead of going through QImageWriter: Qt's
// writer copies every pixel into an RGB row first, which cost a third of the
// compression time; libjpeg-turbo reads Qt's 32-bit pixels as they are.
QByteArray encodeJpeg(const QImage &image, int quality);

} // namespace calvenne::render
