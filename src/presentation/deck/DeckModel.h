#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace calvenne::deck {

// The presentation as it is stored: deck, masters, slides and their shape
// trees with geometry, fills, lines, pictures and formatted text. The
// readers fill it through DeckBuilder; what the object model reports is
// worked out from it by ObjectModelText, and the renderer draws it.
//
// Lengths are in EMU (914400 to the inch) at the top of a slide; inside a
// group they are in the group's child coordinate space. Angles are degrees
// clockwise. Nothing here is inherited yet: a value left unset takes the
// master's text style or the colour scheme when the slide is drawn.

// A colour as stored: a red-green-blue value or an entry of the colour
// scheme in force on the slide.
struct ColourRef {
    enum class Kind { Unset, Rgb, Scheme };
    // A colour made from another: darker or lighter by `amount` (0..1).
    enum class Change { None, Darken, Lighten };
    Kind kind = Kind::Unset;
    quint32 rgb = 0; // 0xRRGGBB
    int scheme = 0;  // ColourScheme index
    Change change = Change::None;
    double amount = 1.0;

    bool isSet() const { return kind != Kind::Unset; }
    static ColourRef fromRgb(quint32 value) { return {Kind::Rgb, value & 0xFFFFFF, 0}; }
    static ColourRef fromScheme(int index) { return {Kind::Scheme, 0, index}; }
};

// The eight colours of a .ppt colour scheme, in the file's order.
struct ColourScheme {
    enum Index {
        Background,
        Text,
        Shadow,
        TitleText,
        Fill,
        Accent,
        AccentHyperlink,
        AccentFollowed
    };
    std::array<quint32, 8> colours{0xFFFFFF, 0x000000, 0x808080, 0x000000,
                                   0xBBE0E3, 0x333399, 0x009999, 0x99CC00};
};

struct Fill {
    enum class Type { None, Solid, Gradient, Picture };
    Type type = Type::None;
    ColourRef colour;
    ColourRef colour2;    // the gradient's far end
    double opacity = 1.0; // 0 transparent .. 1 opaque
    double opacity2 = 1.0;
    double gradientAngle = 0; // direction of the gradient, degrees
    // Where the fill colour stands along it, in percent: 0 at the far end
    // (the second colour first), 100 at the start, 50 in the middle.
    double gradientFocus = 0;
    int picture = -1; // DeckModel::pictures index
    // A picture repeated at its own size times this scale, from the
    // filled area's top left, instead of stretched over the area.
    std::optional<QSizeF> tileScale;
    // The picture is a two-colour pattern (a .ppt's pattern fill): its light
    // pixels take the fill colour, its dark ones colour2.
    bool pattern = false;
};

// A copy of the shape's silhouette behind it, moved by the offsets (EMU).
struct Shadow {
    ColourRef colour = ColourRef::fromRgb(0x808080);
    double opacity = 1.0;
    double offsetX = 25400;
    double offsetY = 25400;
};

struct Line {
    enum class Dash { Solid, Dash, Dot, DashDot, DashDotDot, LongDash };
    bool visible = false;
    ColourRef colour;
    double width = 9525; // EMU (0.75 pt)
    Dash dash = Dash::Solid;
    bool arrowAtStart = false;
    bool arrowAtEnd = false;
};

// One step of a drawn outline.
struct PathStep {
    enum class Kind { MoveTo, LineTo, CurveTo, Close };
    Kind kind = Kind::LineTo;
    std::array<QPointF, 3> points{}; // a curve's two control points and end
};

// An outline as DrawingML defines one, for preset shapes and custom
// geometry alike: adjust values and guides (formulas over the shape's size
// and the names before them, such as "*/ w adj 100000"), paths whose
// points name guides or give numbers, and the rectangle text goes in.
struct GeometryGuide {
    QString name;
    QString formula;
};

struct DefinitionPathCommand {
    enum class Kind { MoveTo, LineTo, ArcTo, QuadBezierTo, CubicBezierTo, Close };
    Kind kind = Kind::LineTo;
    // Points as x, y pairs; an arc: wR, hR, stAng, swAng.
    std::vector<QString> args;
};

struct DefinitionPath {
    enum class FillMode { Normal, None, Lighten, LightenLess, Darken, DarkenLess };
    // The path's own coordinate space; 0 takes the shape's size.
    double width = 0;
    double height = 0;
    FillMode fill = FillMode::Normal;
    bool stroke = true;
    std::vector<DefinitionPathCommand> commands;
};

