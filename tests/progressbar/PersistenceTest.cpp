/*
 * Checks how a ProgressBar reads its design-time properties from a DesignPropertyStore and writes
 * them back. Load cases read a map into a fresh hosted bar and compare the result with
 * loadedDefaults after the case's own edits. Save cases change an initialised bar and compare the
 * written store with a map built by newInstanceWith, then read that store into a second bar and
 * expect the same properties apart from Text. A main-window design file is taken through parse,
 * read, write and JSON and must come back byte for byte, and the parser and the store are also
 * checked on their own.
 */
#include "BarTestSupport.h"
#include "DesignFileParser.h"
#include "DesignFileWriter.h"
#include "DesignPropertyStore.h"

#include <QFile>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>

using namespace calvenne::progressbar;

namespace {

// Inserts each entry under its key exactly as spelt, so cases can give the bar's reader keys in
// any case.
DesignPropertyStore storeOf(const QVariantMap &values)
{
    DesignPropertyStore store;
    for (auto it = values.begin(); it != values.end(); ++it)
        store.insert(it.key(), it.value());
    return store;
}

// Turns a store back into a QVariantMap through keys(), so a written store can be compared with a
// case's expected map by QVariantMap equality.
QVariantMap contentsOf(const DesignPropertyStore &store)
{
    QVariantMap map;
    for (const QString &key : store.keys())
        map.insert(key, store.value(key));
    return map;
}

// A bar hosted on a window whose font is the ambient font.
struct HostedBar {
    // Parent of the bar, so Qt deletes the bar along with it and bar is never freed by hand.
    QWidget host;
    ProgressBar *bar = nullptr;

    HostedBar()
    {
        // A fixed face and size give the two HostedBar objects in a save case the same ambient
        // font, so TextFont compares equal after reloading.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        host.setFont(font);
        bar = new ProgressBar(&host);
        // When the design has no text, the loaded Text falls back to this name, as loadedDefaults
        // and the empty-text save case expect.
        bar->setObjectName(QStringLiteral("ProgressBar1"));
        bar->resize(163, 18);
    }
};

// What a design with no keys at all loads as.
BarProperties loadedDefaults(const ProgressBar &bar)
{
    // Four of these differ from what UserControl_InitProperties sets: TextStyle is 1 here against
    // 3, TextEffect 1 against 5, TextEffectColor 0xC8C8C8 against 0xFFFFFF, and Text is the object
    // name.
    BarProperties p;
    p.Max = 100;
    p.Min = 0;
    p.Value = 50;
    p.RoundedValue = 5;
    p.Enabled = true;
    p.Theme = 1;
    p.TextStyle = 1;
    p.Orientations = 1;
    p.TextAlignment = 5;
    p.Text = QStringLiteral("ProgressBar1");
    p.TextEffectColor = 0xC8C8C8;
    p.TextEffect = 1;
    p.TextForeColor = 0;
    // Taken from the bar itself, so the expectation follows whatever font HostedBar gives its
    // host.
    p.TextFont = CaptionFont::fromQFont(bar.ambientFont());
    return p;
}

// One load scenario: the keys to read, and an edit of loadedDefaults that gives the expected
// properties.
struct LoadCase {
    const char *name;
    QVariantMap design;
    std::function<void(BarProperties &)> expectedChanges; // relative to loadedDefaults
};

class LoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, LoadsThroughTheClampedWrites)
{
    const auto &c = GetParam();
    HostedBar hosted;
    // There is no UserControl_InitProperties call first, so every key the design lacks must come
    // out at its loadedDefaults value.
    hosted.bar->UserControl_ReadProperties(storeOf(c.design));

