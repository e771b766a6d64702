#pragma once

namespace calvenne::render {

// How slide pictures are made: resolution (a 10 x 7.5 in slide at 96 dpi is
// 960 x 720 pixels) and JPEG quality.
struct PictureSettings {
    int dpi = 96;
    int quality = 90;
};

} // namespace calvenne::render
