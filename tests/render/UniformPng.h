#pragma once

#include <QByteArray>

namespace calvenne::test {

// A PNG of `width` x `height` pixels, each the bytes `pixel` (as the colour
// type and bit depth store one: 8 bytes for 16-bit RGBA), compressed as it is
// made: a picture of hundreds of megabytes decoded costs a few KB to make.
QByteArray uniformPng(int width, int height, int bitDepth, int colourType, const QByteArray &pixel);

} // namespace calvenne::test
