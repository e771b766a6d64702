// How the reader finds its way through the package: relationships, the
// slide list's order, and every way a package can be unfit to read.
#include "AutomationError.h"
#include "DeckBuilder.h"
#include "ObjectModelText.h"
#include "PackageBuilder.h"
#include "PptxReader.h"
#include "QtPrinters.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <functional>

namespace calvenne::pptx {
namespace {

using test::PackageBuilder;
using test::presentationPackage;
using test::slideXml;

// Builds a slide part whose only shape is a title placeholder with one run holding `text`. The
// bytes are spliced into the markup unescaped, so callers pass text that is already valid XML
// content, such as the UTF-8 bytes of "café".
QByteArray slideSaying(const QByteArray &text)
{
    return slideXml(
        R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Title"/><p:cNvSpPr/><p:nvPr><p:ph type="title"/>
</p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:p><a:r><a:t>)"
        + text + "</a:t></a:r></a:p></p:txBody></p:sp>");
}

QStringList titlesOf(const deck::DeckModel &deck)
{
    QStringList titles;
    // The slide's own number is passed along because objectModelText takes it as well as the
    // shape.
    for (const deck::SlideModel &slide : deck.slides)
        titles.append(slide.shapes.empty()
                          ? QStringLiteral("<none>")
                          : objectModelText(slide.shapes[0], slide.number).value_or(QString()));
    return titles;
}

// Holds only the XML declaration and the opening Relationships element. Callers append
// Relationship elements and the closing tag themselves.
const QByteArray kRelationshipsHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
// The relationship type that marks a target as a slide of the presentation.
const QByteArray kSlideType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";

// Builds a presentation part that holds nothing but the slide list. The r prefix is declared here
// so the r:id attributes in `slideIds` resolve to the relationships namespace.
QByteArray presentationListing(const QByteArray &slideIds)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<p:presentation xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"
 xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"><p:sldIdLst>)"
           + slideIds + "</p:sldIdLst></p:presentation>";
}

