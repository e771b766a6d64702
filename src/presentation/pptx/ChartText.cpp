/*
 * Turns chart words into text boxes and estimates how much room they take. The constructor builds
 * a complete list style once, from the chart's character properties over plain defaults, and every
 * box shares it as its inherited style. style() merges an element's properties over the chart's
 * and the element's defaults; box() and line() wrap paragraphs in text boxes with no insets.
 * Widths come from fixed widths per character in ems times the font size, since no font is
 * measured.
 */
#include "ChartText.h"

#include "TextStyleResolver.h"

#include <QStringList>

#include <algorithm>

namespace calvenne::pptx {

namespace {

constexpr double kEmuPerPoint = 12700;
constexpr double kDefaultSize = 10; // points
// Lines are spaced by this share of their font's size.
constexpr double kLineSpacing = 1.2;
// Bold letters are wider by about this much.
constexpr double kBoldWidening = 1.07;

// The advance of a character in ems, by its kind.
double emWidth(QChar c)
{
    if (c == u' ')
        return 0.23;
    if (c.isDigit())
        return 0.51;
    if (QStringView(u"iIjlft.,:;'!|()[]").contains(c))
        return 0.28;
    // This is tested before the upper-case rule, so M and W count 0.82, not 0.6.
    if (QStringView(u"mwMW%@").contains(c))
        return 0.82;
    if (c.unicode() >= 0x2E80) // ideographs and their kin
        return 1.0;
    if (c.isUpper())
        return 0.6;
    return 0.49;
}

} // namespace

ChartText::ChartText(const ChartTextStyle &chartStyle) : m_chart(chartStyle.character)
{
    // Nothing of the slide's text styles reaches the chart: its levels are
    // complete, with lines spaced singly and no bullets.
    deck::TextStyleLevel level;
    level.paragraph.align = deck::ParagraphProps::Align::Centre;
    level.paragraph.leftMargin = 0;
    level.paragraph.indent = 0;
    level.paragraph.lineSpacing = 100;
    level.paragraph.spaceBefore = 0;
    level.paragraph.spaceAfter = 0;
    level.paragraph.bullet.visible = false;
    // The chart's own settings come first; the plain values below only fill what it leaves unset.
    level.character = m_chart;
    deck::CharProps plain;
    plain.size = kDefaultSize;
    plain.bold = false;
    plain.italic = false;
    plain.underline = false;
    plain.position = 0;
    plain.capitals = false;
    plain.shadow = false;
    inheritCharacter(level.character, plain);
    auto levels = std::make_shared<deck::ListStyle>();
    levels->fill(level);
    m_levels = std::move(levels);
}

deck::CharProps ChartText::style(const ChartTextStyle &element, double defaultSize,
                                 bool defaultBold) const
{
    // m_chart holds the chart's properties without the list style's plain defaults. So where both
    // element and chart are silent, defaultSize and defaultBold still apply: a caller passing 9
    // gets 9 pt unless the chart sets a size.
    deck::CharProps props = element.character;
    deck::CharProps defaults;
    defaults.size = defaultSize;
    defaults.bold = defaultBold;
    // What the chart sets holds for every element that does not set it.
    inheritCharacter(props, m_chart);
    inheritCharacter(props, defaults);
    return props;
}

deck::ShapeModel ChartText::box(const QRectF &box, std::vector<deck::Paragraph> paragraphs,
                                deck::ParagraphProps::Align align, deck::TextBody::Anchor anchor,
                                deck::TextBody::Flow flow, bool wrap) const
{
    deck::ShapeModel shape;
    shape.kind = deck::ShapeModel::Kind::TextBox;
    shape.anchor = box;
    deck::TextBody body;
    // With no insets, the box's rectangle is where the text itself stands.
    body.insetLeft = body.insetTop = body.insetRight = body.insetBottom = 0;
    body.anchor = anchor;
    body.wrap = wrap;
    body.flow = flow;
    body.inheritedStyle = m_levels;
    for (deck::Paragraph &paragraph : paragraphs) {
        // Only paragraphs with no alignment of their own take `align`.
        if (!paragraph.props.align)
            paragraph.props.align = align;
    }
    body.paragraphs = std::move(paragraphs);
    shape.text = std::move(body);
    return shape;
}

deck::ShapeModel ChartText::line(const QRectF &box, const QString &text,
                                 const deck::CharProps &props, deck::ParagraphProps::Align align,
                                 deck::TextBody::Anchor anchor, bool wrap) const
{
    // this-> is needed because the parameter named box hides the member function.
    return this->box(box, paragraphsOf(text, props), align, anchor,
                     deck::TextBody::Flow::Horizontal, wrap);
}

double estimatedWidth(QStringView text, const deck::CharProps &props)
{
    double ems = 0;
    for (const QChar c : text)
        ems += emWidth(c);
    // For example, "Q1 %" at 10 pt is 0.6 + 0.51 + 0.23 + 0.82 = 2.16 ems, times 127000 EMU, so
    // 274320 EMU; in bold it is about 293522.
    return ems * emOf(props) * (props.bold.value_or(false) ? kBoldWidening : 1.0);
}

double lineHeight(const deck::CharProps &props)
{
    // At 10 pt this is 1.2 × 127000 = 152400 EMU; an unset size counts as 10 pt.
    return kLineSpacing * emOf(props);
}

double emOf(const deck::CharProps &props)
{
    return props.size.value_or(kDefaultSize) * kEmuPerPoint;
}

std::vector<deck::Paragraph> paragraphsOf(const QString &text, const deck::CharProps &props)
{
    std::vector<deck::Paragraph> paragraphs;
    // Empty pieces are kept: "a\n\nb" gives three paragraphs, the middle one with one empty run,
    // and empty text gives one paragraph of one empty run.
    for (const QString &piece : text.split(u'\n')) {
        deck::Paragraph paragraph;
        paragraph.runs.push_back({piece, props, deck::TextRun::Field::None});
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

std::vector<deck::Paragraph> titleParagraphs(const ChartTitle &title, const deck::CharProps &style,
                                             const QString &automatic)
{
    // The automatic text is used only when the title has no paragraphs at all.
    if (title.paragraphs.empty())
        return paragraphsOf(automatic, style);
    std::vector<deck::Paragraph> paragraphs = title.paragraphs;
    for (deck::Paragraph &paragraph : paragraphs) {
        for (deck::TextRun &run : paragraph.runs)
            inheritCharacter(run.props, style);
    }
    return paragraphs;
}

} // namespace calvenne::pptx
