#include "PngEncoding.h"

#include "AutomationError.h"

#include <QBuffer>
#include <QImageWriter>

namespace calvenne::render {

QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Slides are mostly flat colour: zlib's quicker levels make files barely
    // larger, in a fraction of the default level's time.
    writer.setCompression(1);
    if (!writer.write(image))
        throw automation::AutomationError(
            QStringLiteral("The PNG picture cannot be made: %1").arg(writer.errorString()));
    return bytes;
}

} // namespace calvenne::render
