#include "Hideshow.h"

#include "WordColour.h"
#include "X11Display.h"

#include <QBitmap>
#include <QImage>
#include <QWidget>

#include <stdexcept>

namespace calvenne::window {

void applyColourKey(QWidget &window)
{
    // The window is drawn as it looks, mask or not, and every key-coloured
    // pixel left out of the shape; X11 and Wayland then neither show nor
    // deliver clicks to what lies outside it. A translucent window paints no
    // key: what it leaves fully transparent shows the key laid under it.
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(kColourKey);
    window.render(&image, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    // The key's pixels come out white in the mask image, and a bitmap mask
    // leaves its white pixels out (the shape tests hold both ends of this).
    window.setMask(QBitmap::fromImage(image.createMaskFromColor(kColourKey, Qt::MaskInColor)));
}

void hideshow(QWidget &window, int alpha)
{
    if (alpha < 0 || alpha > 255)
        throw std::out_of_range("hideshow: alpha outside 0..255");
    applyColourKey(window);
    window.setWindowOpacity(alpha / 255.0);
    sendToDisplayNow();
}

} // namespace calvenne::window
