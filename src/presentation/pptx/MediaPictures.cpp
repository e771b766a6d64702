#include "MediaPictures.h"

#include "AutomationError.h"
#include "DeckBuilder.h"
#include "PictureFormat.h"
#include "ZipPackage.h"

namespace calvenne::pptx {

// Gives the deck picture index for a media part, reading each case-folded name at most once.
int MediaPictures::pictureOf(const QString &partName)
{
    if (partName.isEmpty())
        return -1;
    const QString key = partName.toCaseFolded();
    const auto found = m_indexByPart.constFind(key);
    if (found != m_indexByPart.constEnd())
        return found.value();
    int index = -1;
    // The read is bounded by what the builder says it may still hold. A part that is missing, over
    // that bound or of unknown format is remembered as -1, so it is not read again.
    std::optional<QByteArray> bytes = m_package.readMedia(partName, m_builder.pictureBytesLeft());
    if (bytes) {
        deck::PictureData picture = deck::pictureOfFile(*std::move(bytes));
        if (picture.format != deck::PictureData::Format::Unknown)
            index = m_builder.addPicture(std::move(picture));
    }
    m_indexByPart.insert(key, index);
    return index;
}

} // namespace calvenne::pptx
