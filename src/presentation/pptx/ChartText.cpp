#include "ChartText.h"

#include "TextStyleResolver.h"

#include <QStringList>

#include <algorithm>

namespace calvenne {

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
    TextStyleLevel level;
    level.paragraph.align = ParagraphProps::Align::Centre;
    level.paragraph.leftMargin = 0;
    level.paragraph.indent = 0;
    level.paragraph.lineSpacing = 100;
    level.paragraph.spaceBefore = 0;
    level.paragraph.spaceAfter = 0;
    level.paragraph.bullet.visible = false;
    level.character = m_chart;
    CharProps plain;
    plain.size = kDefaultSize;
    plain.bold = false;
    plain.italic = false;
    plain.underline = false;
    plain.position = 0;
    plain.capitals = false;
    plain.shadow = false;
    inheritCharacter(level.character, plain);
    auto levels = std::make_shared<ListStyle>();
    levels->fill(level);
    m_levels = std::move(levels);
}

CharProps ChartText::style(const ChartTextStyle &element, double defaultSize,
                           bool defaultBold) const
{
    CharProps props = element.character;
    CharProps defaults;
    defaults.size = defaultSize;
    defaults.bold = defaultBold;
    // What the chart sets holds for every element that does not set it.
    inheritCharacter(props, m_chart);
    inheritCharacter(props, defaults);
    return props;
}

ShapeModel ChartText::box(const QRectF &box, std::vector<Paragraph> paragraphs,
                          ParagraphProps::Align align, TextBody::Anchor anchor, TextBody::Flow flow,
                          bool wrap) const
{
    ShapeModel shape;
    shape.kind = ShapeModel::Kind::TextBox;
    shape.anchor = box;
    TextBody body;
    body.insetLeft = body.insetTop = body.insetRight = body.insetBottom = 0;
    body.anchor = anchor;
    body.wrap = wrap;
    body.flow = flow;
    body.inheritedStyle = m_levels;
    for (Paragraph &paragraph : paragraphs) {
        if (!paragraph.props.align)
            paragraph.props.align = align;
    }
    body.paragraphs = std::move(paragraphs);
    shape.text = std::move(body);
    return shape;
}

ShapeModel ChartText::line(const QRectF &box, const QString &text, const CharProps &props,
                           ParagraphProps::Align align, TextBody::Anchor anchor, bool wrap) const
{
    return this->box(box, paragraphsOf(text, props), align, anchor, TextBody::Flow::Horizontal,
                     wrap);
}

double estimatedWidth(QStringView text, const CharProps &props)
{
    double ems = 0;
    for (const QChar c : text)
        ems += emWidth(c);
    return ems * emOf(props) * (props.bold.value_or(false) ? kBoldWidening : 1.0);
}

double lineHeight(const CharProps &props)
{
    return kLineSpacing * emOf(props);
}

double emOf(const CharProps &props)
{
    return props.size.value_or(kDefaultSize) * kEmuPerPoint;
}

std::vector<Paragraph> paragraphsOf(const QString &text, const CharProps &props)
{
    std::vector<Paragraph> paragraphs;
    for (const QString &piece : text.split(u'\n')) {
        Paragraph paragraph;
        paragraph.runs.push_back({piece, props, TextRun::Field::None});
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

std::vector<Paragraph> titleParagraphs(const ChartTitle &title, const CharProps &style,
                                       const QString &automatic)
{
    if (title.paragraphs.empty())
        return paragraphsOf(automatic, style);
    std::vector<Paragraph> paragraphs = title.paragraphs;
    for (Paragraph &paragraph : paragraphs) {
        for (TextRun &run : paragraph.runs)
            inheritCharacter(run.props, style);
    }
    return paragraphs;
}

} // namespace calvenne
