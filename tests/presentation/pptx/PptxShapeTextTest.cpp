// What the reader reports for each kind of shape-tree child: the shape kind
// and the text of its text frame, or no text frame at all.
#include "DeckBuilder.h"
#include "PackageBuilder.h"
#include "PptxReader.h"
#include "QtPrinters.h"
#include "ShapeExpectations.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace calvenne::pptx {
namespace {

using Kind = deck::ShapeModel::Kind;

// Turns the UTF-8 literals of this source into QString, so expected texts with non-ASCII
// characters, like the one in the whitespace case, hold the same code points the reader produces.
QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

using test::ExpectedShape;

// One parameterised case: a slide's shape-tree markup and the shapes it must yield, in z-order. An
// empty expected list, as in the empty-tree case, asserts that the slide has no shapes at all.
struct ShapeCase {
    // Also the generated test name, so it must stay unique across the cases and use only letters,
    // digits and underscores, as GoogleTest requires.
    const char *name;
    // Only the children of the shape tree; the test wraps them in a slide and a package.
    QByteArray shapeTree;
    // One entry per top-level shape; the members of a group or the cells of a table fold into the
    // single entry of their container.
    std::vector<ExpectedShape> shapes;
};

// GoogleTest finds this through argument-dependent lookup when it reports a failing parameter;
// printing the name alone keeps the markup out of the message.
void PrintTo(const ShapeCase &shapeCase, std::ostream *out)
{
    *out << shapeCase.name;
}

// Marks the shape with txBox="1", which makes the reader report Kind::TextBox rather than an
// AutoShape. body is spliced in after bodyPr and lstStyle as the paragraphs of the frame.
QByteArray textBox(const QByteArray &body)
{
    return R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="TextBox 1"/><p:cNvSpPr txBox="1"/><p:nvPr/></p:nvSpPr>
<p:spPr><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr>
<p:txBody><a:bodyPr/><a:lstStyle/>)"
           + body + "</p:txBody></p:sp>";
}

// Has no txBox flag and no placeholder, so it reads as an AutoShape. Its text is one run in one
// paragraph, and rectangle("") still has a text frame, whose text is empty.
QByteArray rectangle(const QByteArray &text)
{
    return R"(<p:sp><p:nvSpPr><p:cNvPr id="3" name="Rectangle"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>
<p:spPr><a:prstGeom prst="rect"/></p:spPr><p:txBody><a:bodyPr/><a:p><a:r><a:t>)"
           + text + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

// A picture without txBody. It stands for a shape with no text frame, both alone and inside
// groups.
const QByteArray kPicture =
    R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name="Picture"/><p:cNvPicPr/><p:nvPr/>
</p:nvPicPr><p:blipFill><a:blip r:embed="rId2"/></p:blipFill><p:spPr/></p:pic>)";

// The uri on graphicData decides the kind: the table, chart, OLE and diagram URIs below give
// Table, Chart, OleObject and Other.
QByteArray graphicFrame(const QByteArray &uri, const QByteArray &data)
{
    return R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="5" name="Frame"/><p:cNvGraphicFramePr/>
<p:nvPr/></p:nvGraphicFramePr><p:xfrm/><a:graphic><a:graphicData uri=")"
           + uri + "\">" + data + "</a:graphicData></a:graphic></p:graphicFrame>";
}

// attributes is pasted straight after "<a:tc", so it must begin with a space, for example "
// gridSpan=\"2\"".
QByteArray cell(const QByteArray &paragraphs, const QByteArray &attributes = {})
{
    return "<a:tc" + attributes + "><a:txBody><a:bodyPr/><a:lstStyle/>" + paragraphs
           + "</a:txBody><a:tcPr/></a:tc>";
}

// Passed as the graphicData uri by both table cases; the chart, OLE and diagram URIs are written
// inline.
const QByteArray kTableUri = "http://schemas.openxmlformats.org/drawingml/2006/table";

