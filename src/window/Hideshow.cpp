#include "Hideshow.h"

#include "WordColour.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <stdexcept>

namespace calvenne::window {

namespace {

// The opacity is a property the X server holds. Qt queues the request and,
// under its GLib event loop, sends its queue only when the server has sent
// something (input, exposure): a fade stepped by a timer alone would stall at
// its first level. (QGuiApplication::sync would send it too, but runs the
// event loop, and with it the next fade step, inside this one.)
void sendToDisplayNow()
{
    // Qt's offscreen platform answers as X11 too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr)
        xcb_flush(connection);
}

} // namespace

void applyColourKey(QWidget &window)
{
    // The window is drawn as it looks, mask or not, and every key-coloured
    // pixel left out of the shape; X11 and Wayland then neither show nor
    // deliver clicks to what lies outside it.
    QImage image(window.size(), QImage::Format_RGB32);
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
