/*
 * Picks one branch of an mc:AlternateContent element: read walks its children, passes the first
 * understood mc:Choice or mc:Fallback to readBranch and skips every other child. isUnderstood
 * accepts a Choice only if every prefix in its Requires names an understood extension.
 */
#include "AlternateContentParser.h"

#include "OoxmlNames.h"
#include "PartXmlReader.h"

namespace calvenne::pptx {

bool AlternateContentParser::isUnderstood(const drawingml::PartXmlReader &reader)
{
    // Requires is a whitespace-separated list of namespace prefixes.
    const QString prefixes = reader.attribute(u"Requires").simplified();
    for (const QString &prefix : prefixes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!ooxml::isUnderstoodExtension(reader.namespaceOfPrefix(prefix)))
            return false;
    }
    return true;
}

void AlternateContentParser::read(drawingml::PartXmlReader &reader,
                                  const std::function<void()> &readBranch)
{
    // Once a branch is taken, every later Choice or Fallback is skipped, so whichever qualifying
    // child comes first wins.
    bool chosen = false;
    while (reader.readNextChild()) {
        if (!chosen
            && ((reader.isMarkupCompatibility(u"Choice") && isUnderstood(reader))
                || reader.isMarkupCompatibility(u"Fallback"))) {
            chosen = true;
            readBranch();
        } else {
            reader.skipElement();
        }
    }
}

} // namespace calvenne::pptx