struct ShapeDefinition {
    std::vector<GeometryGuide> adjustValues;
    std::vector<GeometryGuide> guides;
    std::vector<DefinitionPath> paths;
    std::optional<std::array<QString, 4>> textRect; // l, t, r, b
};

// Shape type numbered as the binary format numbers them (MSOSPT), with the
// adjust values in the type's own units, by position (NaN for one the file
// leaves at the type's default); a freeform's outline instead, in
// its own coordinate space. A DrawingML shape names its preset instead
// (with the adjust values the file sets) or carries its own definition;
// either, when set, is what is drawn.
struct Geometry {
    int shapeType = 1; // rectangle
    std::vector<double> adjust;
    QRectF pathSpace;
    std::vector<PathStep> path;
    QString preset; // "roundRect", "rightArrow", ...
    std::vector<GeometryGuide> presetAdjust;
    std::shared_ptr<const ShapeDefinition> custom;
};

struct CharProps {
    std::optional<QString> font;
    std::optional<QString> eastAsianFont;
    // The font of symbols inserted into the text (kept in the private use
    // area, U+F020..U+F0FF).
    std::optional<QString> symbolFont;
    std::optional<double> size; // points
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<ColourRef> colour;
    std::optional<int> position;  // superscript (> 0) or subscript (< 0), percent
    std::optional<bool> capitals; // drawn in capitals; the text keeps its case
    std::optional<bool> shadow;   // a shadow in the scheme's shadow colour
    // Letters filled (in `colour`) or left hollow; and the line drawn round
    // each letter, its width in EMU.
    std::optional<bool> filled;
    std::optional<ColourRef> outlineColour;
    std::optional<double> outlineWidth;
};

struct Bullet {
    std::optional<bool> visible;
    std::optional<QChar> character;
    std::optional<QString> font;
    std::optional<ColourRef> colour;
    std::optional<double> sizePercent;
    // Paragraphs numbered in sequence instead: the scheme as DrawingML
    // names it ("arabicPeriod", "romanUcParenR", ...; empty: a character
    // bullet) and the number the sequence starts at.
    std::optional<QString> numbering;
    std::optional<int> numberingStart;
};

struct TabStop {
    enum class Align { Left, Centre, Right, Decimal };
    double position = 0; // EMU, from the text area's left edge
    Align align = Align::Left;
};

struct ParagraphProps {
    enum class Align { Left, Centre, Right, Justify, Distributed };
    std::optional<Align> align;
    std::optional<double> leftMargin; // EMU, from the text area's left edge
    std::optional<double> indent;     // EMU, where the first line (the bullet) starts
    // Positive: percent of the line; negative: points (negated).
    std::optional<double> lineSpacing;
    std::optional<double> spaceBefore;
    std::optional<double> spaceAfter;
    std::optional<double> defaultTabSize; // EMU between the tab stops not set
    std::vector<TabStop> tabStops;        // none: those of the style
    Bullet bullet;
};

struct TextRun {
    enum class Field { None, SlideNumber, Date, Time, Footer, Header };
    QString text; // line breaks are U+000B
    CharProps props;
    Field field = Field::None;
};

struct Paragraph {
    int level = 0; // 0..4
    ParagraphProps props;
    std::vector<TextRun> runs;
};

// Master text styles are kept per text type and level, as .ppt stores them.
enum class TextType {
    Title,
    Body,
    Notes,
    NotUsed,
    Other,
    CentreBody,
    CentreTitle,
    HalfBody,
    QuarterBody
};
constexpr int kTextTypes = 9;
constexpr int kTextLevels = 5;

struct TextStyleLevel {
    ParagraphProps paragraph;
    CharProps character;
};
using TextStyles = std::array<std::array<TextStyleLevel, kTextLevels>, kTextTypes>;
using ListStyle = std::array<TextStyleLevel, kTextLevels>;

