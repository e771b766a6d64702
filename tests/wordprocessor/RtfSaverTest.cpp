// Our RTF read back: text, font table, runs, paragraph properties, header
// and footer.
#include "RtfTestReader.h"
#include "SavedDocumentFixture.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace calvenne::wordprocessor {
namespace {

class RtfSaverTest : public testing::Test {
protected:
    // Members initialise in order: the shared fixture, then its bytes saved in format 6 (the value
    // the read-back test uses for .rtf), then the reader over those bytes.
    const SavedDocumentFixture &saved = SavedDocumentFixture::instance();
    const QByteArray rtf = saved.file(6);
    const RtfTestReader reader{rtf};

    // On a miss, the EXPECT records the failure and the first body paragraph is returned, so the
    // caller still gets a valid reference. The reader always creates at least one body paragraph.
    const RtfTestReader::Paragraph &paragraphWithText(const QString &text) const
    {
        const auto found =
            std::find_if(reader.body.begin(), reader.body.end(),
                         [&](const auto &paragraph) { return paragraph.text == text; });
        EXPECT_NE(found, reader.body.end()) << text.toStdString();
        return found == reader.body.end() ? reader.body.front() : *found;
    }
};

TEST_F(RtfSaverTest, GroupsBalanceAndTheBodyTextIsTheDocumentText)
{
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(reader.balanced);
    QStringList lines;
    // The reader turns \line into \n in a paragraph's text, so splitting lines them up with
    // expectedLines. The final \par leaves an empty paragraph, which the loop below drops.
    for (const auto &paragraph : reader.body)
        lines << paragraph.text.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    EXPECT_EQ(lines, saved.expectedLines);
}

TEST_F(RtfSaverTest, FontTableNamesChineseFacesInUnicodeWithTheirCharset)
{
    // 幼圆 is U+5E7C U+5706; the fallback after each \u is '?'.
    EXPECT_TRUE(rtf.contains("\\fnil\\fcharset134\\fprq2 \\u24188?\\u22278?{\\*\\falt YouYuan};"))
        << rtf.left(600).constData();
    EXPECT_TRUE(rtf.contains("\\froman\\fcharset0\\fprq2 Times New Roman;"));
    for (const char *name : {"幼圆", "宋体", "新宋体"})
        EXPECT_TRUE(reader.fonts.contains(QString::fromUtf8(name))) << name;
}

TEST_F(RtfSaverTest, RunsKeepTheirFontSizeBoldAndColour)
{
    const auto &heading = paragraphWithText(SampleDocument::heading(1, saved.slides[0]));
    ASSERT_FALSE(heading.runs.empty());
    // 12pt is 24 half-points.
    for (const auto &run : heading.runs) {
        EXPECT_EQ(run.font, QStringLiteral("幼圆"));
        EXPECT_EQ(run.halfPoints, 24);
        EXPECT_TRUE(run.bold);
        EXPECT_NE(run.color, -1) << "every heading character has its gradient colour";
    }
    // bodies[2] is the paragraph with the tab and quotes: one run, 10pt as 20 half-points, not
    // bold, automatic colour.
    const auto &body = paragraphWithText(saved.slides[0].bodies[2]);
    ASSERT_EQ(body.runs.size(), 1u);
    EXPECT_EQ(body.runs[0].font, QStringLiteral("宋体"));
    EXPECT_EQ(body.runs[0].halfPoints, 20);
    EXPECT_FALSE(body.runs[0].bold);
    EXPECT_EQ(body.runs[0].color, -1);
    const auto &closing = paragraphWithText(SampleDocument::kFooterText);
    ASSERT_EQ(closing.runs.size(), 1u);
    // 6.5pt is 13 half-points.
    EXPECT_EQ(closing.runs[0].halfPoints, 13);
    EXPECT_EQ(closing.runs[0].color, static_cast<int>(SampleDocument::kClosingColor));
}

TEST_F(RtfSaverTest, ClosingParagraphHasExactSpacingAndAShadowedDashDotStrokedBox)
{
    const auto &closing = paragraphWithText(SampleDocument::kFooterText);
    // In RTF a negative \sl means exact spacing, and 160 twips is 8pt.
    EXPECT_TRUE(closing.controls.contains("\\sl-160\\slmult0")) << closing.controls.constData();
    EXPECT_TRUE(closing.controls.contains("\\box\\brdrs\\brdrdashdotstr\\brdrw60\\brdrsh"))
        << closing.controls.constData();
    EXPECT_TRUE(closing.controls.contains("\\brdrbtw\\brdrs\\brdrdashdotstr"));
}

TEST_F(RtfSaverTest, ShadedHeadingIsCentredWithItsBackgroundColour)
{
    // The first body paragraph is the first slide's heading, the one the fixture shades.
    const auto &heading = reader.body.front();
    EXPECT_TRUE(heading.controls.contains("\\qc"));
    const qsizetype at = heading.controls.indexOf("\\cbpat");
    ASSERT_GE(at, 0) << heading.controls.constData();
    // \cbpat is six bytes long. The digits after it, up to the next control word, are the
    // colour-table index, e.g. \cbpat3\... gives 3.
    const int index = heading.controls.mid(at + 6).split('\\').front().toInt();
    ASSERT_LT(index, static_cast<int>(reader.colors.size()));
    EXPECT_EQ(reader.colors[static_cast<size_t>(index)],
              static_cast<int>(SavedDocumentFixture::kShadingColor));
}

TEST_F(RtfSaverTest, HeaderTextAndCentredPageFieldInTheFooter)
{
    ASSERT_FALSE(reader.header.empty());
    EXPECT_EQ(reader.header.front().text, SampleDocument::kHeaderText);
    ASSERT_FALSE(reader.header.front().runs.empty());
    EXPECT_EQ(reader.header.front().runs[0].font, QStringLiteral("新宋体"));
    EXPECT_TRUE(reader.header.front().runs[0].bold);
    EXPECT_EQ(reader.header.front().runs[0].color, static_cast<int>(SampleDocument::kHeaderColor));
    // The field instruction goes to fieldInstructions, so the footer's text is only the page
    // field's written result.
    EXPECT_EQ(reader.fieldInstructions.trimmed(), QStringLiteral("PAGE"));
    ASSERT_FALSE(reader.footer.empty());
    EXPECT_EQ(reader.footer.front().text, QStringLiteral("1"));
    EXPECT_TRUE(reader.footer.front().controls.contains("\\qc"));
}

} // namespace
} // namespace calvenne::wordprocessor
