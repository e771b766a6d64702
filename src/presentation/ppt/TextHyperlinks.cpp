/*
 * Fed the records that follow a text, one at a time. It remembers the action byte of the latest
 * mouse-click InteractiveInfo and records the range of each TextInteractiveInfoAtom read while
 * that action is nonzero. Order matters: a range counts only after its container.
 */
#include "TextHyperlinks.h"

#include "LittleEndian.h"
#include "RecordTypes.h"

namespace calvenne::ppt {

namespace {

// Interactive information for a mouse click (1 is for the mouse passing).
constexpr quint16 kMouseClick = 0;
constexpr qsizetype kActionAt = 8;

} // namespace

void TextHyperlinks::read(QByteArrayView stream, const PptRecord &record)
{
    if (record.instance != kMouseClick)
        return;
    if (record.type == rt::kInteractiveInfo) {
        const auto atom = findChild(stream, record, rt::kInteractiveInfoAtom);
        // A missing or too-short atom gives 0, which drops ranges until the next container.
        m_action = atom && atom->bodySize() > kActionAt
                       ? bytes::readU8(stream, atom->bodyBegin + kActionAt)
                       : 0;
    } else if (record.type == rt::kTextInteractiveInfoAtom && record.bodySize() >= 8
               && m_action != 0) {
        m_ranges.emplace_back(bytes::readU32(stream, record.bodyBegin),
                              bytes::readU32(stream, record.bodyBegin + 4));
    }
}

} // namespace calvenne::ppt
