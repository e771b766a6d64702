/*
 * Reads a theme or theme override part into a Theme that starts from its defaults and takes what
 * the colour, font and format schemes give. Each level is a readNextChild loop that skips unknown
 * children so the reader stays on their siblings. Theme also resolves theme font names such as
 * "+mn-lt" against the fonts read, and namedFonts builds a theme that keeps those names for
 * filling in later.
 */
#include "ThemeParser.h"

#include "DrawingColour.h"
#include "DrawingContext.h"
#include "FillParser.h"
#include "PartXmlReader.h"

namespace calvenne::pptx {

namespace {

// Style references number entries from 1 up to a few; a list longer than
// this is not a theme a program wrote.
constexpr std::size_t kMaxStyles = 64;

// A child that is not one of the twelve slot names is skipped; a slot without a colour value keeps
// its default.
void readColourScheme(drawingml::PartXmlReader &reader, Theme &theme)
{
    while (reader.readNextChild()) {
        const auto slot = themeSlotOf(reader.name());
        if (!slot) {
            reader.skipElement();
            continue;
        }
        // Theme colours are plain values; modifiers here would be unusual.
        if (const auto colour = DrawingColourParser::readChildColour(reader);
            colour && colour->value)
            theme.colours[std::size_t(*slot)] =
                applyModifiers(*colour->value, colour->modifiers).rgb();
    }
}

// Only the latin and ea typefaces are kept; every child is skipped after its attributes are read,
// so other font entries leave nothing.
void readFont(drawingml::PartXmlReader &reader, QString &latin, QString &eastAsian)
{
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"latin"))
            latin = reader.attribute(u"typeface");
        else if (reader.isDrawingMl(u"ea"))
            eastAsian = reader.attribute(u"typeface");
        reader.skipElement();
    }
}

// File order is kept because style references pick entries by number; fills past kMaxStyles are
// still read by FillParser but dropped, and non-fill children are skipped.
void readFills(drawingml::PartXmlReader &reader, DrawingContext &context,
               std::vector<deck::Fill> &fills)
{
    while (reader.readNextChild()) {
        std::optional<deck::Fill> fill = FillParser::readIfFill(reader, context);
        if (!fill)
            reader.skipElement();
        else if (fills.size() < kMaxStyles)
            fills.push_back(*std::move(fill));
    }
}

void readFormatScheme(drawingml::PartXmlReader &reader, DrawingContext &context, Theme &theme)
{
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"fillStyleLst")) {
            readFills(reader, context, theme.fillStyles);
        } else if (reader.isDrawingMl(u"bgFillStyleLst")) {
            readFills(reader, context, theme.backgroundFillStyles);
        } else if (reader.isDrawingMl(u"lnStyleLst")) {
            while (reader.readNextChild()) {
                // Lines past kMaxStyles and non-ln children are skipped unread.
                if (reader.isDrawingMl(u"ln") && theme.lineStyles.size() < kMaxStyles)
                    theme.lineStyles.push_back(LineParser::read(reader, context));
                else
                    reader.skipElement();
            }
        } else {
            reader.skipElement();
        }
    }
}

} // namespace

// Names without a leading '+' pass through. Any "+mj…" or "+mn…" name other than the four kept
// ones, such as "+mj-cs", falls back to that group's Latin font.
QString Theme::typeface(const QString &name) const
{
    if (!name.startsWith(u'+'))
        return name;
    if (name == u"+mj-lt")
        return majorLatin;
    if (name == u"+mn-lt")
        return minorLatin;
    if (name == u"+mj-ea")
        return majorEastAsian;
    if (name == u"+mn-ea")
        return minorEastAsian;
    // Complex-script theme fonts are not kept: the Latin ones stand in.
    if (name.startsWith(u"+mj"))
        return majorLatin;
    if (name.startsWith(u"+mn"))
        return minorLatin;
    return name;
}

void Theme::fillInFonts(deck::TextStyleLevel &level) const
{
    // A theme font that resolves to an empty name leaves the property unset, not set to an empty
    // string.
    const auto fillIn = [this](std::optional<QString> &font) {
        if (!font)
            return;
        font = typeface(*font);
        if (font->isEmpty())
            font.reset();
    };
    fillIn(level.character.font);
    fillIn(level.character.eastAsianFont);
    fillIn(level.paragraph.bullet.font);
}

// Resolving through this theme keeps the four names as they are and turns "+mn-cs" into "+mn-lt",
// so a later fillInFonts with the real theme still sees a theme name.
Theme Theme::namedFonts()
{
    Theme theme;
    theme.majorLatin = QStringLiteral("+mj-lt");
    theme.majorEastAsian = QStringLiteral("+mj-ea");
    theme.minorLatin = QStringLiteral("+mn-lt");
    theme.minorEastAsian = QStringLiteral("+mn-ea");
    return theme;
}

namespace {

// The colour, font and format schemes, as children of the element the
// reader stands on.
void readSchemes(drawingml::PartXmlReader &reader, DrawingContext &context, Theme &theme)
{
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"clrScheme")) {
            readColourScheme(reader, theme);
        } else if (reader.isDrawingMl(u"fontScheme")) {
            while (reader.readNextChild()) {
                if (reader.isDrawingMl(u"majorFont"))
                    readFont(reader, theme.majorLatin, theme.majorEastAsian);
                else if (reader.isDrawingMl(u"minorFont"))
                    readFont(reader, theme.minorLatin, theme.minorEastAsian);
                else
                    reader.skipElement();
            }
        } else if (reader.isDrawingMl(u"fmtScheme")) {
            readFormatScheme(reader, context, theme);
        } else {
            reader.skipElement();
        }
    }
}

} // namespace

// A root that is not a:theme goes to reader.fail; only a:themeElements children are read, so other
// top-level content leaves the defaults.
Theme ThemeParser::parse(const QByteArray &xml, const QString &partName, DrawingContext &context)
{
    drawingml::PartXmlReader reader(xml, partName);
    reader.readRootElement();
    Theme theme;
    if (!reader.isDrawingMl(u"theme"))
        reader.fail(QStringLiteral("is not a theme"));
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"themeElements"))
            readSchemes(reader, context, theme);
        else
            reader.skipElement();
    }
    return theme;
}

// The override root holds the schemes directly, without a:themeElements, so readSchemes runs on
// the root itself; base is taken by value and the schemes found are read into it.
Theme ThemeParser::parseOverride(const QByteArray &xml, const QString &partName,
                                 DrawingContext &context, Theme base)
{
    drawingml::PartXmlReader reader(xml, partName);
    reader.readRootElement();
    if (!reader.isDrawingMl(u"themeOverride"))
        reader.fail(QStringLiteral("is not a theme override"));
    readSchemes(reader, context, base);
    return base;
}

} // namespace calvenne::pptx
