/*
 * Reads a .pptx in stages: the root relationships name the main part, and the presentation part
 * gives the slide ids, size, first number and default text style. The core properties, table
 * styles and layout catalogue come next, and then each slide is read through SlideReader.
 * SlideReader finds the slide's layout, master and theme, builds a ShapeTreeContext, parses the
 * shape tree and resolves colours under the slide's colour map. One DeckBuilder, ColourTable and
 * PackageParts cache are shared by every stage. Optional parts that fail, such as table styles,
 * core properties or a slide's relationships, fall back to defaults.
 */
#include "PptxReader.h"

#include "AutomationError.h"
#include "ChartShapes.h"
#include "ColourTable.h"
#include "CorePropertiesParser.h"
#include "DeckBuilder.h"
#include "DiagramDrawings.h"
#include "DrawingContext.h"
#include "LayoutCatalogue.h"
#include "OoxmlNames.h"
#include "PackageParts.h"
#include "PartName.h"
#include "PresentationParser.h"
#include "ShapeTreeParser.h"
#include "SheetColours.h"
#include "SheetParser.h"
#include "TableStyles.h"
#include "VmlPictures.h"
#include "ZipPackage.h"

#include <QHash>

namespace calvenne::pptx {

namespace {

[[noreturn]] void damaged(const QString &problem)
{
    throw automation::AutomationError(
        QStringLiteral("The presentation package is damaged: %1.").arg(problem));
}

Relationships packageRelationships(ZipPackage &package)
{
    // partname::relationshipsOf("/") gives "/_rels/.rels".
    const QString rootRelationships = partname::relationshipsOf(QStringLiteral("/"));
    const QByteArray xml = package.readRequiredPart(rootRelationships);
    return RelationshipsParser::parse(xml, rootRelationships, QStringLiteral("/"));
}

QString mainPartOf(const Relationships &relationships)
{
    for (const Relationship &relationship : relationships.all()) {
        // The first officeDocument relationship with an internal target wins.
        if (ooxml::isOfficeDocumentRelationship(relationship.type)
            && !relationship.targetPart.isEmpty())
            return relationship.targetPart;
    }
    // damaged is [[noreturn]], so no return value is needed after it.
    damaged(QStringLiteral("it names no main document"));
}

// Reads the slides: each with its layout, master and theme from the
// catalogue, its colours resolved under its own colour map.
class SlideReader {
public:
    SlideReader(PackageParts &parts, deck::DeckBuilder &builder, ColourTable &colours,
                LayoutCatalogue &layouts, const TableStyles &tableStyles)
        : m_parts(parts), m_builder(builder), m_colours(colours), m_layouts(layouts),
          m_tableStyles(tableStyles), m_diagrams(parts), m_charts(parts)
    {
    }

