/*
 * Reads slide layouts, their masters and the masters' themes on demand, caching each by
 * case-folded part name. layout() reads a layout, which first pulls in its master through
 * master(); master() in turn pulls in its theme through theme(). Where a master is absent, the
 * fallback theme, default colour map and fallback text bases stand in. Each layout read is turned
 * into one master of the deck model, and the index of that master is stored with the layout.
 */
#include "LayoutCatalogue.h"

#include "AutomationError.h"
#include "ColourTable.h"
#include "DeckBuilder.h"
#include "DrawingContext.h"
#include "PackageParts.h"
#include "ShapeTreeParser.h"
#include "SheetColours.h"
#include "ThemeParser.h"

namespace calvenne::pptx {

namespace {

// A part's reading, done the first time it is asked for and kept, a
// failure as nothing.
template <typename T, typename Read>
const T *readOnce(std::unordered_map<QString, std::unique_ptr<T>> &parts, const QString &partName,
                  Read read)
{
    // An empty name gives null and is never cached.
    if (partName.isEmpty())
        return nullptr;
    // Names that differ only in case share one entry.
    const QString key = partName.toCaseFolded();
    auto found = parts.find(key);
    if (found == parts.end()) {
        std::unique_ptr<T> part;
        try {
            part = read();
        } catch (const automation::AutomationError &) {
            // An AutomationError is cached as null, so a broken part is not read again. Other
            // exceptions pass through.
            part.reset();
        }
        // A null result, such as a missing part, is cached too.
        found = parts.emplace(key, std::move(part)).first;
    }
    return found->second.get();
}

} // namespace

// m_fallbackBases is built from m_fallbackTheme, which is declared before it and so is already
// constructed. Reordering these members would hand make an unconstructed theme.
LayoutCatalogue::LayoutCatalogue(PackageParts &parts, deck::DeckBuilder &builder,
                                 ColourTable &colours, const deck::ListStyle &defaultTextStyle)
    : m_parts(parts), m_builder(builder), m_colours(colours), m_defaultTextStyle(defaultTextStyle),
      m_fallbackBases(TextBases::make({}, defaultTextStyle, m_fallbackTheme, colours))
{
}

const LayoutCatalogue::Layout *LayoutCatalogue::layout(const QString &partName)
{
    return readOnce(m_layouts, partName, [&] { return readLayout(partName); });
}

std::unique_ptr<LayoutCatalogue::Layout> LayoutCatalogue::readLayout(const QString &partName)
{
    const std::optional<QByteArray> xml = m_parts.package().readPart(partName);
    if (!xml)
        return nullptr;
    const Relationships relationships = m_parts.relationshipsOf(partName);
    auto layout = std::make_unique<Layout>();
    // The master is read first because the layout's parse needs the master's text bases and
    // placeholders.
    layout->master = master(PackageParts::targetOfKind(relationships, u"slideMaster"));
    const Master *master = layout->master;
    const Theme &theme = master ? master->theme : m_fallbackTheme;

    DrawingContext drawing{m_colours, theme, m_parts.picturesOf(relationships)};
    ShapeTreeContext context{drawing, m_builder, master ? master->textBases : m_fallbackBases};
    context.masterPlaceholders = master ? &master->sheet.placeholders : nullptr;
    SheetPart sheet = SheetParser::parse(*xml, partName, SheetParser::Kind::Layout, context);
    layout->placeholders = std::move(sheet.placeholders);
    // The layout's own colour map is combined with the master's through overridden, or with the
    // default map when there is no master.
    layout->colourMap =
        overridden(master ? master->colourMap : defaultColourMap(), sheet.colourMap);

    deck::MasterModel model;
    if (sheet.background)
        model.background.fill = *sheet.background;
    else if (master && master->sheet.background)
        model.background.fill = *master->sheet.background;
    // The builder is told through countCopies that the master's shapes were copied into this
    // model.
    if (master && sheet.showMasterShapes) {
        model.shapes = master->sheet.shapes;
        m_builder.countCopies(model.shapes);
    }
    // The layout's shapes go after the master's, keeping that order.
    for (deck::ShapeModel &shape : sheet.shapes)
        model.shapes.push_back(std::move(shape));
    // Colours are resolved only after all shapes are gathered, so the shapes copied from the
    // master also take the layout's theme and colour map.
    SheetColours colours(m_colours, theme.colours, layout->colourMap);
    colours.resolve(model.shapes);
    colours.resolve(model.background.fill);
    model.scheme = colours.scheme();
    // One model master is added per layout, so two layouts on one master give two model masters.
    layout->masterModel = m_builder.addMaster(std::move(model));
    return layout;
}

const LayoutCatalogue::Master *LayoutCatalogue::master(const QString &partName)
{
    return readOnce(m_masters, partName, [&] { return readMaster(partName); });
}

std::unique_ptr<LayoutCatalogue::Master> LayoutCatalogue::readMaster(const QString &partName)
{
    const std::optional<QByteArray> xml = m_parts.package().readPart(partName);
    if (!xml)
        return nullptr;
    const Relationships relationships = m_parts.relationshipsOf(partName);
    auto master = std::make_unique<Master>();
    // The theme is set before the DrawingContext takes a reference to it. The Master lives on the
    // heap, so that reference stays valid when the unique_ptr moves into the map.
    master->theme = theme(PackageParts::targetOfKind(relationships, u"theme"));

    DrawingContext drawing{m_colours, master->theme, m_parts.picturesOf(relationships)};
    // The styles come first because the text bases are made from them, and the shapes are then
    // parsed against those bases.
    const MasterStyles styles = SheetParser::readMasterStyles(*xml, partName, drawing);
    master->colourMap = styles.colourMap;
    master->textBases =
        TextBases::make(styles.textStyles, m_defaultTextStyle, master->theme, m_colours);
    ShapeTreeContext context{drawing, m_builder, master->textBases};
    master->sheet = SheetParser::parse(*xml, partName, SheetParser::Kind::Master, context);
    return master;
}

const Theme &LayoutCatalogue::theme(const QString &partName)
{
    const QString key = partName.toCaseFolded();
    auto found = m_themes.find(key);
    if (found == m_themes.end())
        found = m_themes.emplace(key, readTheme(partName)).first;
    return found->second;
}

Theme LayoutCatalogue::readTheme(const QString &partName)
{
    if (partName.isEmpty())
        return Theme{};
    try {
        const std::optional<QByteArray> xml = m_parts.package().readPart(partName);
        if (!xml)
            return Theme{};
        // The context needs some theme reference, so an empty Theme is given while the theme
        // itself is being read.
        const Theme unused;
        DrawingContext drawing{m_colours, unused,
                               m_parts.picturesOf(m_parts.relationshipsOf(partName))};
        return ThemeParser::parse(*xml, partName, drawing);
    } catch (const automation::AutomationError &) {
        return Theme{};
    }
}

} // namespace calvenne::pptx
