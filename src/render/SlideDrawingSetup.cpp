/*
 * Turns off FreeType's own glyph cache through the environment before Qt starts.
 */
#include "SlideDrawingSetup.h"

#include <QByteArray>

namespace calvenne::render {

void prepareSlideDrawing()
{
    // A value already set is left as it is.
    if (!qEnvironmentVariableIsSet("QT_NO_FT_CACHE"))
        qputenv("QT_NO_FT_CACHE", "1");
}

} // namespace calvenne::render
