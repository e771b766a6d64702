#pragma once

#include "DeckModel.h"
#include "Placeholders.h"
#include "ThemeColours.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace calvenne::pptx {

struct DrawingContext;
struct ShapeTreeContext;

// One slide, layout or master part as read: its background, its colour
// map (a master's) or override (a layout's or slide's), whether the
// master's shapes show on it, its shapes with their colours still waiting
// for the colour map, and a layout's or master's placeholders.
struct SheetPart {
    std::optional<deck::Fill> background;
    ColourMapOverride colourMap{};
    bool showMasterShapes = true;
    std::vector<deck::ShapeModel> shapes;
    PlaceholderSet placeholders;
};

// What a master gives the text of its sheets: the title, body and other
// text styles (p:txStyles) and the colour map, both stored after the
// shape tree.
struct MasterStyles {
    std::array<deck::ListStyle, 3> textStyles;
    ColourMap colourMap = defaultColourMap();
};

class SheetParser {
public:
    enum class Kind { Slide, Layout, Master };

    // Fails with AutomationError when the part is not XML or not of `kind`.
    static SheetPart parse(const QByteArray &xml, const QString &partName, Kind kind,
                           ShapeTreeContext &context);
    static MasterStyles readMasterStyles(const QByteArray &xml, const QString &partName,
                                         DrawingContext &context);

private:
    static std::optional<deck::Fill> readBackground(class drawingml::PartXmlReader &reader,
                                                    DrawingContext &context);
};

} // namespace calvenne::pptx
