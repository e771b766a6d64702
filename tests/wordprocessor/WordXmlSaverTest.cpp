// Our Word 2003 XML read back: text, run and paragraph properties, header
// and footer with the PAGE field.
#include "SavedDocumentFixture.h"

#include <QXmlStreamReader>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

namespace calvenne::wordprocessor {
namespace {

// Only elements in this namespace are interpreted, and w: attributes are looked up in it.
const QString kWordNs = QStringLiteral("http://schemas.microsoft.com/office/word/2003/wordml");

struct XmlRun {
    QString text;
    QString font;
    bool bold = false;
    QString color;
    QString size;
};

struct XmlParagraph {
    QString container; // "body", "hdr" or "ftr"
    QString text;
    std::vector<XmlRun> runs;
    std::map<QString, QString> properties; // "jc", "spacing/line", "pBdr/top/val", ...
    // The instruction of a simple field, such as PAGE, anywhere in the paragraph.
    QString fieldInstruction;
};

struct ParsedXml {
    bool wellFormed = false;
    QString rootName;
    QStringList fonts;
    std::vector<XmlParagraph> paragraphs;
};

// Walks the XML once, keeping a stack of open element names, the current container and pointers to
// the open paragraph and run. A paragraph's text is the concatenation of its run texts, with line
// breaks read as \n and tabs as \t.
ParsedXml parse(const QByteArray &bytes)
{
    ParsedXml parsed;
    QXmlStreamReader xml(bytes);
    QString container = QStringLiteral("body");
    XmlParagraph *paragraph = nullptr;
    XmlRun *run = nullptr;
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            const auto attribute = [&](const char *local) {
                return xml.attributes().value(kWordNs, QLatin1String(local)).toString();
            };
            // The first start element is the root, recorded as its namespace, '#' and its local
            // name.
            if (parsed.rootName.isEmpty())
                parsed.rootName = xml.namespaceUri().toString() + u'#' + name;
            // Every start element is pushed, even outside the namespace, so each end element pops
            // exactly one entry and the stack stays aligned.
            path << name;
            if (xml.namespaceUri() != kWordNs)
                continue;
            if (name == u"font") {
                parsed.fonts << attribute("name");
            } else if (name == u"hdr" || name == u"ftr") {
                container = name;
            } else if (name == u"p") {
                // A paragraph takes the container it appears in: body unless it is inside hdr or
                // ftr.
                parsed.paragraphs.push_back({container, {}, {}, {}, {}});
                paragraph = &parsed.paragraphs.back();
            } else if (name == u"r" && paragraph) {
                paragraph->runs.emplace_back();
                run = &paragraph->runs.back();
            } else if (name == u"fldSimple" && paragraph) {
                paragraph->fieldInstruction = attribute("instr");
            } else if (run) {
                if (name == u"rFonts")
                    run->font = attribute("fareast");
                else if (name == u"b")
                    run->bold = true;
                else if (name == u"color")
                    run->color = attribute("val");
                else if (name == u"sz")
                    run->size = attribute("val");
                else if (name == u"t") {
                    // readElementText consumes the end tag of t, so the end-element branch never
                    // sees it and the name is popped here instead.
                    run->text = xml.readElementText();
                    paragraph->text += run->text;
                    path.removeLast();
                } else if (name == u"br")
                    paragraph->text += u'\n';
                else if (name == u"tab")
                    paragraph->text += u'\t';
            } else if (paragraph && path.contains(QStringLiteral("pPr"))
                       && !path.contains(QStringLiteral("rPr"))) {
                const QString prefix =
                    path.contains(QStringLiteral("pBdr")) ? QStringLiteral("pBdr/") : QString();
                for (const QXmlStreamAttribute &a : xml.attributes())
                    paragraph->properties[prefix + name + u'/' + a.name().toString()] =
                        a.value().toString();
            }
        } else if (xml.isEndElement()) {
            // Clearing the pointers at the end of r and p keeps later elements from attaching to a
            // closed run or paragraph.
            path.removeLast();
            if (xml.name() == u"r")
                run = nullptr;
            else if (xml.name() == u"p")
                paragraph = nullptr;
            else if (xml.name() == u"hdr" || xml.name() == u"ftr")
                container = QStringLiteral("body");
        }
    }
    // A read error, including input that ends early, marks the result as not well-formed.
    parsed.wellFormed = !xml.hasError();
    return parsed;
}

class WordXmlSaverTest : public testing::Test {
protected:
    const SavedDocumentFixture &saved = SavedDocumentFixture::instance();
    const QByteArray bytes = saved.file(11);
    const ParsedXml xml = parse(bytes);

    // Returns the paragraphs of one container in document order, as pointers into xml that stay
    // valid as long as the fixture.
    std::vector<const XmlParagraph *> in(const QString &container) const
    {
        std::vector<const XmlParagraph *> found;
        for (const XmlParagraph &paragraph : xml.paragraphs) {
            if (paragraph.container == container)
                found.push_back(&paragraph);
        }
        return found;
    }

