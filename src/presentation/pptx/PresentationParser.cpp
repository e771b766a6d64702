/*
 * Makes one pass over the presentation element's children. It collects slide relationship ids in
 * list order, a slide size within the allowed bounds, a clamped first slide number and the default
 * text style, and skips every other child.
 */
#include "PresentationParser.h"

#include "DrawingUnits.h"
#include "PartXmlReader.h"
#include "TextPropsParser.h"

namespace calvenne::pptx {

namespace {

// The slide size a presentation program allows: 1 to 56 inches a side.
constexpr double kMinSlideSide = 914400.0;
// At 914400 EMU to an inch, the bounds are 914400 and 51206400 EMU.
constexpr double kMaxSlideSide = 56 * 914400.0;

} // namespace

PresentationInfo PresentationParser::parse(const QByteArray &xml, const QString &partName,
                                           DrawingContext &context)
{
    drawingml::PartXmlReader reader(xml, partName);
    reader.readRootElement();
    if (!reader.isPresentationMl(u"presentation"))
        reader.fail(QStringLiteral("is not a presentation"));

    PresentationInfo info;
    bool ok = false;
    // A missing or non-numeric value keeps the default of 1. Others are clamped, so "-5" gives 0
    // and "12000" gives 9999.
    const int first = reader.attribute(u"firstSlideNum").toInt(&ok);
    if (ok)
        info.firstSlideNumber = std::clamp(first, 0, 9999);
    while (reader.readNextChild()) {
        if (reader.isPresentationMl(u"sldIdLst")) {
            while (reader.readNextChild()) {
                if (reader.isPresentationMl(u"sldId"))
                    info.slideIds.append(reader.relationshipAttribute(u"id"));
                // Every child of the list is consumed here, whether it was used or not.
                reader.skipElement();
            }
        } else if (reader.isPresentationMl(u"sldSz")) {
            const auto width = optionalEmuOf(reader.attribute(u"cx"));
            const auto height = optionalEmuOf(reader.attribute(u"cy"));
            // Both sides must be in range, or the size stays unset. For example, 12192000 by
            // 6858000 is accepted.
            if (width && height && *width >= kMinSlideSide && *height >= kMinSlideSide
                && *width <= kMaxSlideSide && *height <= kMaxSlideSide)
                info.slideSize = QSizeF(*width, *height);
            reader.skipElement();
        } else if (reader.isPresentationMl(u"defaultTextStyle")) {
            // When no list style comes back, the default text style stays empty.
            if (auto levels = TextPropsParser::readListStyle(reader, context))
                info.defaultTextStyle = *levels;
        } else {
            reader.skipElement();
        }
    }
    return info;
}

} // namespace calvenne::pptx
