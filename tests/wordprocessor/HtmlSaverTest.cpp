// Our web pages (format 8 and the filtered format 10) read back as XML:
// text, CSS fonts, paragraph styles, header and footer.
#include "SavedDocumentFixture.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne::wordprocessor {
namespace {

// One p element of the page, with its character data and a line feed for each br.
struct HtmlParagraph {
    QString container; // "header", "footer" or "body"
    QString text;
    QString style;
    // The first class name of each classed span inside the paragraph, in order.
    QStringList spanClasses;
    // The XML comments inside the paragraph, joined.
    QString comments;
};

struct ParsedPage {
    bool wellFormed = false;
    QString errorText;
    QString css;
    std::vector<HtmlParagraph> paragraphs;

    // The paragraphs of one container in document order; the pointers stay valid while the page is
    // not changed.
    std::vector<const HtmlParagraph *> in(const QString &container) const
    {
        std::vector<const HtmlParagraph *> found;
        for (const HtmlParagraph &paragraph : paragraphs) {
            if (paragraph.container == container)
                found.push_back(&paragraph);
        }
        return found;
    }

    // The declarations of a CSS class such as "c3".
    QString classRule(const QString &name) const
    {
        // Returns what is between the braces of the first ".name {...}" rule in the collected CSS,
        // or an empty string: for "c3" and ".c3 {font-size: 10pt;}" it gives "font-size: 10pt;".
        // The name enters the pattern unescaped.
        const QRegularExpression rule(QStringLiteral("\\.%1 \\{([^}]*)\\}").arg(name));
        return rule.match(css).captured(1);
    }
};

// Files every p under the container it is in. An element whose class contains page-header or
// page-footer switches the container, and the next end tag of a div, header or footer switches it
// back to body. Text, spans, br and comments count only inside a p.
ParsedPage parse(const QByteArray &html)
{
    ParsedPage page;
    QXmlStreamReader xml(html);
    QString container = QStringLiteral("body");
    HtmlParagraph *current = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            const QString style = xml.attributes().value(QStringLiteral("style")).toString();
            const QString cls = xml.attributes().value(QStringLiteral("class")).toString();
            if (name == u"style") {
                // readElementText consumes the style element up to its end tag.
                page.css = xml.readElementText();
            } else if (cls.contains(QStringLiteral("page-header"))) {
                container = QStringLiteral("header");
            } else if (cls.contains(QStringLiteral("page-footer"))) {
                container = QStringLiteral("footer");
            } else if (name == u"p") {
                page.paragraphs.push_back({container, {}, style, {}, {}});
                // Points into the vector; it is cleared at </p> and replaced at the next p, the
                // only step that grows the vector.
                current = &page.paragraphs.back();
            } else if (name == u"span" && current && !cls.isEmpty()) {
                current->spanClasses << cls.split(u' ').front();
            } else if (name == u"br" && current) {
                current->text += u'\n';
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"p")
                current = nullptr;
            else if ((xml.name() == u"div" || xml.name() == u"header" || xml.name() == u"footer")
                     && container != u"body")
                container = QStringLiteral("body");
        } else if (xml.isCharacters() && current) {
            current->text += xml.text();
        } else if (xml.isComment() && current) {
            current->comments += xml.text();
        }
    }
    page.wellFormed = !xml.hasError();
    page.errorText = xml.errorString();
    for (HtmlParagraph &paragraph : page.paragraphs) {
        // A paragraph holding only a no-break space counts as empty.
        if (paragraph.text == QString(QChar(0x00A0)))
            paragraph.text.clear();
    }
    return page;
}

// Members are initialised in declaration order: the file needs the fixture and the parse needs the
// file, so this order must stay.
class HtmlSaverTest : public testing::TestWithParam<int> {
protected:
    const SavedDocumentFixture &saved = SavedDocumentFixture::instance();
    const QByteArray html = saved.file(GetParam());
    const ParsedPage page = parse(html);
    // Format 8 is the word processor flavour, 10 the filtered one.
    bool wordFlavour() const { return GetParam() == 8; }

    // First body paragraph with exactly this text; otherwise records a failure and returns null,
    // which callers assert on.
    const HtmlParagraph *bodyParagraph(const QString &text) const
    {
        for (const HtmlParagraph *paragraph : page.in(QStringLiteral("body"))) {
            if (paragraph->text == text)
                return paragraph;
        }
        ADD_FAILURE() << "no paragraph " << text.toStdString();
        return nullptr;
    }
};

TEST_P(HtmlSaverTest, IsWellFormedUtf8AndHoldsTheDocumentText)
{
    ASSERT_TRUE(page.wellFormed) << page.errorText.toStdString();
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\"/>"));
    QStringList lines;
    for (const HtmlParagraph *paragraph : page.in(QStringLiteral("body")))
        lines << paragraph->text.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    EXPECT_EQ(lines, saved.expectedLines);
}

