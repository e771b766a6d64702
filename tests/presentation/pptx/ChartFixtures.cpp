/*
 * Builds chart-part XML for tests and a one-slide deck that shows it. chartSpace wraps a chart
 * body in c:chartSpace with the c, a and r prefixes declared. series writes one c:ser with a
 * cached name, category strings and numbers, and richTitle writes a c:title of one run. The three
 * chart builders join these pieces with literal XML, and chartDeck places the result in a package
 * made by the PackageBuilder helpers, linked from the slide's frame through relationship id
 * rIdChart.
 */
#include "ChartFixtures.h"

namespace calvenne::test {

namespace {

// `after` lands after c:chart but still inside c:chartSpace; the pie passes its chart-wide c:txPr
// there.
QByteArray chartSpace(const QByteArray &chart, const QByteArray &after = {})
{
    return R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart"
 xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><c:chart>)"
           + chart + "</c:chart>" + after + "</c:chartSpace>";
}

// A series: its name, its categories' names and its values.
QByteArray series(const QByteArray &name, const QList<QByteArray> &categories,
                  const QList<double> &values, const QByteArray &own = {})
{
    QByteArray names, numbers;
    // Each cache numbers its points from 0 on its own; nothing checks that the category and value
    // lists have the same length.
    for (int i = 0; i < categories.size(); ++i)
        names +=
            "<c:pt idx=\"" + QByteArray::number(i) + "\"><c:v>" + categories[i] + "</c:v></c:pt>";
    // Numbers are written in QByteArray::number's default form, so 0.25 becomes "0.25" and 1
    // becomes "1".
    for (int i = 0; i < values.size(); ++i)
        numbers += "<c:pt idx=\"" + QByteArray::number(i) + "\"><c:v>"
                   + QByteArray::number(values[i]) + "</c:v></c:pt>";
    // `own` goes between c:tx and c:cat. The value cache's format code is General, so the percent
    // texts the bar test expects come from the labels' and the value axis's c:numFmt.
    return "<c:ser><c:tx><c:strRef><c:strCache><c:pt idx=\"0\"><c:v>" + name
           + "</c:v></c:pt></c:strCache></c:strRef></c:tx>" + own + "<c:cat><c:strRef><c:strCache>"
           + names
           + "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:numCache>"
             "<c:formatCode>General</c:formatCode>"
           + numbers + "</c:numCache></c:numRef></c:val></c:ser>";
}

// `runProps`: the run properties' attributes and children, from the
// element's first ">" on.
QByteArray richTitle(const QByteArray &text, const QByteArray &runProps = ">")
{
    // With the default ">", the start tag closes at once and a:rPr is empty; the bar chart's title
    // passes attributes, the closing ">" and a fill child in one string.
    return "<c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:rPr" + runProps + "</a:rPr><a:t>" + text
           + "</a:t></a:r></a:p></c:rich></c:tx></c:title>";
}

} // namespace

// Under the labels' code "0.0%", values 0.25 to 1 read 25.0%, 50.0%, 75.0% and 100.0%. The title
// run is sz 2000 bold red and the labels sz 900 bold. Neither series sets a fill, and the tests
// expect the bars in accent1 and accent2.
QByteArray barChartXml()
{
    const QList<QByteArray> quarters{"Q1", "Q2"};
    return chartSpace(
        richTitle("Sales",
                  R"( sz="2000" b="1"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)")
        + R"(<c:autoTitleDeleted val="0"/><c:plotArea><c:layout/><c:barChart><c:barDir val="col"/>
<c:grouping val="clustered"/>)"
        + series("North", quarters, {0.25, 0.5}) + series("South", quarters, {0.75, 1})
        + R"(<c:dLbls><c:numFmt formatCode="0.0%" sourceLinked="0"/><c:txPr><a:bodyPr/><a:p><a:pPr>
<a:defRPr sz="900" b="1"/></a:pPr></a:p></c:txPr><c:showVal val="1"/></c:dLbls><c:gapWidth val="100"/>
</c:barChart><c:catAx><c:axPos val="b"/>)"
        + richTitle("Quarter") + R"(</c:catAx><c:valAx><c:axPos val="l"/><c:majorGridlines/>)"
        + richTitle("Share")
        + R"(<c:numFmt formatCode="0%" sourceLinked="0"/></c:valAx></c:plotArea>