    BarProperties expected = loadedDefaults(*hosted.bar);
    c.expectedChanges(expected);
    EXPECT_EQ(hosted.bar->properties(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadTest,
    ::testing::Values(
        LoadCase{"OnlyValueStored", {{"value", 0}}, [](BarProperties &p) { p.Value = 0; }},
        LoadCase{"KeysIgnoreCase",
                 {{"VALUE", 7}, {"TextStyle", 2}},
                 [](BarProperties &p) {
                     p.Value = 7;
                     p.TextStyle = 2;
                 }},
        LoadCase{"ValueClampedToLoadedMax",
                 {{"max", 10}, {"value", 50}},
                 [](BarProperties &p) {
                     // A stored Value of 50 above the loaded Max of 10 ends as 10.
                     p.Max = 10;
                     p.Value = 10;
                 }},
        LoadCase{"MinClampedToLoadedMax",
                 {{"max", 50}, {"min", 60}},
                 [](BarProperties &p) {
                     // A Min of 60 at or above Max 50 becomes Max − 1 = 49.
                     p.Max = 50;
                     p.Min = 49;
                 }},
        // A value that cannot be converted leaves the property as it was
        // (zero in a fresh bar) and loading goes on.
        LoadCase{"UnconvertibleValueIsSkipped",
                 {{"theme", "green"}, {"textfont", 12}, {"enabled", QVariantList{}}, {"value", 3}},
                 [](BarProperties &p) {
                     // "green" cannot become a number, 12 cannot become a font and an empty list
                     // cannot become a bool, so these three keep a fresh bar's zero values, while
                     // value 3 still loads.
                     p.Theme = 0;
                     p.TextFont = CaptionFont{};
                     p.Enabled = false;
                     p.Value = 3;
                 }},
        LoadCase{"NumbersAreRoundedHalfToEven",
                 {{"value", 2.5}, {"theme", "4"}},
                 [](BarProperties &p) {
                     // 2.5 rounds half to even and gives 2; the string "4" converts to 4.
                     p.Value = 2;
                     p.Theme = 4;
                 }},
        LoadCase{"ColoursAcceptEitherSignOfTheirBits",
                 {{"pbscustomecolor1", -1}, {"pbscustomecolor2", 4294967295.0}},
                 [](BarProperties &p) {
                     // The int −1 and the double 4294967295 both yield a colour with all 32 bits
                     // set.
                     p.PBSCustomeColor1 = 0xFFFFFFFFu;
                     p.PBSCustomeColor2 = 0xFFFFFFFFu;
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

// One save scenario: change runs after UserControl_InitProperties, saved is the exact store
// expected, and reloadedText is what Text reads back as.
struct SaveCase {
    const char *name;
    std::function<void(ProgressBar &)> change; // applied to a new instance
    QVariantMap saved;
    QString reloadedText;
};

class SaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveTest, SavesOnlyWhatDiffersFromTheDefaultsAndReloadsIt)
{
    const auto &c = GetParam();
    HostedBar original;
    // Starts from the designer values, which differ from the saving defaults in four properties,
    // so even an unchanged bar writes four keys.
    original.bar->UserControl_InitProperties();
    c.change(*original.bar);

    DesignPropertyStore store;
    original.bar->UserControl_WriteProperties(store);
    EXPECT_EQ(contentsOf(store), c.saved);

    HostedBar reloaded;
    reloaded.bar->UserControl_ReadProperties(store);
    // Everything except Text must survive the round trip; Text comes from reloadedText because an
    // empty text is not written and then reloads as the object name.
    BarProperties expected = original.bar->properties();
    expected.Text = c.reloadedText;
    EXPECT_EQ(reloaded.bar->properties(), expected);
}

// A new instance differs from the saving defaults in its text style, effect,
// effect colour and text, so those four are always written.
QVariantMap newInstanceWith(const QVariantMap &extra)
{
    // Starts from the four keys that any initialised bar writes. A null QVariant in extra removes
    // a key, for properties set back to their saving default; any other value adds or replaces a
    // key.
    QVariantMap saved{{"textstyle", 3},
                      {"texteffect", 5},
                      {"texteffectcolor", 0xFFFFFF},
                      {"text", "Ovrel ProgressBar"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().isNull())
            saved.remove(it.key());
        else
            saved.insert(it.key(), it.value());
    }
    return saved;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTest,
    ::testing::Values(
        SaveCase{"NewInstance", [](ProgressBar &) {}, newInstanceWith({}), "Ovrel ProgressBar"},
        SaveCase{"EmptyTextIsNotSavedAndReloadsAsTheName",
                 [](ProgressBar &b) { b.setText(QString()); },
                 newInstanceWith({{"text", QVariant()}}), "ProgressBar1"},
        SaveCase{"OutOfListNumbersAreKept",
                 [](ProgressBar &b) {
                     // None of these values is checked on write, and each one is saved as given.
                     b.setTheme(11);
                     b.setTextStyle(7);
                     b.setTextAlignment(12);
                     b.setTextEffect(0);
                 },
                 newInstanceWith(
                     {{"theme", 11}, {"textstyle", 7}, {"textalignment", 12}, {"texteffect", 0}}),
                 "Ovrel ProgressBar"},
        SaveCase{
            "NegativeThemeAndDefaultsDropped",
            [](ProgressBar &b) {
                // −1 differs from the saving default and is kept; text style 1 and effect 1 equal
                // their saving defaults, so those two keys drop out of the four.
                b.setTheme(-1);
                b.setTextStyle(1);
                b.setTextEffect(1);
            },
            newInstanceWith({{"theme", -1}, {"textstyle", QVariant()}, {"texteffect", QVariant()}}),
            "Ovrel ProgressBar"},
        SaveCase{"RangeColoursAndFont",
                 [](ProgressBar &b) {
                     b.setMax(400);
                     b.setMin(20);
                     b.setValue(300);
                     b.setBarEnabled(false);
                     b.setOrientations(2);
                     b.setPBSCustomeColor1(0x123456);
                     b.setTextForeColor(0x80000005); // keeps the high bit
                     // The font is saved whole under "textfont" as a CaptionFont value; the
                     // expected map holds TextForeColor as the int with the same bits as
                     // 0x80000005.
                     CaptionFont font{
                         QStringLiteral("Noto Sans CJK SC"), 10.5, 700, true, false, true, 134};
                     b.setTextFont(font);
                 },
                 newInstanceWith({{"max", 400},
                                  {"min", 20},
                                  {"value", 300},
                                  {"enabled", false},
                                  {"orientations", 2},
                                  {"pbscustomecolor1", 0x123456},
                                  {"textforecolor", static_cast<int>(0x80000005u)},
                                  {"textfont", QVariant::fromValue(CaptionFont{
                                                   QStringLiteral("Noto Sans CJK SC"), 10.5, 700,
                                                   true, false, true, 134})}}),
                 "Ovrel ProgressBar"}),
    [](const auto &info) { return std::string(info.param.name); });

// The design is checked four ways: its values on the bar, the store written back, that store after
// JSON and a second parse, and the JSON against the file's bytes.
TEST(MainWindowDesign, RoundTripsThroughTheControl)
{
    QString error;
    const auto design = DesignFileParser::parseFile(
        QString::fromLatin1(DesignFileParser::kMainWindowDesign), &error);
    ASSERT_TRUE(design) << error.toStdString();

    HostedBar hosted;
    hosted.bar->UserControl_ReadProperties(*design);
    const BarProperties &p = hosted.bar->properties();
    EXPECT_EQ(p.Value, 0);
    EXPECT_EQ(p.Max, 100);
    EXPECT_EQ(p.Theme, 9);
    EXPECT_EQ(p.TextStyle, 2);
    EXPECT_EQ(p.TextAlignment, 5);
    EXPECT_EQ(p.TextEffect, 1);
    EXPECT_EQ(p.RoundedValue, 5);
    EXPECT_EQ(p.Orientations, 1);
    EXPECT_EQ(p.TextForeColor, 0x800000u);
    EXPECT_EQ(p.TextEffectColor, 0xFFFFFFu);
    EXPECT_EQ(p.Text, QStringLiteral("欢迎您回来"));
    EXPECT_EQ(p.TextFont,
              (CaptionFont{QStringLiteral("宋体"), 9.0, 400, false, false, false, 134}));
    // Reading TextFont also sets the widget's own drawing font.
    EXPECT_EQ(hosted.bar->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(hosted.bar->font().pointSizeF(), 9.0);

    DesignPropertyStore saved;
    hosted.bar->UserControl_WriteProperties(saved);
    // Equal stores mean that each key in the file is written back with its value and no key is
    // added.
    EXPECT_EQ(saved, *design);

    const auto reparsed = DesignFileParser::parse(DesignFileWriter::toJson(saved), &error);
    ASSERT_TRUE(reparsed) << error.toStdString();
    EXPECT_EQ(*reparsed, *design);

    // Saving at design time writes the shipped file back unchanged.
    QFile shipped(QString::fromLatin1(DesignFileParser::kMainWindowDesign));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // Compares raw bytes, so the writer's layout and key order must match the file exactly.
    EXPECT_EQ(DesignFileWriter::toJson(saved), shipped.readAll());
}

// Each of these parses returns an empty result: a JSON array at top level, text cut off
// mid-object, and a resource path with no file behind it.
TEST(DesignFile, RejectsTextThatIsNotAnObject)
{
    QString error;
    EXPECT_FALSE(DesignFileParser::parse("[1, 2]", &error));
    // The error text is filled in when a parse fails.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DesignFileParser::parse("{\"value\": ", &error));
    EXPECT_FALSE(DesignFileParser::parseFile(QStringLiteral(":/no/such/design.json"), &error));
}

// writeProperty takes a name, a value and that value's default, and the store keeps the value only
// when it differs from the default.
TEST(DesignPropertyStore, AValueEqualToItsDefaultReplacesNothingAndIsDropped)
{
    DesignPropertyStore store;
    store.writeProperty(QStringLiteral("Theme"), 4, 1);
    // Keys are matched without regard to case.
    EXPECT_EQ(store.readProperty(QStringLiteral("THEME"), 1), QVariant(4));
    // Writing the default removes the stored 4, and a later read falls back to the default it is
    // given.
    store.writeProperty(QStringLiteral("theme"), 1, 1);
    EXPECT_FALSE(store.contains(QStringLiteral("Theme")));
    EXPECT_EQ(store.readProperty(QStringLiteral("Theme"), 1), QVariant(1));
}

} // namespace
