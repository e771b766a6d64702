#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

namespace calvenne::window {

// The window's pictures and sound, built into the program as resources
// (made by assets/window/make_window_assets.py).
namespace WindowAssets {

// 480 x 384, transparent around the panel and its tab.
QPixmap background();
QPixmap greenBall();
QPixmap redBall();
// 16 to 48 pixels.
QIcon applicationIcon();
// The start-up WAVE (IMA ADPCM); empty when it cannot be read.
QByteArray startupSound();

} // namespace WindowAssets
} // namespace calvenne::window
