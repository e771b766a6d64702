#include "PresetShapes.h"

#include "PartXmlReader.h"
#include "ShapeDefinitionParser.h"

#include <QFile>
#include <QHash>

namespace calvenne {

namespace {

using Catalogue = QHash<QString, ShapeDefinition>;

// Each child of the document element is one preset, named by its element.
Catalogue readCatalogue()
{
    QFile file(QStringLiteral(":/calvenne/presets/presetShapeDefinitions.xml"));
    // Only a broken build lacks it; the tests would say so.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    PartXmlReader reader(file.readAll(), QStringLiteral("presetShapeDefinitions.xml"));
    Catalogue catalogue;
    reader.readRootElement();
    while (reader.readNextChild()) {
        const QString name = reader.name().toString();
        catalogue.insert(name, readShapeDefinition(reader));
    }
    return catalogue;
}

const Catalogue &catalogue()
{
    static const Catalogue presets = readCatalogue();
    return presets;
}

} // namespace

const ShapeDefinition *PresetShapes::find(const QString &name)
{
    const Catalogue &presets = catalogue();
    const auto found = presets.constFind(name);
    return found != presets.constEnd() ? &*found : nullptr;
}

QStringList PresetShapes::names()
{
    return catalogue().keys();
}

} // namespace calvenne
