#include "SlideListParser.h"

#include "LittleEndian.h"
#include "RecordTypes.h"
#include "TextAtomDecoder.h"
#include "TextHyperlinks.h"

namespace calvenne::ppt {

std::vector<SlideListEntry> SlideListParser::parse(QByteArrayView stream, const PptRecord &document,
                                                   quint16 which)
{
    std::vector<SlideListEntry> entries;
    TextHyperlinks hyperlinks; // of the last text read
    // The hyperlinks read go with the last text, when the next text or
    // slide starts.
    const auto keepHyperlinks = [&] {
        if (!entries.empty() && !entries.back().outlineTexts.empty())
            entries.back().outlineTexts.back().hyperlinks = hyperlinks.ranges();
        hyperlinks = TextHyperlinks();
    };
    const auto list = findChild(stream, document, rt::kSlideListWithText, which);
    if (!list)
        return entries;
    forEachChild(stream, *list, [&](const PptRecord &record) {
        if (record.type == rt::kSlidePersistAtom) {
            keepHyperlinks();
            // A truncated atom still starts a slide, so that the texts after
            // it do not land on the slide before.
            SlideListEntry entry;
            if (record.bodySize() >= 4)
                entry.persistId = bytes::readU32(stream, record.bodyBegin);
            if (record.bodySize() >= 16)
                entry.slideId = bytes::readU32(stream, record.bodyBegin + 12);
            entries.push_back(std::move(entry));
            return true;
        }
        // Text before the first slide belongs to no slide.
        if (entries.empty())
            return true;
        auto &texts = entries.back().outlineTexts;
        if (record.type == rt::kTextHeaderAtom) {
            keepHyperlinks();
            OutlineText text;
            if (record.bodySize() >= 4)
                text.type = textTypeOf(bytes::readU32(stream, record.bodyBegin));
            texts.push_back(std::move(text));
        } else if (!texts.empty()) {
            if (auto text = decodeTextAtom(stream, record))
                texts.back().text = std::move(*text);
            else if (record.type == rt::kStyleTextPropAtom)
                texts.back().style = record;
            else
                hyperlinks.read(stream, record);
        }
        return true;
    });
    keepHyperlinks();
    return entries;
}

} // namespace calvenne::ppt