    // Returns the first body paragraph whose whole text matches. Otherwise it records a non-fatal
    // failure and returns null, so the caller's ASSERT stops the test.
    const XmlParagraph *bodyParagraph(const QString &text) const
    {
        for (const XmlParagraph *paragraph : in(QStringLiteral("body"))) {
            if (paragraph->text == text)
                return paragraph;
        }
        ADD_FAILURE() << "no paragraph " << text.toStdString();
        return nullptr;
    }
};

TEST_F(WordXmlSaverTest, IsAWordDocumentHoldingTheDocumentText)
{
    ASSERT_TRUE(xml.wellFormed);
    EXPECT_TRUE(bytes.contains("<?mso-application progid=\"Word.Document\"?>"));
    EXPECT_EQ(xml.rootName, kWordNs + QStringLiteral("#wordDocument"));
    QStringList lines;
    for (const XmlParagraph *paragraph : in(QStringLiteral("body")))
        lines << paragraph->text.split(u'\n');
    // The empty final paragraph yields trailing empty lines, which the expected list does not
    // contain.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    EXPECT_EQ(lines, saved.expectedLines);
    for (const char *font : {"幼圆", "宋体", "新宋体"})
        EXPECT_TRUE(xml.fonts.contains(QString::fromUtf8(font))) << font;
}

TEST_F(WordXmlSaverTest, RunsKeepTheirFontSizeBoldAndColour)
{
    const XmlParagraph *heading = bodyParagraph(SampleDocument::heading(1, saved.slides[0]));
    ASSERT_TRUE(heading);
    for (const XmlRun &run : heading->runs) {
        EXPECT_EQ(run.font, QStringLiteral("幼圆"));
        EXPECT_TRUE(run.bold);
        // w:sz is in half-points, so 24 is the 12 pt heading size.
        EXPECT_EQ(run.size, QStringLiteral("24"));
        // Gradient colours differ per character, so only their six-hex-digit form is checked.
        EXPECT_EQ(run.color.size(), 6);
    }
    EXPECT_EQ(heading->properties.at(QStringLiteral("jc/val")), QStringLiteral("center"));
    // kShadingColor 0xFF98CC holds red 0xCC, green 0x98 and blue 0xFF from the low byte up, and is
    // written as RRGGBB "CC98FF".
    EXPECT_EQ(heading->properties.at(QStringLiteral("shd/fill")), QStringLiteral("CC98FF"));

    const XmlParagraph *body = bodyParagraph(saved.slides[0].bodies[3]);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->runs.size(), 1u);
    EXPECT_EQ(body->runs[0].font, QStringLiteral("宋体"));
    EXPECT_FALSE(body->runs[0].bold);
    // 20 half-points is the 10 pt body size.
    EXPECT_EQ(body->runs[0].size, QStringLiteral("20"));
    EXPECT_TRUE(body->runs[0].color.isEmpty());
}

TEST_F(WordXmlSaverTest, ClosingParagraphIsSmallRedExactlySpacedAndBoxed)
{
    const XmlParagraph *closing = bodyParagraph(SampleDocument::kFooterText);
    ASSERT_TRUE(closing);
    ASSERT_EQ(closing->runs.size(), 1u);
    // 13 half-points is the 6.5 pt closing size.
    EXPECT_EQ(closing->runs[0].size, QStringLiteral("13"));
    // kClosingColor 0x0000FF has red in its low byte, so it is written as "FF0000".
    EXPECT_EQ(closing->runs[0].color, QStringLiteral("FF0000"));
    // spacing/line is given in twentieths of a point, together with an exact rule.
    EXPECT_EQ(closing->properties.at(QStringLiteral("spacing/line")), QStringLiteral("160"));
    EXPECT_EQ(closing->properties.at(QStringLiteral("spacing/line-rule")), QStringLiteral("exact"));
    for (const char *side : {"top", "left", "bottom", "right"}) {
        const QString prefix = QStringLiteral("pBdr/") + QLatin1String(side);
        EXPECT_EQ(closing->properties.at(prefix + QStringLiteral("/val")),
                  QStringLiteral("dash-dot-stroked"))
            << side;
        EXPECT_EQ(closing->properties.at(prefix + QStringLiteral("/sz")), QStringLiteral("24"))
            << side;
        EXPECT_EQ(closing->properties.at(prefix + QStringLiteral("/shadow")), QStringLiteral("on"))
            << side;
    }
}

TEST_F(WordXmlSaverTest, HeaderTextAndCentredPageFieldInTheFooter)
{
    const auto header = in(QStringLiteral("hdr"));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header.front()->text, SampleDocument::kHeaderText);
    EXPECT_EQ(header.front()->runs.at(0).font, QStringLiteral("新宋体"));
    EXPECT_TRUE(header.front()->runs.at(0).bold);
    // kHeaderColor 0xFF0000 holds blue in its high byte, hence "0000FF".
    EXPECT_EQ(header.front()->runs.at(0).color, QStringLiteral("0000FF"));
    const auto footer = in(QStringLiteral("ftr"));
    ASSERT_EQ(footer.size(), 1u);
    // The instruction may carry surrounding spaces, so it is trimmed before the comparison.
    EXPECT_EQ(footer.front()->fieldInstruction.trimmed(), QStringLiteral("PAGE"));
    EXPECT_EQ(footer.front()->properties.at(QStringLiteral("jc/val")), QStringLiteral("center"));
}

} // namespace
} // namespace calvenne::wordprocessor
