#include "SlideListParser.h"

#include "RecordTypes.h"
#include "TextAtomDecoder.h"

namespace calvenne::ppt {

namespace {
constexpr quint16 kSlidesInstance = 0;
}

std::vector<SlideListEntry> SlideListParser::parse(QByteArrayView stream,
                                                   const PptRecord &document)
{
    std::vector<SlideListEntry> entries;
    const auto list = findChild(stream, document, rt::SlideListWithText, kSlidesInstance);
    if (!list)
        return entries;
    forEachChild(stream, *list, [&](const PptRecord &record) {
        if (record.type == rt::SlidePersistAtom) {
            // A truncated atom still starts a slide, so that the texts after
            // it do not land on the slide before.
            SlideListEntry entry;
            if (record.bodySize() >= 4)
                entry.persistId = readU32(stream, record.bodyBegin);
            entries.push_back(std::move(entry));
            return true;
        }
        // Text before the first slide belongs to no slide.
        if (entries.empty())
            return true;
        auto &texts = entries.back().outlineTexts;
        if (record.type == rt::TextHeaderAtom) {
            texts.emplace_back();
        } else if (!texts.empty()) {
            if (auto text = decodeTextAtom(stream, record))
                texts.back() = std::move(*text);
        }
        return true;
    });
    return entries;
}

} // namespace calvenne::ppt
