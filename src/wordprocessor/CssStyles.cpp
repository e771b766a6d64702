/*
 * Turns the word processor's fonts, paragraph formats and header and footer stories into CSS text.
 * It is written for plain HTML or, when word is set, with the extra mso- properties Word reads.
 * base gives the body and paragraph rules, paragraph an inline style, and pages the @page rule
 * whose margin boxes carry the header and footer.
 */
#include "CssStyles.h"

#include "BorderStyles.h"
#include "FontCatalog.h"
#include "TextEscaper.h"

#include <map>

namespace calvenne::wordprocessor {

namespace {

QString points(double value)
{
    // Six significant digits without trailing zeros: 12 gives "12pt" and 10.5 gives "10.5pt".
    return QString::number(value, 'g', 6) + "pt";
}

QString genericFamily(const FontDescription &font)
{
    switch (font.family) {
    case FontFamilyClass::Swiss: return QStringLiteral("sans-serif");
    case FontFamilyClass::Modern:
        // A Modern font maps to monospace only when it is not East Asian; East Asian Modern fonts
        // fall back to serif.
        return font.eastAsian ? QStringLiteral("serif") : QStringLiteral("monospace");
    case FontFamilyClass::Roman:
    case FontFamilyClass::Unknown: return QStringLiteral("serif");
    }
    return QStringLiteral("serif");
}

QString marginBoxName(const QString &edge, ParagraphAlignment alignment)
{
    switch (alignment) {
    case ParagraphAlignment::Center: return edge + "-center";
    case ParagraphAlignment::Right: return edge + "-right";
    case ParagraphAlignment::Left:
    // Margin boxes have only left, center and right places, so justified text goes to the left
    // box.
    case ParagraphAlignment::Justify: return edge + "-left";
    }
    return edge + "-left";
}

// One margin box per alignment used by the story: its paragraphs as the
// box's content, line by line, in the font of the first one.
void appendMarginBoxes(QString &css, const StoryNode &story, const QString &edge)
{
    // Keyed by box name, so paragraphs of one alignment share a box and the boxes come out sorted
    // by name.
    std::map<QString, std::pair<QString, CharFormat>> boxes;
    for (const ParagraphNode &paragraph : story.paragraphs) {
        QString content;
        for (const InlineNode &node : paragraph.inlines) {
            switch (node.kind) {
            case InlineKind::Text:
                content += " \"" + TextEscaper::cssString(node.text) + u'"';
                break;
            case InlineKind::Tab: content += " \" \""; break;
            // \A is CSS's newline escape; under white-space: pre each one starts a new line in the
            // box.
            case InlineKind::LineBreak: content += " \"\\A\""; break;
            case InlineKind::PageNumber: content += " counter(page)"; break;
            }
        }
        const QString name = marginBoxName(edge, paragraph.format.alignment);
        // try_emplace keeps the font of the box's first paragraph; a paragraph with no inlines
        // contributes its mark's font.
        auto [box, added] = boxes.try_emplace(
            name, QString(),
            paragraph.inlines.empty() ? paragraph.markFormat : paragraph.inlines.front().format);
        if (!added)
            box->second.first += " \"\\A\"";
        // An empty paragraph still adds an empty string, so the content stays valid CSS and the
        // paragraph keeps its line.
        box->second.first += content.isEmpty() ? QStringLiteral(" \"\"") : content;
    }
    for (const auto &[name, box] : boxes) {
        css += "  @" + name + " { content:" + box.first + "; white-space: pre; "
               + CssStyles::font(box.second) + " }\n";
    }
}

} // namespace

QString CssStyles::fontFamily(const QString &name)
{
    const FontDescription font = FontCatalog::describe(name);
    // The name is escaped for a CSS string and quoted. The alternate name, if there is one,
    // follows it, and the generic family comes last as the final fallback.
    QString family = u'"' + TextEscaper::cssString(name) + u'"';
    if (!font.alternateName.isEmpty())
        family += ", \"" + TextEscaper::cssString(font.alternateName) + u'"';
    return family + ", " + genericFamily(font);
}

QString CssStyles::font(const CharFormat &format)
{
    // Half points are halved, so 21 gives font-size 10.5pt. With no colour set, no color property
    // is written and the reader's default applies.
    QString css = "font-family: " + fontFamily(format.fontName)
                  + "; font-size: " + points(format.halfPoints / 2.0)
                  + "; font-weight: " + (format.bold ? "bold" : "normal") + u';';
    if (format.color)
        css += " color: #" + TextEscaper::rgbHex(*format.color) + u';';
    return css;
}

QString CssStyles::base(const CharFormat &defaultFormat, bool word)
{
    QString css = "body { " + font(defaultFormat) + " }\n";
    // Spaces and tabs typed into the document are kept as typed.
    css += "p { margin: 0; white-space: pre-wrap; }\n";
    // \A0 is the escape for a no-break space, so an empty paragraph still takes up one line.
    css += "p:empty::before { content: \"\\A0\"; }\n";
    css += ".page-header { margin-bottom: 1em; }\n.page-footer { margin-top: 1em; }\n";
    if (word)
        css += "p.MsoNormal, p.MsoHeader, p.MsoFooter { mso-style-parent: \"\"; }\n";
    return css;
}

QString CssStyles::paragraph(const ParagraphFormat &format, bool word)
{
    QString css;
    switch (format.alignment) {
    case ParagraphAlignment::Left: break;
    case ParagraphAlignment::Center: css += "text-align: center; "; break;
    case ParagraphAlignment::Right: css += "text-align: right; "; break;
    case ParagraphAlignment::Justify: css += "text-align: justify; "; break;
    }
    switch (format.lineSpacingRule) {
    case LineSpacingRule::Single: break;
    case LineSpacingRule::OneAndHalf: css += "line-height: 150%; "; break;
    case LineSpacingRule::Double: css += "line-height: 200%; "; break;
    // AtLeast and Exactly write the same line-height; only Word's mso-line-height-rule tells them
    // apart.
    case LineSpacingRule::AtLeast:
        css += "line-height: " + points(format.lineSpacing) + "; ";
        if (word)
            css += "mso-line-height-rule: at-least; ";
        break;
    case LineSpacingRule::Exactly:
        css += "line-height: " + points(format.lineSpacing) + "; ";
        if (word)
            css += "mso-line-height-rule: exactly; ";
        break;
    case LineSpacingRule::Multiple:
        // lineSpacing is taken in points against a 12-point single line, so 18 gives 150%.
        css += "line-height: " + QString::number(format.lineSpacing / 12.0 * 100, 'g', 6) + "%; ";
        break;
    }
    if (format.shading)
        css += "background: #" + TextEscaper::rgbHex(*format.shading) + "; ";
    if (format.hasOutsideBorder()) {
        const BorderStyleNames &names = BorderStyles::names(format.outside.style);
        // Border widths are in eighths of a point, so 12 gives 1.5pt.
        const QString width = points(format.outside.width / 8.0);
        css += "border: " + width + u' ' + QLatin1String(names.css)
               + " windowtext; padding: 1pt 4pt; ";
        if (word)
            css += "mso-border-alt: " + QLatin1String(names.wordml) + " windowtext " + width + "; ";
        if (format.shadow) {
            // The shadow is offset right and down by the border's own width.
            css += "box-shadow: " + width + u' ' + width + " 0 windowtext; ";
            if (word)
                css += "mso-border-shadow: yes; ";
        }
    }
    // Trimming drops the trailing space. A left-aligned, single-spaced paragraph with no shading
    // or border gives an empty string.
    return css.trimmed();
}

QString CssStyles::pages(const StoryNode &header, const StoryNode &footer, bool word)
{
    // A4 with the margins a Chinese word processor starts from.
    QString css = "@page { size: 595.3pt 841.9pt; margin: 72pt 90pt 72pt 90pt;\n";
    appendMarginBoxes(css, header, QStringLiteral("top"));
    appendMarginBoxes(css, footer, QStringLiteral("bottom"));
    css += "}\n";
    // Printed, the margin boxes carry the header and footer on every page.
    css += "@media print { .page-header, .page-footer { display: none; } }\n";
    if (word) {
        css += "@page Section1 { size: 595.3pt 841.9pt; margin: 72pt 90pt 72pt 90pt; "
               "mso-header-margin: 42.55pt; mso-footer-margin: 49.6pt; mso-paper-source: 0;";
        // Word's section names its header and footer only when those stories have content.
        if (!header.isEmpty())
            css += " mso-header: h1;";
        if (!footer.isEmpty())
            css += " mso-footer: f1;";
        css += " }\ndiv.Section1 { page: Section1; }\n";
    }
    return css;
}

} // namespace calvenne::wordprocessor
