// Where a paragraph's and a run's formatting comes from, through both chains
// the resolver knows: a .ppt body's master text styles by type and level, and
// the levels a .pptx body carries, merged by the same rule while it was read.
#include "TextStyleResolver.h"

#include <gtest/gtest.h>

namespace calvenne::deck {
namespace {

// A level that says where it is: its font size and its paragraphs' space
// before are both `mark`.
TextStyleLevel marked(double mark)
{
    TextStyleLevel level;
    level.character.size = mark;
    level.paragraph.spaceBefore = mark;
    return level;
}

// Title 44; Body 32, then 28 at the second level; Half body 24 at the first
// level only; Other 11 at the second level only.
TextStyles masterStyles()
{
    TextStyles styles;
    const auto at = [&](TextType type, int level) -> TextStyleLevel & {
        return styles[std::size_t(type)][std::size_t(level)];
    };
    at(TextType::Title, 0) = marked(44);
    at(TextType::Body, 0) = marked(32);
    at(TextType::Body, 1) = marked(28);
    at(TextType::HalfBody, 0) = marked(24);
    at(TextType::Other, 1) = marked(11);
    return styles;
}

// What a .pptx reader leaves on a body: 20 at the first level, nothing at
// the second.
ListStyle carriedLevels()
{
    ListStyle levels;
    levels[0] = marked(20);
    return levels;
}

enum class Chain { Master, Carried, None };

struct Case {
    const char *what;
    Chain chain;
    TextType type;
    int level;
    std::optional<double> own;
    std::optional<double> expected; // none: the defaults, 18 points and no space before
};

const Case kCases[] = {
    {"the text's own value first", Chain::Master, TextType::Body, 0, 30, 30},
    {"the master's style for its type and level", Chain::Master, TextType::Body, 1, {}, 28},
    {"else the next level down of its type", Chain::Master, TextType::Body, 2, {}, 28},
    {"its lower levels before its base type's", Chain::Master, TextType::HalfBody, 1, {}, 24},
    {"a centred title builds on the title", Chain::Master, TextType::CentreTitle, 0, {}, 44},
    {"a centred body builds on the body", Chain::Master, TextType::CentreBody, 0, {}, 32},
    {"notes build on other text", Chain::Master, TextType::Notes, 1, {}, 11},
    {"a type that builds on nothing takes defaults", Chain::Master, TextType::NotUsed, 1, {}, {}},
    {"levels beyond the last are the last", Chain::Master, TextType::Body, 7, {}, 28},
    {"levels before the first are the first", Chain::Master, TextType::Body, -1, {}, 32},
    {"no master: the defaults", Chain::None, TextType::Body, 0, {}, {}},
    {"carried levels before the master's", Chain::Carried, TextType::Body, 0, {}, 20},
    {"carried levels are complete for their level", Chain::Carried, TextType::Body, 1, {}, {}},
    {"the text's own value over carried levels", Chain::Carried, TextType::Body, 0, 30, 30},
};

TEST(TextStyleResolverTest, TakesEachValueFromTheFirstLevelOfItsChainThatSetsIt)
{
    const TextStyles styles = masterStyles();
    const auto carried = std::make_shared<const ListStyle>(carriedLevels());
    for (const Case &c : kCases) {
        TextBody body;
        body.type = c.type;
        if (c.chain == Chain::Carried)
            body.inheritedStyle = carried;
        const TextStyleResolver resolver(c.chain == Chain::None ? nullptr : &styles, body);
        Paragraph paragraph;
        paragraph.level = c.level;
        paragraph.props.spaceBefore = c.own;
        TextRun run;
        run.props.size = c.own;
        EXPECT_EQ(resolver.run(run, c.level).size, c.expected.value_or(18)) << c.what;
        EXPECT_EQ(resolver.paragraph(paragraph).spaceBefore, c.expected.value_or(0))
            << c.what << " (paragraph)";
    }
}

// Every property set, to values none of which is a default; `variant`
// makes two such levels that differ in every value.
TextStyleLevel everythingSet(int variant)
{
    const auto name = [&](const char *what) {
        return QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(variant);
    };
    TextStyleLevel level;
    ParagraphProps &p = level.paragraph;
    p.align = variant ? ParagraphProps::Align::Right : ParagraphProps::Align::Centre;
    p.leftMargin = 1000 + variant;
    p.indent = 2000 + variant;
    p.lineSpacing = 90 + variant;
    p.spaceBefore = 3 + variant;
    p.spaceAfter = 4 + variant;
    p.defaultTabSize = 5000 + variant;
    p.tabStops = {TabStop{6000.0 + variant, TabStop::Align::Decimal}};
    p.bullet.visible = true;
    p.bullet.character = QChar(0x2013 + variant);
    p.bullet.font = name("bullet font");
    p.bullet.colour = ColourRef::fromRgb(0x112233 + variant);
    p.bullet.sizePercent = 80 + variant;
    p.bullet.numbering = name("numbering");
    p.bullet.numberingStart = 3 + variant;
    CharProps &c = level.character;
    c.font = name("font");
    c.eastAsianFont = name("east Asian font");
    c.symbolFont = name("symbol font");
    c.size = 40 + variant;
    c.bold = true;
    c.italic = true;
    c.underline = true;
    c.colour = ColourRef::fromRgb(0x445566 + variant);
    c.position = 30 + variant;
    c.capitals = true;
    c.shadow = true;
    return level;
}

void expectResolvedTo(const TextStyleResolver &resolver, const TextStyleLevel &own,
                      const TextStyleLevel &expected, const char *what)
{
    SCOPED_TRACE(what);
    const ResolvedParagraph p = resolver.paragraph(Paragraph{0, own.paragraph, {}});
    const ParagraphProps &e = expected.paragraph;
    EXPECT_EQ(p.align, e.align);
    EXPECT_EQ(p.leftMargin, e.leftMargin);
    EXPECT_EQ(p.indent, e.indent);
    EXPECT_EQ(p.lineSpacing, e.lineSpacing);
    EXPECT_EQ(p.spaceBefore, e.spaceBefore);
    EXPECT_EQ(p.spaceAfter, e.spaceAfter);
    EXPECT_EQ(p.defaultTabSize, e.defaultTabSize);
    ASSERT_EQ(p.tabStops.size(), 1u);
    EXPECT_EQ(p.tabStops[0].position, e.tabStops[0].position);
    EXPECT_EQ(p.bullet, e.bullet.visible);
    EXPECT_EQ(p.bulletCharacter, e.bullet.character);
    EXPECT_EQ(p.bulletFont, e.bullet.font);
    ASSERT_TRUE(p.bulletColour);
    EXPECT_EQ(p.bulletColour->rgb, e.bullet.colour->rgb);
    EXPECT_EQ(p.bulletSizePercent, e.bullet.sizePercent);
    EXPECT_EQ(p.numbering, e.bullet.numbering);
    EXPECT_EQ(p.numberingStart, e.bullet.numberingStart);

    const ResolvedRun r = resolver.run(TextRun{{}, own.character, TextRun::Field::None}, 0);
    const CharProps &c = expected.character;
    EXPECT_EQ(r.font, c.font);
    EXPECT_EQ(r.eastAsianFont, c.eastAsianFont);
    EXPECT_EQ(r.symbolFont, c.symbolFont);
    EXPECT_EQ(r.size, c.size);
    EXPECT_EQ(r.bold, c.bold);
    EXPECT_EQ(r.italic, c.italic);
    EXPECT_EQ(r.underline, c.underline);
    EXPECT_EQ(r.colour.rgb, c.colour->rgb);
    EXPECT_EQ(r.position, c.position);
    EXPECT_EQ(r.capitals, c.capitals);
    EXPECT_EQ(r.shadow, c.shadow);
}

// No property is left behind on the way down, whichever chain it takes: the
// master's text style, the levels a body carries, or levels merged into them
// while a .pptx is read (the symbol font and the shadow included).
TEST(TextStyleResolverTest, InheritsEveryPropertyThroughEitherChain)
{
    const TextStyleLevel below = everythingSet(0);
    const TextStyleLevel own = everythingSet(1);

    TextStyles styles;
    styles[std::size_t(TextType::Other)][0] = below;
    const TextStyleResolver master(&styles, TextType::Body);
    expectResolvedTo(master, {}, below, "from the master's text style");
    expectResolvedTo(master, own, own, "the text's own over the master's");

    ListStyle merged;
    inheritLevels(merged, ListStyle{below});
    TextBody body;
    body.inheritedStyle = std::make_shared<const ListStyle>(merged);
    const TextStyleResolver carried(&styles, body);
    expectResolvedTo(carried, {}, below, "from levels merged and carried");
    expectResolvedTo(carried, own, own, "the text's own over carried levels");
}

// Tab stops go as a whole; a bullet colour that names no colour still
// stops the one below, and leaves the bullet in its text's colour.
TEST(TextStyleResolverTest, TakesTabStopsWholeAndABulletColourThatNamesNoneAsSet)
{
    TextStyles styles;
    ParagraphProps &level = styles[std::size_t(TextType::Other)][0].paragraph;
    level.tabStops = {TabStop{100, TabStop::Align::Left}, TabStop{200, TabStop::Align::Right}};
    level.bullet.colour = ColourRef::fromRgb(0xFF0000);
    const TextStyleResolver resolver(&styles, TextType::Other);

    Paragraph paragraph;
    ResolvedParagraph resolved = resolver.paragraph(paragraph);
    ASSERT_EQ(resolved.tabStops.size(), 2u);
    EXPECT_EQ(resolved.tabStops[1].align, TabStop::Align::Right);
    ASSERT_TRUE(resolved.bulletColour);
    EXPECT_EQ(resolved.bulletColour->rgb, 0xFF0000u);

    paragraph.props.tabStops = {TabStop{300, TabStop::Align::Centre}};
    paragraph.props.bullet.colour = ColourRef{};
    resolved = resolver.paragraph(paragraph);
    ASSERT_EQ(resolved.tabStops.size(), 1u);
    EXPECT_EQ(resolved.tabStops[0].position, 300.0);
    EXPECT_FALSE(resolved.bulletColour);
}

} // namespace
} // namespace calvenne::deck
