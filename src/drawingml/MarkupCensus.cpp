/*
 * Scans raw markup once, over bytes or UTF-16 units alike, counting each start tag's attributes by
 * its unquoted "=" signs and stopping at any "<!" that opens neither a comment nor a CDATA
 * section.
 */
#include "MarkupCensus.h"

#include <algorithm>
#include <string_view>

namespace calvenne::drawingml {

namespace {

template <typename Unit>
MarkupCensus census(const Unit *at, const Unit *const end)
{
    const auto same = [](Unit unit, char ascii) { return unit == Unit(ascii); };
    // Checks for a literal at the current position without moving; false when fewer units remain
    // than the literal has.
    const auto follows = [&](std::string_view literal) {
        return end - at >= qsizetype(literal.size())
               && std::equal(literal.begin(), literal.end(), at,
                             [&](char ascii, Unit unit) { return same(unit, ascii); });
    };
    // Moves just past the literal, or to the end when it never occurs, so an unclosed comment ends
    // the scan.
    const auto skipPast = [&](std::string_view literal) {
        at = std::search(at, end, literal.begin(), literal.end(), same);
        at = at == end ? end : at + literal.size();
    };

    MarkupCensus found;
    while ((at = std::find(at, end, Unit('<'))) != end) {
        ++at;
        // "!--" and "![CDATA[" must be tested before the bare "!", which would otherwise catch
        // them as a document type.
        if (follows("!--")) {
            skipPast("-->");
        } else if (follows("![CDATA[")) {
            skipPast("]]>");
        } else if (follows("!")) {
            found.documentType = true;
            return found;
        } else if (follows("?")) {
            skipPast("?>");
        } else if (follows("/")) {
            skipPast(">");
        } else {
            // A start tag: each attribute has the one "=" outside quotes.
            qsizetype attributes = 0;
            for (; at != end && *at != Unit('>'); ++at) {
                if (*at == Unit('"') || *at == Unit('\'')) {
                    // A quoted value is jumped over whole, so <a x="1=2" y='3'> counts 2; an
                    // unclosed quote ends the scan.
                    at = std::find(at + 1, end, *at);
                    if (at == end)
                        break;
                } else if (*at == Unit('=')) {
                    ++attributes;
                }
            }
            found.mostAttributes = std::max(found.mostAttributes, attributes);
        }
    }
    return found;
}

} // namespace

MarkupCensus takeMarkupCensus(QByteArrayView xml)
{
    return census(xml.data(), xml.data() + xml.size());
}

MarkupCensus takeMarkupCensus(QStringView xml)
{
    return census(xml.utf16(), xml.utf16() + xml.size());
}

} // namespace calvenne::drawingml
