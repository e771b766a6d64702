/*
 * Builds the sample slide deck, types it into a new document through the selection, and lists the
 * text lines a faithful reader should recover. deck makes the data. compose turns it into
 * formatted headings, star rules and bodies, a closing paragraph, gradient colours over headings
 * and rules, and a header with a page-number footer. expectedLines mirrors the order of the text
 * compose types, so tests can compare against it.
 */
#include "SampleDocument.h"

#include "AutomationError.h"

namespace calvenne::wordprocessor {

const QString SampleDocument::kHeaderText = QStringLiteral("  -文档：样本 -");
const QString SampleDocument::kFooterText =
    QStringLiteral("本文档由 Calvenne 转换 <support@calvenne.example> 2026/11/01");

std::vector<SampleSlide> SampleDocument::deck(int slideCount)
{
    std::vector<SampleSlide> slides;
    for (int i = 1; i <= slideCount; ++i) {
        SampleSlide slide;
        // Odd slides get a Chinese title; even ones get a title with <, &, braces and a backslash.
        slide.title = i % 2 ? QStringLiteral("季度报告 %1").arg(i)
                            : QStringLiteral("Q&A <%1> {braces} \\path").arg(i);
        // The first body repeats the title. The \x000B is a line break inside a paragraph, which
        // expectedLines splits on.
        slide.bodies
            << slide.title << QStringLiteral("第一点：收入增长 12%，成本下降。\x000B第二行 & more")
            << QStringLiteral("Tab\there, \"quotes\" and 'apostrophes' — 完")
            << QStringLiteral(
                   "A longer body paragraph about slide %1 that goes on for a while so that "
                   "the document has realistic paragraph lengths in it.")
                   .arg(i);
        slides.push_back(slide);
    }
    return slides;
}

QString SampleDocument::heading(int slideNumber, const SampleSlide &slide)
{
    return QStringLiteral("第 %1 页：").arg(slideNumber) + slide.title;
}

automation::WordDocument &SampleDocument::compose(automation::WordApp &app,
                                                  const std::vector<SampleSlide> &slides)
{
    app.SetVisible(false);
    automation::WordDocument &document = app.DocumentsAdd();
    automation::WordSelection &selection = app.Selection();
    std::vector<int> gradientRanges; // pairs of character positions

    for (size_t i = 0; i < slides.size(); ++i) {
        const QString title = heading(static_cast<int>(i + 1), slides[i]);
        selection.SetFontBold(true);
        selection.SetFontName(QStringLiteral("Trebuchet MS"));
        selection.SetFontName(QStringLiteral("幼圆"));
        selection.SetFontSize(QStringLiteral("12"));
        selection.TypeText(title);
        selection.TypeParagraph();
        // After the heading and its paragraph mark, c is the characters count. The heading range
        // ends at c, and the 50-star rule typed next spans c+1 to c+51.
        const int c = document.CharactersCount();
        gradientRanges.insert(gradientRanges.end(),
                              {c - static_cast<int>(title.size()), c, c + 1, c + 51});
        selection.TypeText(QString(50, u'*') + QStringLiteral("\r\n"));
        selection.SetFontBold(false);
        selection.SetFontName(QStringLiteral("宋体"));
        selection.SetFontSize(QStringLiteral("10"));
        for (const QString &body : slides[i].bodies)
            selection.TypeText(body + QStringLiteral("\r\n"));
    }
    // The closing paragraph is added only when there is at least one slide, matching
    // expectedLines.
    if (!slides.empty()) {
        selection.SetFontColor(kClosingColor);
        selection.SetFontName(QStringLiteral("宋体"));
        selection.SetFontSize(QStringLiteral("6.5"));
        selection.TypeText(kFooterText);
        selection.TypeParagraph();
        // TypeParagraph has just started an empty paragraph, so the closing text is in the one
        // before it.
        const int closing = document.ParagraphsCount() - 1;
        document.SetParagraphLineSpacingRule(closing, 4);
        // The tests read this spacing back as exactly eight points.
        document.SetParagraphLineSpacing(closing, 8);
        document.SetParagraphBordersEnable(closing, true);
        document.SetParagraphBordersOutsideLineStyle(closing, 20);
        document.SetParagraphBordersInsideLineStyle(closing, 20);
        document.SetParagraphBordersShadow(closing, true);
        document.SetParagraphBordersOutsideLineWidth(closing, 24);
    }
    // A yellow-to-blue run over each heading and rule, one colour per
    // character; the first position of a document is 0 and is refused.
    for (size_t r = 0; r + 1 < gradientRanges.size(); r += 2) {
        const int a = gradientRanges[r];
        const int b = gradientRanges[r + 1];
        for (int k = a - 2; k <= b - 2; ++k) {
            // step rises from 0 toward 255. The colour packs 255-step into red and green and step
            // into blue, so it starts at yellow 0x00FFFF and fades toward blue. For a 10-character
            // heading, positions a-2 to a+8 get steps 0 to 231 (10*255/11).
            const int step = (k - a + 2) * 255 / (b - a + 1);
            // Refused positions throw AutomationError, which is ignored so the rest of the range
            // is still coloured.
            try {
                document.SetCharacterColor(k, static_cast<automation::WordColor>(
                                                  (255 - step) | (255 - step) << 8 | step << 16));
            } catch (const automation::AutomationError &) {
            }
        }
    }
    // The header and the footer both get the same colour, face and bold before the header text and
    // page numbers go in.
    for (automation::HeaderFooterKind kind :
         {automation::HeaderFooterKind::Header, automation::HeaderFooterKind::Footer}) {
        document.SetHeaderFooterFontColor(1, kind, kHeaderColor);
        document.SetHeaderFooterFontName(1, kind, QStringLiteral("新宋体"));
        document.SetHeaderFooterFontBold(1, kind, true);
    }
    document.SetHeaderFooterText(1, automation::HeaderFooterKind::Header, kHeaderText);
    document.AddPageNumbers(1, 1);
    return document;
}

QStringList SampleDocument::expectedLines(const std::vector<SampleSlide> &slides)
{
    QStringList lines;
    for (size_t i = 0; i < slides.size(); ++i) {
        // Each slide yields its heading, the 50-star rule, then its bodies, with each in-paragraph
        // line break starting a separate line.
        lines << heading(static_cast<int>(i + 1), slides[i]) << QString(50, u'*');
        for (const QString &body : slides[i].bodies)
            lines << body.split(QChar(0x000B));
    }
    if (!slides.empty())
        lines << kFooterText;
    return lines;
}

} // namespace calvenne::wordprocessor