TEST(PptxPackageTest, SlidesFollowTheSlideListNotThePartNames)
{
    // The main part sits in its own folder under a name of its own; its
    // relationships reach the slides by relative, parent-relative and
    // absolute targets, spelt in another case than the ZIP entries.
    PackageBuilder package;
    package.setPart("_rels/.rels", kRelationshipsHead + R"(
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/deck/main.xml"/>
</Relationships>)");
    package.setPart(
        "deck/main.xml",
        presentationListing(R"(<p:sldId id="300" r:id="rIdC"/><p:sldId id="256" r:id="rIdA"/>
<p:sldId id="290" r:id="rIdB"/>)"));
    package.setPart("deck/_rels/main.xml.rels",
                    kRelationshipsHead + "<Relationship Id=\"rIdA\" Type=\"" + kSlideType
                        + "\" Target=\"slides/slide1.xml\"/>" + "<Relationship Id=\"rIdB\" Type=\""
                        + kSlideType + "\" Target=\"../deck/./slides/SLIDE2.xml\"/>"
                        + "<Relationship Id=\"rIdC\" Type=\"" + kSlideType
                        + "\" Target=\"/Deck/Slides/slide3.xml\"/>" + "</Relationships>");
    package.setPart("deck/slides/slide1.xml", slideSaying("first"));
    package.setPart("deck/slides/slide2.xml", slideSaying("second"));
    package.setPart("deck/slides/slide3.xml", slideSaying("third"));

    // rIdC gives slide3, rIdA gives slide1 and rIdB gives slide2, so the titles read third, first,
    // second.
    EXPECT_EQ(titlesOf(readPptxDeck(package.zip())), QStringList({"third", "first", "second"}));
}

// The two targets carry the same %20 escape, but one entry is stored with a space and the other
// keeps "%20" literally. Each target must find its entry, and the order must stay rId1 then rId2.
TEST(PptxPackageTest, EscapedTargetFindsEntryNamedEitherWay)
{
    // Writers disagree on whether the ZIP entry keeps the target's escapes.
    PackageBuilder package = presentationPackage({slideSaying("plain"), slideSaying("escaped")});
    package.setPart(
        "ppt/_rels/presentation.xml.rels",
        kRelationshipsHead + "<Relationship Id=\"rId1\" Type=\"" + kSlideType
            + "\" Target=\"slides/first%20slide.xml\"/><Relationship Id=\"rId2\" Type=\""
            + kSlideType + "\" Target=\"slides/second%20slide.xml\"/></Relationships>");
    package.setPart("ppt/slides/first slide.xml", slideSaying("plain"));
    package.setPart("ppt/slides/second%20slide.xml", slideSaying("escaped"));
    EXPECT_EQ(titlesOf(readPptxDeck(package.zip())), QStringList({"plain", "escaped"}));
}

TEST(PptxPackageTest, SlideListedTwiceAppearsTwice)
{
    // rId2 is listed twice around rId1, so the deck reads two, one, two: each listing becomes its
    // own slide rather than being merged.
    PackageBuilder package = presentationPackage({slideSaying("one"), slideSaying("two")});
    package.setPart(
        "ppt/presentation.xml",
        presentationListing(R"(<p:sldId id="256" r:id="rId2"/><p:sldId id="257" r:id="rId1"/>
<p:sldId id="258" r:id="rId2"/>)"));
    EXPECT_EQ(titlesOf(readPptxDeck(package.zip())), QStringList({"two", "one", "two"}));
}

// The presentation has no slide list and its relationships part is removed. Since nothing needs
// those relationships, their absence gives an empty deck instead of an error.
TEST(PptxPackageTest, PresentationWithoutSlideListHasNoSlides)
{
    PackageBuilder package = presentationPackage({});
    package.setPart("ppt/presentation.xml", R"(<p:presentation
 xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"><p:sldSz cx="1" cy="1"/></p:presentation>)");
    package.removePart("ppt/_rels/presentation.xml.rels");
    EXPECT_TRUE(readPptxDeck(package.zip()).slides.empty());
}

// slide9.xml sits beside the listed slide in the slides folder but is named by no list entry.
TEST(PptxPackageTest, SlidesListedButUnusedPartsIgnored)
{
    // A slide part that the slide list does not name is not a slide of the show.
    PackageBuilder package = presentationPackage({slideSaying("shown")});
    package.setPart("ppt/slides/slide9.xml", slideSaying("orphan"));
    EXPECT_EQ(titlesOf(readPptxDeck(package.zip())), QStringList({"shown"}));
}

// One unreadable input. `name` becomes the test's name suffix, so it must be unique and made only
// of letters and digits. `bytes` builds the input when the test runs, not when the list is made.
// `descriptionHolds` is a substring the error description must contain.
struct DamageCase {
    const char *name;
    std::function<QByteArray()> bytes;
    const char *descriptionHolds;
};

// Lets gtest print a case by its name, since it cannot print the std::function member.
void PrintTo(const DamageCase &damage, std::ostream *out)
{
    *out << damage.name;
}

// Builds a one-slide package with `name` added or replaced. setPart returns the builder, which is
// what lets the call chain straight into zip().
QByteArray withPart(const char *name, const QByteArray &data)
{
    return presentationPackage({slideSaying("x")}).setPart(name, data).zip();
}

// Builds the same one-slide package with `name` taken out.
QByteArray withoutPart(const char *name)
{
    return presentationPackage({slideSaying("x")}).removePart(name).zip();
}

// Builds `depth` empty groups, each nested in the one before. For example, depth 2 gives
// "<p:grpSp><p:grpSp></p:grpSp></p:grpSp>", wrapped as a slide.
QByteArray nestedGroups(int depth)
{
    QByteArray tree;
    for (int i = 0; i < depth; ++i)
        tree += "<p:grpSp>";
    for (int i = 0; i < depth; ++i)
        tree += "</p:grpSp>";
    return slideXml(tree);
}

// `count` attributes of one length on the slide's first shape.
QByteArray slideOfAttributes(int count)
{
    // The names run x10000, x10001 and so on, and all have five digits up to a count of 90000.
    // That keeps every attribute the same length.
    QByteArray attributes;
    for (int i = 0; i < count; ++i)
        attributes += " x" + QByteArray::number(10000 + i) + "=\"1\"";
    // slideSaying produces a single "<p:sp>", so replace() adds the attributes to that one shape
    // only.
    return slideSaying("x").replace("<p:sp>", "<p:sp" + attributes + ">");
}

// The same part in UTF-16, which QXmlStreamReader tells from its first bytes.
QByteArray inUtf16(const QByteArray &utf8)
{
    // The declaration is switched to UTF-16 so it agrees with the bytes that follow.
    const QString text =
        QString::fromUtf8(utf8).replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
    // FF FE is the little-endian byte order mark. After it come the raw UTF-16 code units, two
    // bytes for each QChar.
    return QByteArray("\xFF\xFE", 2)
           + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Builds a slide with no shapes whose root has exactly `count` namespaces in force. For example,
// count 129 adds 122 declarations, n0 to n121, on top of the seven slideXml already has.
QByteArray slideOfNamespacesInForce(int count)
{
    QByteArray declarations;
    for (int i = 0; i < count - 7; ++i) // slideXml declares seven
        declarations += " xmlns:n" + QByteArray::number(i) + "=\"urn:n\"";
    return test::sheetXml("sld", {}, {}, {}, declarations);
}

// 65 MiB of spaces is one MiB past the 64 MiB limit named in the expected message.
QByteArray hugeSlide()
{
    // Deflates to well under a megabyte, inflates past the part size limit.
    return slideXml(QByteArray(65 * 1024 * 1024, ' '));
}

// Runs from inputs that are no package at all, through missing or wrong package and presentation
// parts, to slides that break the XML reader's limits.
std::vector<DamageCase> damageCases()
{
    return {
        {"EmptyFile", [] { return QByteArray(); }, "empty"},
        {"PlainText", [] { return QByteArray("This is not a presentation at all.\n"); },
         "not a readable ZIP"},
        {"TruncatedArchive",
         [] {
             // Halving the archive cuts off its end, where a ZIP keeps the directory of its
             // entries.
             const QByteArray zip = presentationPackage({slideSaying("x")}).zip();
             return zip.left(zip.size() / 2);
         },
         "ZIP"},
        {"SlideEntryHeaderBroken",
         [] {
             // The first mention of the name is in the entry's local header,
             // whose signature starts 30 bytes before the name.
             QByteArray zip = presentationPackage({slideSaying("x")}).zip();
             // If the name is not found, indexOf returns -1 and the guard leaves the archive
             // unchanged. The guard also keeps the write from landing before the start of the
             // buffer.
             const qsizetype name = zip.indexOf("ppt/slides/slide1.xml");
             if (name >= 30)
                 zip[name - 30] = 'X';
             return zip;
         },
         "slide1.xml\" cannot be read"},
        {"EncryptedPackage", [] { return test::compoundFileWithStream("EncryptedPackage"); },
         "encrypted"},
        {"OtherCompoundFile", [] { return test::compoundFileWithStream("PowerPoint Document"); },
         "OLE2"},
        {"NoPackageRelationships", [] { return withoutPart("_rels/.rels"); },
         "\"/_rels/.rels\" is missing"},
        {"NoMainDocument",
         [] { return withPart("_rels/.rels", kRelationshipsHead + "</Relationships>"); },
         "names no main document"},
        {"MainDocumentIsNotAPresentation",
         [] {
             // The main part is well-formed, but its root is a word-processing document rather
             // than a presentation.
             return withPart(
                 "ppt/presentation.xml",
                 R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)");
         },
         "is not a presentation"},
        {"SlideRelationshipMissing",
         [] {
             // With no relationships left, the list entry's rId1 leads nowhere.
             return withPart("ppt/_rels/presentation.xml.rels",
                             kRelationshipsHead + "</Relationships>");
         },
         "leads to no slide"},
        {"SlidePartMissing", [] { return withoutPart("ppt/slides/slide1.xml"); },
         "slide1.xml\" is missing"},
        {"SlideNotWellFormed",
         [] { return withPart("ppt/slides/slide1.xml", slideXml("<p:sp><a:p></p:sp>")); },
         "not well-formed"},
        {"SlideIsNotASlide",
         [] {
             // The root element is a notes sheet, which is not a slide.
             return withPart(
                 "ppt/slides/slide1.xml",
                 R"(<p:notes xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"/>)");
         },
         "is not a slide"},
        {"SlideHoldsNoElement",
         [] { return withPart("ppt/slides/slide1.xml", "<?xml version=\"1.0\"?>"); },
         "part \"/ppt/slides/slide1.xml\""},
        {"DocumentTypeWithEntityExpansion",
         [] {
             // The document type is refused for what it is. The entities are only a few bytes, so
             // the error cannot come from expansion size.
             return withPart("ppt/slides/slide1.xml", R"(<?xml version="1.0"?>
<!DOCTYPE p:sld [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>
<p:sld xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main">&b;</p:sld>)");
         },
         "document type"},
        {"NestingTooDeep", [] { return withPart("ppt/slides/slide1.xml", nestedGroups(300)); },
         "nests elements"},
        // The XML reader's time grows with the square of these.
        {"ElementOfTooManyAttributes",
         [] {
             // One attribute past the limit, on the slide's first shape. The expected message
             // shows that the limit is 256.
             return withPart("ppt/slides/slide1.xml",
                             slideOfAttributes(deck::DeckLimits::kMaxXmlAttributes + 1));
         },
         "more than 256 attributes"},
        {"ElementOfTooManyAttributesInUtf16",
         [] {
             // The same overflow in UTF-16 must still be counted, so the count cannot come from
             // scanning raw UTF-8 bytes.
             return withPart("ppt/slides/slide1.xml",
                             inUtf16(slideOfAttributes(deck::DeckLimits::kMaxXmlAttributes + 1)));
         },
         "more than 256 attributes"},
        {"TooManyNamespacesInForce",
         [] {
             // One namespace past the limit, which the expected message puts at 128.
             return withPart("ppt/slides/slide1.xml",
                             slideOfNamespacesInForce(deck::DeckLimits::kMaxXmlNamespaces + 1));
         },
         "more than 128 namespaces in force"},
        {"SlideListedOverAndOver",
         [] {
             // Each part stays small, and the total comes from repeating one slide. 2000
             // connectors listed 600 times through rId1 make 1,200,000 shapes, over the 1,000,000
             // in the message.
             QByteArray tree;
             for (int i = 0; i < 2000; ++i)
                 tree += "<p:cxnSp/>";
             QByteArray list;
             for (int i = 0; i < 600; ++i)
                 list += "<p:sldId id=\"" + QByteArray::number(256 + i) + "\" r:id=\"rId1\"/>";
             return presentationPackage({slideXml(tree)})
                 .setPart("ppt/presentation.xml", presentationListing(list))
                 .zip();
         },
         "more than 1000000 shapes"},
        {"PartLargerThanLimit", [] { return withPart("ppt/slides/slide1.xml", hugeSlide()); },
         "larger than 64 MiB"},
    };
}

// An empty fixture that only carries the DamageCase parameter.
class PptxDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(PptxDamageTest, RaisesAutomationErrorThatSaysWhy)
{
    const DamageCase &damage = GetParam();
    // The bytes are built here, outside the try, so a failure in building them is not mistaken for
    // the reader's error.
    const QByteArray bytes = damage.bytes();
    try {
        // Anything thrown other than AutomationError escapes the catch and fails the test.
        readPptxDeck(bytes);
        FAIL() << "read without an error";
    } catch (const automation::AutomationError &error) {
        // The full description is printed when the substring is absent, so the mismatch can be
        // seen.
        EXPECT_TRUE(error.description().contains(QString::fromUtf8(damage.descriptionHolds)))
            << error.description().toStdString();
    }
}

// Names each instance after its case, so those names must be unique.
INSTANTIATE_TEST_SUITE_P(Damage, PptxDamageTest, testing::ValuesIn(damageCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// What a slide links to beyond its own part (layout, master, theme,
// drawings of embedded objects and SmartArt) only adds to how it looks:
// when any of it is missing, broken or not what it should be, the slide is
// read as plain, with all its text, rather than failing the deck.
struct SheetDamageCase {
    // Shown as the test's name suffix, in the same way as for DamageCase.
    const char *name;
    // Damages a package that already holds the slide, its layout and its master.
    std::function<void(PackageBuilder &)> damage;
    // True when the slide should still end up linked to a master, with one master in the deck.
    bool keepsLayout;
};

// Prints the case by its name, since gtest cannot print the std::function member.
void PrintTo(const SheetDamageCase &damage, std::ostream *out)
{
    *out << damage.name;
}

// A layout and a master with no shapes, enough for a slide to link to.
const QByteArray kLayout = test::sheetXml("sldLayout", {});
const QByteArray kMaster = test::sheetXml("sldMaster", {});

std::vector<SheetDamageCase> sheetDamageCases()
{
    using test::relationshipsXml;
    // Replaces slide1's own relationships part wholesale, whatever it held before.
    const auto slideLinks = [](PackageBuilder &package, const QByteArray &relationships) {
        package.setPart("ppt/slides/_rels/slide1.xml.rels", relationships);
    };
    return {
        {"LayoutMissing",
         [](PackageBuilder &package) { package.removePart("ppt/slideLayouts/slideLayout1.xml"); },
         false},
        {"LayoutNotWellFormed",
         [](PackageBuilder &package) {
             package.setPart("ppt/slideLayouts/slideLayout1.xml", "<p:sldLayout");
         },
         false},
        {"LayoutIsTheSlideItself",
         [=](PackageBuilder &package) {
             // The target resolves against the slides folder back to slide1.xml itself. This makes
             // a loop, so the slide must end up with no layout.
             slideLinks(package, relationshipsXml({{"rId1", "slideLayout", "slide1.xml"}}));
         },
         false},
        {"SlideLinksNotWellFormed",
         [=](PackageBuilder &package) { slideLinks(package, "<Relationships"); }, false},
        {"LayoutNamesItselfAsItsMaster",
         [](PackageBuilder &package) {
             package.setPart("ppt/slideLayouts/_rels/slideLayout1.xml.rels",
                             relationshipsXml({{"rId1", "slideMaster", "slideLayout1.xml"}}));
         },
         true},
        {"MasterNamesTheLayoutAsItsTheme",
         [](PackageBuilder &package) {
             package.setPart(
                 "ppt/slideMasters/_rels/slideMaster1.xml.rels",
                 relationshipsXml({{"rId1", "theme", "../slideLayouts/slideLayout1.xml"}}));
         },
         true},
        {"ThemeMissing",
         [](PackageBuilder &package) { package.removePart("ppt/theme/theme1.xml"); }, true},
        {"DrawingsOfObjectsAndSmartArtMissing",
         [=](PackageBuilder &package) {
             package.setPart(
                 "ppt/slides/slide1.xml",
                 slideXml(QByteArray(R"(
<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="5" name="O"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>
<p:xfrm><a:off x="0" y="0"/><a:ext cx="100" cy="100"/></p:xfrm><a:graphic>
<a:graphicData uri="http://schemas.openxmlformats.org/presentationml/2006/ole"><p:oleObj spid="_x0000_s1" r:id="rId5">
<p:embed/></p:oleObj></a:graphicData></a:graphic></p:graphicFrame>
<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="6" name="D"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>
<p:xfrm><a:off x="0" y="0"/><a:ext cx="100" cy="100"/></p:xfrm><a:graphic>
<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/diagram">
<dgm:relIds xmlns:dgm="http://schemas.openxmlformats.org/drawingml/2006/diagram" r:dm="rId2"/>
</a:graphicData></a:graphic></p:graphicFrame>)")
                          + R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Title"/><p:cNvSpPr/>
<p:nvPr><p:ph type="title"/></p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:p><a:r><a:t>x</a:t></a:r>
</a:p></p:txBody></p:sp>)"));
             // The layout link is kept, so the master still loads. rId2 points at diagram data
             // that is absent, rId3 at a VML drawing that is absent, and the object's rId5 has no
             // relationship at all.
             slideLinks(
                 package,
                 relationshipsXml({{"rIdLayout", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                   {"rId2", "diagramData", "../diagrams/data1.xml"},
                                   {"rId3", "vmlDrawing", "../drawings/absent.vml"}}));
         },
         true},
    };
}

// An empty fixture that only carries the SheetDamageCase parameter.
class PptxSheetDamageTest : public testing::TestWithParam<SheetDamageCase> {};

TEST_P(PptxSheetDamageTest, SlideIsReadWithItsTextWithoutWhatCannotBeRead)
{
    // One slide titled "x", in the default package.
    PackageBuilder package = presentationPackage({slideSaying("x")});
    // Adds the layout and master sheets before the case damages them.
    test::withSheets(package, 1, kLayout, kMaster);
    // The damage runs after the sheets are added, so it can overwrite or remove what withSheets
    // wrote.
    GetParam().damage(package);
    const deck::DeckModel deck = readPptxDeck(package.zip());
    // Asserting the count first keeps the index below from going out of range.
    ASSERT_EQ(deck.slides.size(), 1u);
    const deck::SlideModel &slide = deck.slides[0];
    // back() is used because the drawings case puts the title after its two frames.
    EXPECT_EQ(objectModelText(slide.shapes.back(), 1), QStringLiteral("x"));
    // A non-negative master index means the slide kept its link through the layout. A negative one
    // means it was read plain.
    EXPECT_EQ(slide.master >= 0, GetParam().keepsLayout);
    EXPECT_EQ(deck.masters.size(), GetParam().keepsLayout ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Damage, PptxSheetDamageTest, testing::ValuesIn(sheetDamageCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// As many attributes and namespaces as the reader takes; parts in another
// encoding than UTF-8, which it decodes before counting their markup.
TEST(PptxPackageTest, PartsWithinTheMarkupBoundsReadInAnyEncoding)
{
    // The bytes C3 A9 are the UTF-8 form of é, which `windows1252` below turns into the single
    // byte E9.
    const QByteArray cafe = slideSaying("caf\xC3\xA9");
    QByteArray windows1252 = cafe;
    windows1252.replace("encoding=\"UTF-8\"", "encoding=\"windows-1252\"")
        .replace("\xC3\xA9", "\xE9");
    // The first two slides sit exactly at the attribute and namespace limits. The last two carry
    // the same title in UTF-16 and windows-1252.
    const QList<QByteArray> slides = {slideOfAttributes(deck::DeckLimits::kMaxXmlAttributes),
                                      slideOfNamespacesInForce(deck::DeckLimits::kMaxXmlNamespaces),
                                      inUtf16(cafe), windows1252};
    const deck::DeckModel deck = readPptxDeck(presentationPackage(slides).zip());
    ASSERT_EQ(deck.slides.size(), 4u);
    EXPECT_EQ(titlesOf(deck), QStringList({"x", "<none>", QStringLiteral("caf\u00E9"),
                                           QStringLiteral("caf\u00E9")}));
}

// The reader decodes the rest of a part in the encoding its declaration
// names: the markup is counted in that encoding too, not in the bytes.
TEST(PptxPackageTest, MarkupIsCountedInTheEncodingTheDeclarationNames)
{
    // Some Qt builds lack this codec, and without it the part cannot be encoded.
    if (!QStringDecoder("IBM037").isValid())
        GTEST_SKIP() << "this Qt reads no EBCDIC";
    const QByteArray xml = slideOfAttributes(deck::DeckLimits::kMaxXmlAttributes + 1);
    // The index just past "?>", so the declaration stays in ASCII bytes with only the encoding
    // name swapped.
    const qsizetype declarationEnd = xml.indexOf("?>") + 2;
    QStringEncoder ebcdic("IBM037");
    // The markup after the declaration is in EBCDIC, where its bytes no longer spell attributes in
    // ASCII. Finding the 257 attributes therefore needs the decoded text.
    const QByteArray part =
        xml.first(declarationEnd).replace("UTF-8", "IBM037")
        + QByteArray(ebcdic.encode(QString::fromUtf8(xml.sliced(declarationEnd))));
    try {
        readPptxDeck(
            presentationPackage({slideSaying("x")}).setPart("ppt/slides/slide1.xml", part).zip());
        FAIL() << "read without an error";
    } catch (const automation::AutomationError &error) {
        EXPECT_TRUE(error.description().contains("more than 256 attributes"))
            << error.description().toStdString();
    }
}

TEST(PptxPackageTest, GroupsNestedWithinTheDepthLimitRead)
{
    // 100 levels is within the depth limit, where 300 is refused in the damage cases.
    const deck::DeckModel deck =
        readPptxDeck(presentationPackage({slideSaying("x")})
                         .setPart("ppt/slides/slide1.xml", nestedGroups(100))
                         .zip());
    ASSERT_EQ(deck.slides.size(), 1u);
    // The nested groups fold into one top-level shape.
    ASSERT_EQ(deck.slides[0].shapes.size(), 1u);
    EXPECT_EQ(deck.slides[0].shapes[0].kind, deck::ShapeModel::Kind::Group);
    // The groups are empty, so that shape has no text.
    EXPECT_FALSE(objectModelText(deck.slides[0].shapes[0], 1).has_value());
}

// The document's title and author come from the core properties the
// package's own relationships name; a core part that is no XML leaves them
// empty and the slides as they are.
TEST(PptxPackageTest, TitleAndAuthorComeFromTheCoreProperties)
{
    // The root relationships name the core properties as rId2, next to the main document.
    const QByteArray rootRelationships = kRelationshipsHead + R"(
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="ppt/presentation.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>
</Relationships>)";
    // setPart chains, so both parts are replaced in one statement.
    PackageBuilder package = presentationPackage({slideSaying("only")});
    package.setPart(QStringLiteral("_rels/.rels"), rootRelationships)
        .setPart(QStringLiteral("docProps/core.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"
 xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title> Quarterly &amp; more </dc:title>
<cp:keywords>title</cp:keywords><dc:creator>Ada Lovelace</dc:creator></cp:coreProperties>)");
    const deck::DeckModel deck = readPptxDeck(package.zip());
    // The title comes back trimmed of its outer spaces and with &amp; decoded. The keywords
    // element holding "title" is not taken for it.
    EXPECT_EQ(deck.title, QStringLiteral("Quarterly & more"));
    EXPECT_EQ(deck.author, QStringLiteral("Ada Lovelace"));

    package.setPart(QStringLiteral("docProps/core.xml"), "<cp:coreProperties");
    // Reading still succeeds. The title comes back empty, and the slide keeps its text.
    const deck::DeckModel damaged = readPptxDeck(package.zip());
    EXPECT_EQ(damaged.title, QString());
    EXPECT_EQ(titlesOf(damaged), QStringList{"only"});
}

} // namespace
} // namespace calvenne::pptx