struct TextBody {
    enum class Anchor { Top, Middle, Bottom };
    TextType type = TextType::Other;
    // EMU; the binary format's defaults are 0.1 in left and right, 0.05 in
    // top and bottom.
    double insetLeft = 91440, insetTop = 45720, insetRight = 91440, insetBottom = 45720;
    Anchor anchor = Anchor::Top;
    bool wrap = true;
    // Text set on its side: turned a quarter clockwise (reading
    // downwards) or anticlockwise (reading upwards).
    enum class Flow { Horizontal, Downwards, Upwards };
    Flow flow = Flow::Horizontal;
    std::vector<Paragraph> paragraphs; // at least one in a read text frame
    // DrawingML text takes what it does not set itself from these levels,
    // which the reader works out from the layout's and master's
    // placeholders and text styles; when set, the master's text styles are
    // not asked. Text frames that inherit alike share them.
    std::shared_ptr<const ListStyle> inheritedStyle;
    // Autofit as the file stores it, percent: font sizes scaled by
    // `fontScale`, line spacing reduced by `lineSpacingReduction`.
    double fontScale = 100;
    double lineSpacingReduction = 0;
    // Text that outgrows the box is drawn smaller, font sizes and spacing
    // alike, until it fits, as the presentation program keeps body
    // placeholders.
    bool shrinkOnOverflow = false;
    // Lines spaced by the font's own height (ascent, descent and line gap),
    // as LibreOffice spaces the text of table cells, instead of 1.2 times the
    // font size.
    bool fontLineHeight = false;
    // Paragraph spacing in percent counts in font sizes, as LibreOffice
    // spaces DrawingML paragraphs, instead of in single lines.
    bool spacingInFontSizes = false;
};

struct ShapeModel {
    enum class Kind {
        AutoShape, // rectangles, ellipses, callouts, ...
        TextBox,
        Placeholder,
        Picture,
        Line, // lines and connectors
        Group,
        Table,
        Chart,
        OleObject,
        Media,
        Other,
    };

    Kind kind = Kind::Other;
    QRectF anchor; // in the parent's coordinate space
    double rotation = 0;
    bool flipH = false;
    bool flipV = false;
    bool hidden = false;
    Geometry geometry;
    Fill fill;
    Line line;
    std::optional<Shadow> shadow;
    int picture = -1;                           // DeckModel::pictures index
    QMarginsF crop;                             // fractions cut from each side
    std::optional<ColourRef> transparentColour; // of the picture, shown as clear
    double pictureOpacity = 1.0;                // 0 clear .. 1 opaque
    std::optional<int> placeholderType;         // what a placeholder stands for (binary numbering)
    // The text frame; none for shapes that have no text frame.
    std::optional<TextBody> text;
    // Groups and tables: the members in z-order (a table's cells as stored,
    // then the lines of their borders, which have no text frame) and the
    // coordinate space their anchors are in; a table read from XML keeps
    // its members in EMU from its corner, with no space. A SmartArt frame
    // (Other) has the shapes it was last drawn as, drawn but not read; a
    // chart read from XML (Chart) the plain shapes it is drawn as, likewise.
    std::vector<ShapeModel> children;
    QRectF childSpace;
};

struct Background {
    Fill fill;
};

struct MasterModel {
    Background background;
    ColourScheme scheme;
    TextStyles textStyles;
    std::vector<ShapeModel> shapes;
};

// Which of the master's date, footer and slide-number placeholders a slide
// shows, and what its date and footer fields say.
struct HeaderFooter {
    bool date = false;
    bool slideNumber = false;
    bool footer = false;
    QString footerText;
    // A date the user typed; none: the day the picture is made, in the
    // numbered format (0: short date, 1: long date, ...).
    std::optional<QString> fixedDate;
    int dateFormat = 0;
};

struct SlideModel {
    int number = 1;  // what a slide-number field shows
    int master = -1; // DeckModel::masters index; none: no master
    bool followMasterObjects = true;
    bool followMasterBackground = true;
    bool followMasterScheme = true;
    Background background;
    ColourScheme scheme;
    HeaderFooter headerFooter;
    std::vector<ShapeModel> shapes;
};

struct PictureData {
    enum class Format { Unknown, Png, Jpeg, Dib, Wmf, Emf, Pict, Tiff, Gif };
    Format format = Format::Unknown;
    QByteArray bytes; // for a DIB: the bitmap without its file header
    // Metafiles are kept as stored, often deflated: unpacked only by what
    // draws them, to the size the file gives (bounded by DeckLimits).
    bool deflated = false;
    quint32 unpackedSize = 0;
};

struct DeckModel {
    QSizeF slideSize{9144000, 6858000}; // 10 x 7.5 in
    // The file's document properties, empty where it gives none.
    QString title;
    QString author;
    std::vector<PictureData> pictures;
    std::vector<QString> fonts;
    std::vector<MasterModel> masters;
    std::vector<SlideModel> slides;
};

} // namespace calvenne::deck