TEST_P(HtmlSaverTest, HeadingsAndBodiesKeepTheirFontsInCss)
{
    // The heading of the second slide; its first span class carries the run's CSS.
    const HtmlParagraph *heading = bodyParagraph(SampleDocument::heading(2, saved.slides[1]));
    ASSERT_TRUE(heading);
    ASSERT_FALSE(heading->spanClasses.isEmpty());
    const QString headingCss = page.classRule(heading->spanClasses.front());
    EXPECT_TRUE(
        headingCss.contains(QStringLiteral("font-family: \"幼圆\", \"YouYuan\", sans-serif;")))
        << headingCss.toStdString();
    EXPECT_TRUE(headingCss.contains(QStringLiteral("font-size: 12pt;")));
    EXPECT_TRUE(headingCss.contains(QStringLiteral("font-weight: bold;")));
    // Only the presence of some hex colour is checked.
    EXPECT_TRUE(headingCss.contains(QStringLiteral("color: #"))) << "gradient colour";

    const HtmlParagraph *body = bodyParagraph(saved.slides[1].bodies[3]);
    ASSERT_TRUE(body);
    const QString bodyCss = page.classRule(body->spanClasses.front());
    EXPECT_TRUE(bodyCss.contains(QStringLiteral("\"宋体\", \"SimSun\"")));
    EXPECT_TRUE(bodyCss.contains(QStringLiteral("font-size: 10pt;")));
    EXPECT_TRUE(bodyCss.contains(QStringLiteral("font-weight: normal;")));
    EXPECT_FALSE(bodyCss.contains(QStringLiteral("color:")));
}

TEST_P(HtmlSaverTest, ClosingParagraphIsSmallRedExactlySpacedAndBoxed)
{
    const HtmlParagraph *closing = bodyParagraph(SampleDocument::kFooterText);
    ASSERT_TRUE(closing);
    const QString css = page.classRule(closing->spanClasses.front());
    EXPECT_TRUE(css.contains(QStringLiteral("font-size: 6.5pt;")));
    EXPECT_TRUE(css.contains(QStringLiteral("color: #FF0000;")));
    EXPECT_TRUE(closing->style.contains(QStringLiteral("line-height: 8pt;")));
    EXPECT_TRUE(closing->style.contains(QStringLiteral("border: 3pt dashed windowtext;")));
    EXPECT_TRUE(closing->style.contains(QStringLiteral("box-shadow:")));
    // The alternative border style appears only in the Word flavour.
    EXPECT_EQ(
        closing->style.contains(QStringLiteral("mso-border-alt: dash-dot-stroked windowtext 3pt;")),
        wordFlavour());
}

TEST_P(HtmlSaverTest, ShadedHeadingIsCentredOnItsColour)
{
    const auto body = page.in(QStringLiteral("body"));
    ASSERT_FALSE(body.empty());
    // The first body paragraph is the shaded, centred heading.
    EXPECT_TRUE(body.front()->style.contains(QStringLiteral("text-align: center;")));
    EXPECT_TRUE(body.front()->style.contains(QStringLiteral("background: #CC98FF;")));
}

TEST_P(HtmlSaverTest, HeaderAndFooterAreShownAndBecomeThePrintedPagesMarginBoxes)
{
    const auto header = page.in(QStringLiteral("header"));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header.front()->text, SampleDocument::kHeaderText);
    const QString headerCss = page.classRule(header.front()->spanClasses.front());
    EXPECT_TRUE(headerCss.contains(QStringLiteral("\"新宋体\"")));
    EXPECT_TRUE(headerCss.contains(QStringLiteral("color: #0000FF;")));
    const auto footer = page.in(QStringLiteral("footer"));
    ASSERT_EQ(footer.size(), 1u);
    // The footer's text is the page number as shown, 1.
    EXPECT_EQ(footer.front()->text, QStringLiteral("1"));
    EXPECT_TRUE(footer.front()->style.contains(QStringLiteral("text-align: center;")));
    // For printing, header and footer text reappear as @page margin boxes.
    EXPECT_TRUE(page.css.contains(QStringLiteral("@top-left { content: \"  -文档：样本 -\";")));
    EXPECT_TRUE(page.css.contains(QStringLiteral("@bottom-center { content: counter(page);")));
    // Only the Word flavour keeps the PAGE field as a comment in the footer.
    EXPECT_EQ(footer.front()->comments.contains(QStringLiteral(" PAGE ")), wordFlavour());
}

TEST_P(HtmlSaverTest, OnlyTheWordProcessorFlavourCarriesOfficeMarkup)
{
    // Office-specific CSS properties and namespaces appear exactly when the format is 8.
    EXPECT_EQ(html.contains("mso-"), wordFlavour());
    EXPECT_EQ(html.contains("urn:schemas-microsoft-com"), wordFlavour());
    if (wordFlavour()) {
        EXPECT_TRUE(html.contains("style=\"mso-element:header\" id=\"h1\""));
        EXPECT_TRUE(page.css.contains(QStringLiteral("mso-header: h1; mso-footer: f1;")));
    } else {
        EXPECT_TRUE(html.contains("<header class=\"page-header\">"));
        EXPECT_TRUE(html.contains("<footer class=\"page-footer\">"));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, HtmlSaverTest, testing::Values(8, 10),
                         [](const testing::TestParamInfo<int> &info) {
                             // Names the two instances after their formats.
                             return info.param == 8 ? std::string("WebPage")
                                                    : std::string("FilteredWebPage");
                         });

} // namespace
} // namespace calvenne::wordprocessor