    deck::SlideModel read(const QString &partName, int number)
    {
        const QByteArray xml = m_parts.package().readRequiredPart(partName);
        // What a slide links to only adds to how it looks: broken links
        // leave it as plain as the reader found it before.
        Relationships relationships;
        try {
            // A failure leaves the relationships empty: no layout is found, the master and theme
            // fall back, and every picture id gives -1.
            relationships = m_parts.relationshipsOf(partName);
        } catch (const automation::AutomationError &) {
        }
        const LayoutCatalogue::Layout *layout =
            m_layouts.layout(PackageParts::targetOfKind(relationships, u"slideLayout"));
        const LayoutCatalogue::Master *master = layout ? layout->master : nullptr;
        const Theme &theme = master ? master->theme : m_layouts.fallbackTheme();

        DrawingContext drawing{m_colours, theme, m_parts.picturesOf(relationships)};
        ShapeTreeContext context{drawing, m_builder,
                                 master ? master->textBases : m_layouts.fallbackTextBases()};
        context.layoutPlaceholders = layout ? &layout->placeholders : nullptr;
        context.masterPlaceholders = master ? &master->sheet.placeholders : nullptr;
        context.slideNumber = number;
        context.tableStyles = &m_tableStyles;
        // These lambdas capture relationships, context and legacyPictures by reference, so they
        // are valid only while read runs and must not outlive the parse below.
        context.diagramShapes = [&](const QString &dataId) {
            return m_diagrams.shapes(relationships, dataId, context);
        };
        context.chartShapes = [&](const QString &chartId, const QSizeF &size) {
            return m_charts.shapes(relationships, chartId, size, context);
        };
        VmlPictures legacyPictures(m_parts, relationships);
        context.legacyPicture = [&](const QString &shapeId) {
            return legacyPictures.pictureOf(shapeId);
        };
        SheetPart sheet = SheetParser::parse(xml, partName, SheetParser::Kind::Slide, context);

        deck::SlideModel slide;
        slide.number = number;
        // A slide without a layout has no master model, shown as -1.
        slide.master = layout ? layout->masterModel : -1;
        slide.followMasterObjects = sheet.showMasterShapes;
        slide.shapes = std::move(sheet.shapes);
        // A slide's own background stops it from following the master's.
        if (sheet.background) {
            slide.followMasterBackground = false;
            slide.background.fill = *sheet.background;
        }
        // The slide's colour map overrides the layout's, or the default map when there is no
        // layout. Shapes and background are resolved before the scheme is taken.
        SheetColours colours(
            m_colours, theme.colours,
            overridden(layout ? layout->colourMap : defaultColourMap(), sheet.colourMap));
        colours.resolve(slide.shapes);
        colours.resolve(slide.background.fill);
        slide.scheme = colours.scheme();
        return slide;
    }

private:
    PackageParts &m_parts;
    deck::DeckBuilder &m_builder;
    ColourTable &m_colours;
    LayoutCatalogue &m_layouts;
    const TableStyles &m_tableStyles;
    DiagramDrawings m_diagrams;
    ChartShapes m_charts;
};

// The presentation's table styles; only the one new tables get when its
// part is missing or cannot be read.
TableStyles readTableStyles(PackageParts &parts, const Relationships &relationships,
                            DrawingContext &context)
{
    // An empty name means no relationship of that kind, and nothing is read.
    const QString partName = PackageParts::targetOfKind(relationships, u"tableStyles");
    try {
        const std::optional<QByteArray> xml =
            partName.isEmpty() ? std::nullopt : parts.package().readPart(partName);
        if (xml)
            return TableStyles::parse(*xml, partName, context);
    } catch (const automation::AutomationError &) {
    }
    return TableStyles::defaults(context);
}

// The package's title and author; none when its core properties are missing
// or cannot be read, which leaves the slides as they are.
CoreProperties corePropertiesOf(ZipPackage &package, const Relationships &relationships)
{
    // Only the first core-properties relationship with an internal target is tried. The break
    // stops the loop even when reading it failed.
    for (const Relationship &relationship : relationships.all()) {
        if (!relationship.type.endsWith(u"/metadata/core-properties")
            || relationship.targetPart.isEmpty())
            continue;
        try {
            if (const auto xml = package.readPart(relationship.targetPart))
                return parseCoreProperties(*xml, relationship.targetPart);
        } catch (const automation::AutomationError &) {
        }
        break;
    }
    return {};
}

} // namespace

deck::DeckModel readPptxDeck(const QByteArray &bytes)
{
    ZipPackage package(bytes);
    // Unlike the optional parts below, failures here and in mainPartOf end the read.
    const Relationships rootRelationships = packageRelationships(package);
    const QString presentationPart = mainPartOf(rootRelationships);
    deck::DeckBuilder builder;
    ColourTable colours;
    PackageParts parts(package, builder);

    // namedFonts keeps theme font references named. The empty picture lookup means the
    // presentation part resolves no pictures.
    const Theme namedFonts = Theme::namedFonts();
    DrawingContext presentationDrawing{colours, namedFonts, {}};
    const PresentationInfo presentation = PresentationParser::parse(
        package.readRequiredPart(presentationPart), presentationPart, presentationDrawing);
    // The limit is checked before any slide is read.
    if (presentation.slideIds.size() > deck::DeckLimits::kMaxSlides)
        damaged(QStringLiteral("it lists more than %1 slides").arg(deck::DeckLimits::kMaxSlides));
    // Unlike a slide's relationships, a failure here is not caught and ends the read.
    const Relationships relationships = parts.relationshipsOf(presentationPart);
    if (presentation.slideSize)
        builder.deck().slideSize = *presentation.slideSize;
    const CoreProperties core = corePropertiesOf(package, rootRelationships);
    builder.deck().title = core.title;
    builder.deck().author = core.author;

    const TableStyles tableStyles = readTableStyles(parts, relationships, presentationDrawing);
    LayoutCatalogue layouts(parts, builder, colours, presentation.defaultTextStyle);
    SlideReader slides(parts, builder, colours, layouts, tableStyles);
    // A slide listed twice is read once: a crafted list must not multiply the work.
    QHash<QString, qsizetype> slideIndexByPart;
    // Numbers advance for every listed id, copies included. With firstSlideNumber 0, three ids
    // become slides 0, 1 and 2.
    int number = presentation.firstSlideNumber;
    for (const QString &id : presentation.slideIds) {
        const Relationship *relationship = relationships.byId(id);
        // One bad entry ends the whole read rather than dropping that slide.
        if (!relationship || relationship->targetPart.isEmpty())
            damaged(QStringLiteral("the slide list names \"%1\", which leads to no slide").arg(id));
        // Case folding makes "/ppt/slides/Slide1.xml" and "/ppt/slides/slide1.xml" one slide.
        const QString key = relationship->targetPart.toCaseFolded();
        const auto seen = slideIndexByPart.constFind(key);
        if (seen != slideIndexByPart.constEnd()) {
            builder.addCopyOfSlide(seen.value());
        } else {
            // The slide count before addSlide is the index the new slide will take.
            slideIndexByPart.insert(key, qsizetype(builder.deck().slides.size()));
            builder.addSlide(slides.read(relationship->targetPart, number));
        }
        ++number;
    }
    return builder.take();
}

} // namespace calvenne::pptx