<c:legend><c:legendPos val="b"/></c:legend>)");
}

// There is no c:title and no c:autoTitleDeleted: the tests expect the one series' name, Visits, to
// be shown as the title.
QByteArray lineChartXml()
{
    return chartSpace(R"(<c:plotArea><c:lineChart><c:grouping val="standard"/>)"
                      + series("Visits", {"Mon", "Tue", "Wed"}, {1, 3, 2})
                      + R"(<c:dLbls><c:dLblPos val="t"/><c:showVal val="1"/></c:dLbls></c:lineChart>
<c:catAx><c:axPos val="b"/></c:catAx><c:valAx><c:axPos val="l"/></c:valAx></c:plotArea>
<c:legend><c:legendPos val="r"/></c:legend>)");
}

// Values 2, 1 and 1 give shares of 50%, 25% and 25%. The labels have no text properties of their
// own, so the chart-wide c:txPr passed second gives them 14 pt.
QByteArray pieChartXml()
{
    return chartSpace(
        R"(<c:autoTitleDeleted val="1"/><c:plotArea><c:pieChart><c:varyColors val="1"/>)"
            + series("Fruit", {"Apples", "Pears", "Plums"}, {2, 1, 1})
            + R"(<c:dLbls><c:showCatName val="1"/><c:showPercent val="1"/></c:dLbls>
</c:pieChart></c:plotArea><c:legend><c:legendPos val="r"/></c:legend>)",
        R"(<c:txPr><a:bodyPr/><a:p><a:pPr><a:defRPr sz="1400"/></a:pPr></a:p></c:txPr>)");
}

QByteArray chartDeck(const QByteArray &chartXml, const QByteArray &themeOverrideColours)
{
    // The slide's prefixes don't include c, so c:chart declares it itself; its r:id must match the
    // chart relationship written below.
    const QByteArray frame =
        R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="4" name="Chart"/><p:cNvGraphicFramePr/><p:nvPr/>
</p:nvGraphicFramePr><p:xfrm><a:off x="914400" y="914400"/><a:ext cx="5486400" cy="3657600"/></p:xfrm>
<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart
 xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id="rIdChart"/></a:graphicData>
</a:graphic></p:graphicFrame>)";
    PackageBuilder package = presentationPackage({slideXml(frame)});
    // The master's colour map sends bg1, tx1, bg2 and tx2 to lt1, dk1, lt2 and dk2 and every other
    // name to itself. withSheets also writes slide 1's relationships; the setPart that follows
    // replaces them with a set that adds the chart, so it must come after this call.
    withSheets(package, 1, sheetXml("sldLayout", {}),
               sheetXml("sldMaster", {},
                        R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1"
 accent2="accent2" accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink"
 folHlink="folHlink"/>)"));
    package.setPart(
        "ppt/slides/_rels/slide1.xml.rels",
        relationshipsXml({{"rIdLayout", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                          {"rIdChart", "chart", "../charts/chart1.xml"}}));
    package.setPart("ppt/charts/chart1.xml", chartXml);
    // An empty string writes no chart relationships part, so the chart part gets no theme
    // override.
    if (!themeOverrideColours.isEmpty()) {
        package.setPart(
            "ppt/charts/_rels/chart1.xml.rels",
            relationshipsXml({{"rIdTheme", "themeOverride", "../theme/themeOverride1.xml"}}));
        package.setPart(
            "ppt/theme/themeOverride1.xml",
            R"(<a:themeOverride xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">
<a:clrScheme name="Own">)"
                + themeOverrideColours + "</a:clrScheme></a:themeOverride>");
    }
    return package.zip();
}

} // namespace calvenne::test
