/*
 * Path joining and the form of a presentation's output stem.
 */
#include "OutputPaths.h"

namespace calvenne::writers {

QString joinPath(const QString &head, const QString &tail)
{
    QString joined = head;
    if (!joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    // Example: joinPath("/in", "/talk/talk.txt") gives "/in/talk/talk.txt"; the stem's leading "/"
    // from outputStemFor is dropped here.
    joined += tail.startsWith(QLatin1Char('/')) ? tail.mid(1) : tail;
    return joined;
}

QString outputStemFor(const QString &folder, const QString &baseName)
{
    return QLatin1Char('/') + folder + QLatin1Char('/') + baseName;
}

} // namespace calvenne::writers