// The expected texts follow one encoding. Runs and fields are joined as written, paragraphs are
// separated by \r, and a:br becomes U+000B. std::nullopt means the shape has no text frame, unlike
// an empty string, which is a frame with no text. For example, the first text box gives "Hello " +
// "world", then \r, then "second".
std::vector<ShapeCase> shapeCases()
{
    // Cases worth knowing before editing. A trailing empty paragraph keeps its \r ("A\r"). Group
    // text is its members' text in z-order through nested groups, and pictures and empty members
    // add nothing. Table text runs row by row: a cell's paragraphs are split by \r, and hMerge
    // cells and empty cells are skipped. An mc:Choice whose Requires prefix is understood wins;
    // otherwise every Fallback child becomes a shape. The size cases cut a frame at
    // kMaxTextFrameSize - 1 characters and cut a paragraph after kMaxLineBreaks breaks, and later
    // paragraphs survive only the second cut.
    return {
        {"EmptyShapeTree", "", {}},
        {"RunsJoinAndParagraphsSplitWithCarriageReturn",
         textBox(
             "<a:p><a:r><a:rPr lang=\"en-US\"/><a:t>Hello </a:t></a:r><a:r><a:t>world</a:t></a:r>"
             "</a:p><a:p><a:r><a:t>second</a:t></a:r></a:p>"),
         {{Kind::TextBox, q("Hello world\rsecond")}}},
        {"LineBreakIsVerticalTabAndFieldsAndTabsStay",
         textBox("<a:p><a:r><a:t>a\tb</a:t></a:r><a:br><a:rPr/></a:br>"
                 "<a:fld id=\"{1}\" type=\"slidenum\"><a:rPr/><a:t>3</a:t></a:fld>"
                 "<a:r><a:t> end</a:t></a:r><a:endParaRPr/></a:p>"),
         {{Kind::TextBox, QStringLiteral("a\tb\u000B3 end")}}},
        {"EmptyLastParagraphKeepsItsSeparator",
         textBox("<a:p><a:r><a:t>A</a:t></a:r></a:p><a:p><a:endParaRPr lang=\"en-US\"/></a:p>"),
         {{Kind::TextBox, q("A\r")}}},
        {"WhitespaceAndCharacterReferencesKept",
         textBox("<a:p><a:r><a:t>  two  spaces &amp; &#x4E2D;&#25991; </a:t></a:r></a:p>"),
         {{Kind::TextBox, q("  two  spaces & 中文 ")}}},
        {"EmptyTextFramesGiveEmptyText",
         textBox("<a:p><a:endParaRPr/></a:p>")
             + R"(<p:sp><p:nvSpPr><p:cNvPr id="6" name="Oval"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>
<p:spPr><a:prstGeom prst="ellipse"/></p:spPr></p:sp>)",
         {{Kind::TextBox, q("")}, {Kind::AutoShape, q("")}}},
        {"PlaceholdersAreNamedFromTheirPh",
         R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Title 1"/><p:cNvSpPr><a:spLocks noGrp="1"/></p:cNvSpPr>
<p:nvPr><p:ph type="ctrTitle"/></p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/>
<a:p><a:r><a:t>Title</a:t></a:r></a:p></p:txBody></p:sp>
<p:sp><p:nvSpPr><p:cNvPr id="3" name="Picture Placeholder"/><p:cNvSpPr/>
<p:nvPr><p:ph type="pic" idx="1"/></p:nvPr></p:nvSpPr><p:spPr/></p:sp>)",
         {{Kind::Placeholder, q("Title")}, {Kind::Placeholder, q("")}}},
        {"PicturesConnectorsLinesAndMediaHaveNoTextFrame",
         kPicture
             + R"(<p:cxnSp><p:nvCxnSpPr><p:cNvPr id="7" name="Connector"/><p:cNvCxnSpPr/><p:nvPr/>
</p:nvCxnSpPr><p:spPr><a:prstGeom prst="straightConnector1"/></p:spPr></p:cxnSp>
<p:sp><p:nvSpPr><p:cNvPr id="8" name="Line"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>
<p:spPr><a:prstGeom prst="line"><a:avLst/></a:prstGeom></p:spPr></p:sp>
<p:pic><p:nvPicPr><p:cNvPr id="9" name="movie.mp4"/><p:cNvPicPr/><p:nvPr><a:videoFile r:link="rId3"/>
<p:extLst><p:ext uri="{DAA4B4D4-6D71-4841-9C94-3DE7FCFB9230}"><p14:media r:embed="rId4"/></p:ext>
</p:extLst></p:nvPr></p:nvPicPr><p:blipFill/><p:spPr/></p:pic>)",
         {{Kind::Picture, std::nullopt},
          {Kind::Line, std::nullopt},
          {Kind::Line, std::nullopt},
          {Kind::Media, std::nullopt}}},
        {"GroupReportsMemberTextInZOrderNestedGroupsIncluded",
         R"(<p:grpSp><p:nvGrpSpPr><p:cNvPr id="10" name="Group"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>
<p:grpSpPr/>)"
             + rectangle("A") + kPicture
             + "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"11\" name=\"Inner\"/><p:cNvGrpSpPr/><p:nvPr/>"
               "</p:nvGrpSpPr><p:grpSpPr/>"
             + rectangle("B")
             + textBox("<a:p><a:r><a:t>C1</a:t></a:r></a:p><a:p><a:r><a:t>C2</a:t></a:r></a:p>")
             + "</p:grpSp>" + rectangle("") + "<p:extLst/></p:grpSp>" + rectangle("after"),
         {{Kind::Group, q("A\rB\rC1\rC2")}, {Kind::AutoShape, q("after")}}},
        {"GroupOfBlankShapesHasABlankTextFrame",
         "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"12\" name=\"G\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
         "<p:grpSpPr/>"
             + kPicture + rectangle("") + "</p:grpSp>",
         {{Kind::Group, q("")}}},
        {"GroupWithoutTextFramesHasNone",
         "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"13\" name=\"G\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
         "<p:grpSpPr/>"
             + kPicture + kPicture + "<p:cxnSp/></p:grpSp>",
         {{Kind::Group, std::nullopt}}},
        {"TableReportsCellsRowByRowSkippingMergedOnes",
         graphicFrame(
             kTableUri,
             "<a:tbl><a:tblPr/><a:tblGrid><a:gridCol w=\"1\"/><a:gridCol w=\"1\"/></a:tblGrid>"
             "<a:tr h=\"1\">"
                 + cell("<a:p><a:r><a:t>r1c1</a:t></a:r></a:p>")
                 + cell(
                     "<a:p><a:r><a:t>r1c2</a:t></a:r></a:p><a:p><a:r><a:t>more</a:t></a:r></a:p>")
                 + "</a:tr><a:tr h=\"1\">"
                 + cell("<a:p><a:r><a:t>wide</a:t></a:r></a:p>", " gridSpan=\"2\"")
                 + cell("<a:p><a:r><a:t>hidden</a:t></a:r></a:p>", " hMerge=\"1\"")
                 + "</a:tr><a:tr h=\"1\">" + cell("<a:p/>")
                 + cell("<a:p><a:r><a:t>r3c2</a:t></a:r></a:p>") + "</a:tr></a:tbl>"),
         {{Kind::Table, q("r1c1\rr1c2\rmore\rwide\rr3c2")}}},
        {"TableOfEmptyCellsIsBlank",
         graphicFrame(kTableUri, "<a:tbl><a:tr>" + cell("<a:p/>")
                                     + cell("<a:p><a:endParaRPr/></a:p>") + "</a:tr></a:tbl>"),
         {{Kind::Table, q("")}}},
        {"ChartsOleObjectsAndSmartArtHaveNoTextFrame",
         graphicFrame("http://schemas.openxmlformats.org/drawingml/2006/chart",
                      "<c:chart xmlns:c=\"x\"/>")
             + graphicFrame("http://schemas.openxmlformats.org/presentationml/2006/ole",
                            "<p:oleObj name=\"Sheet\"/>")
             + graphicFrame("http://schemas.openxmlformats.org/drawingml/2006/diagram",
                            "<dgm:relIds xmlns:dgm=\"y\"/>"),
         {{Kind::Chart, std::nullopt},
          {Kind::OleObject, std::nullopt},
          {Kind::Other, std::nullopt}}},
        {"AlternateContentTakesAnUnderstoodChoice",
         "<mc:AlternateContent><mc:Choice Requires=\"p14\">" + rectangle("choice")
             + "</mc:Choice><mc:Fallback>" + rectangle("fallback")
             + "</mc:Fallback></mc:AlternateContent>",
         {{Kind::AutoShape, q("choice")}}},
        {"AlternateContentFallsBackFromAnUnknownChoice",
         "<mc:AlternateContent xmlns:zz=\"urn:example:unknown\"><mc:Choice Requires=\"zz\">"
             + rectangle("choice") + "</mc:Choice><mc:Fallback>" + rectangle("fallback1")
             + rectangle("fallback2") + "</mc:Fallback></mc:AlternateContent>",
         {{Kind::AutoShape, q("fallback1")}, {Kind::AutoShape, q("fallback2")}}},
        {"InkContentPartIsAShapeWithoutText",
         "<mc:AlternateContent><mc:Choice Requires=\"p14\"><p14:contentPart r:id=\"rId5\"/></mc:Choice>"
         "<mc:Fallback>"
             + kPicture + "</mc:Fallback></mc:AlternateContent>",
         {{Kind::Other, std::nullopt}}},
        {"EquationTextComesFromItsMathRuns",
         textBox(
             "<a:p><a:r><a:t>x: </a:t></a:r><mc:AlternateContent><mc:Choice Requires=\"a14\">"
             "<a14:m><m:oMathPara><m:oMath><m:r><m:t>a</m:t></m:r><m:r><m:t>+b</m:t></m:r></m:oMath>"
             "</m:oMathPara></a14:m></mc:Choice><mc:Fallback><a:r><a:t>[picture]</a:t></a:r>"
             "</mc:Fallback></mc:AlternateContent></a:p>"),
         {{Kind::TextBox, q("x: a+b")}}},
        {"StrictNamespacesReadLikeTransitional",
         R"(<s:sp xmlns:s="http://purl.oclc.org/ooxml/presentationml/main" xmlns:d="http://purl.oclc.org/ooxml/drawingml/main">
<s:nvSpPr><s:cNvPr id="2" name="T"/><s:cNvSpPr txBox="true"/><s:nvPr/></s:nvSpPr><s:spPr/>
<s:txBody><d:bodyPr/><d:p><d:r><d:t>strict</d:t></d:r></d:p></s:txBody></s:sp>)",
         {{Kind::TextBox, q("strict")}}},
        // Cut where the builder cuts; see TextFrameBoundsTest.
        {"TextFrameIsCutAtItsBound",
         textBox("<a:p><a:r><a:t>" + QByteArray(deck::DeckLimits::kMaxTextFrameSize + 10, 'a')
                 + "</a:t></a:r></a:p><a:p><a:r><a:t>gone</a:t></a:r></a:p>"),
         {{Kind::TextBox, QString(deck::DeckLimits::kMaxTextFrameSize - 1, u'a')}}},
        {"ParagraphIsCutAtTheLineBreakBeyondTheBound",
         textBox("<a:p><a:r><a:t>x</a:t></a:r>"
                 + QByteArray("<a:br/>").repeated(deck::DeckLimits::kMaxLineBreaks + 1)
                 + "<a:r><a:t>gone</a:t></a:r></a:p><a:p><a:r><a:t>next</a:t></a:r></a:p>"),
         {{Kind::TextBox,
           "x" + QString(deck::DeckLimits::kMaxLineBreaks, QChar(0x000B)) + "\rnext"}}},
        {"ElementsOfOtherVocabulariesAreNotShapes",
         "<sp xmlns=\"urn:example:other\"><txBody/></sp><p:extLst><p:ext uri=\"{x}\"/></p:extLst>"
             + rectangle("only"),
         {{Kind::AutoShape, q("only")}}},
    };
}

// Empty fixture: each case builds its own package and shares no state with the others.
class PptxShapeTextTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(PptxShapeTextTest, ReportsKindAndTextInZOrder)
{
    const ShapeCase &shapeCase = GetParam();
    // Builds a one-slide presentation package around the case's tree, zips it, and reads it back
    // through the reader, so each case is parsed from package bytes onward.
    const deck::DeckModel deck =
        readPptxDeck(test::presentationPackage({test::slideXml(shapeCase.shapeTree)}).zip());
    // Asserted rather than expected, so slides[0] below is never indexed on an empty deck.
    ASSERT_EQ(deck.slides.size(), 1u);
    const std::vector<deck::ShapeModel> &shapes = deck.slides[0].shapes;
    // expectShapes asserts the counts first. It then compares each kind, and
    // objectModelText(shape, 1), with the expected text, tracing failures by 1-based shape
    // position.
    test::expectShapes(shapes, shapeCase.shapes);
}

// Names each instance after its case, so a failure reads as
// Shapes/PptxShapeTextTest.ReportsKindAndTextInZOrder/<name>.
INSTANTIATE_TEST_SUITE_P(Shapes, PptxShapeTextTest, testing::ValuesIn(shapeCases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace calvenne::pptx
