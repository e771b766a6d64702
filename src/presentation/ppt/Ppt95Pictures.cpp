/*
 * Walks the environment's picture list in order. Each picture entry's metafile body becomes a WMF
 * picture added to the builder, and that picture's index is paired with the number carried by the
 * list-entry-end record that follows it.
 */
#include "Ppt95Pictures.h"

#include "Ppt95RecordTypes.h"

namespace calvenne::ppt::ppt95 {

std::map<quint32, int> readPictures(QByteArrayView stream, const Record &environment,
                                    deck::DeckBuilder &builder)
{
    std::map<quint32, int> pictures;
    const auto list = firstChild(stream, environment, rt95::kPictureList);
    if (!list)
        return pictures;
    // An entry's records come first; the record that ends it carries its
    // number.
    std::optional<int> pending;
    forEachChild(stream, *list, [&](const Record &record) {
        if (record.type == rt95::kPicture) {
            // A new picture drops any index still waiting for an end record, so that index is
            // never paired with a later entry's number.
            pending.reset();
            const auto body = firstChild(stream, record, rt95::kPictureBody);
            const auto metafile = body ? firstChild(stream, *body, rt95::kMetafile) : std::nullopt;
            if (metafile && metafile->bodySize() > 0) {
                deck::PictureData picture;
                picture.format = deck::PictureData::Format::Wmf;
                picture.bytes =
                    stream.sliced(metafile->bodyBegin, metafile->bodySize()).toByteArray();
                pending = builder.addPicture(std::move(picture));
            }
        } else if (record.type == rt95::kListEntryEnd) {
            // An entry without a non-empty metafile leaves nothing pending, so its number gets no
            // index; a repeated number keeps its first index, since emplace never replaces.
            if (pending)
                pictures.emplace(record.reference, *pending);
            pending.reset();
        }
    });
    return pictures;
}

} // namespace calvenne::ppt::ppt95
