#pragma once

#include <QByteArray>
#include <QImage>

namespace calvenne::render {

// `image` as a PNG picture, its pixels exactly and its resolution in its
// header. Throws AutomationError if the picture cannot be made.
QByteArray encodePng(const QImage &image);

} // namespace calvenne::render
