/*
 * Classifies bytes by their leading signature, the compound-file one first; anything else is
 * Unknown, including bytes shorter than either signature.
 */
#include "PresentationFormat.h"

namespace calvenne::presentation {

PresentationFormat detectPresentationFormat(const QByteArray &bytes)
{
    static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    static const QByteArray zipLocalHeader("PK\x03\x04", 4);
    if (bytes.startsWith(compoundFile))
        return PresentationFormat::Binary;
    if (bytes.startsWith(zipLocalHeader))
        return PresentationFormat::OpenXml;
    return PresentationFormat::Unknown;
}

} // namespace calvenne::presentation
