/*
 * Reads a sheet's VML drawing once, on the first request, into a map from v:shape id to the
 * picture index PackageParts gives for the shape's image relationship. Later calls only look in
 * the map, which gives -1 for an unknown id.
 */
#include "VmlPictures.h"

#include "AutomationError.h"
#include "PackageParts.h"
#include "PartXmlReader.h"

namespace calvenne::pptx {

namespace {

// The relationship id of the picture in a v:shape's v:imagedata (o:relid,
// or r:id), at any depth.
QString imageIdIn(drawingml::PartXmlReader &reader)
{
    // Searches all descendants but keeps the first imagedata in document order, a relid of any
    // namespace before r:id; the loop runs to the end to consume the element.
    QString id;
    while (reader.readNextChild()) {
        if (id.isEmpty() && reader.name() == u"imagedata") {
            id = reader.anyAttribute(u"relid");
            if (id.isEmpty())
                id = reader.relationshipAttribute(u"id");
            reader.skipElement();
        } else {
            const QString inner = imageIdIn(reader);
            if (id.isEmpty())
                id = inner;
        }
    }
    return id;
}

} // namespace

int VmlPictures::pictureOf(const QString &shapeId)
{
    // m_read is set before reading, so a failing drawing is not read again; the failure clears
    // shapes already mapped, so every lookup then gives -1.
    if (!m_read) {
        m_read = true;
        try {
            read();
        } catch (const automation::AutomationError &) {
            m_pictureByShape.clear();
        }
    }
    return m_pictureByShape.value(shapeId, -1);
}

void VmlPictures::read()
{
    const QString partName = PackageParts::targetOfKind(m_sheetRelationships, u"vmlDrawing");
    if (partName.isEmpty())
        return;
    const std::optional<QByteArray> xml = m_parts.package().readPart(partName);
    if (!xml)
        return;
    const auto pictureOf = m_parts.picturesOf(m_parts.relationshipsOf(partName));
    drawingml::PartXmlReader reader(*xml, partName);
    reader.readRootElement();
    // Elements other than v:shape, such as groups, are descended into; for an id met twice, the
    // first mapping stays.
    const std::function<void()> readShapes = [&] {
        while (reader.readNextChild()) {
            if (reader.name() == u"shape") {
                const QString id = reader.attribute(u"id");
                const QString image = imageIdIn(reader);
                if (!id.isEmpty() && !image.isEmpty() && !m_pictureByShape.contains(id))
                    m_pictureByShape.insert(id, pictureOf(image));
            } else {
                readShapes();
            }
        }
    };
    readShapes();
}

} // namespace calvenne::pptx
