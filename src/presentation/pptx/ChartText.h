#pragma once

#include "ChartModel.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace calvenne {

// The chart's words as text boxes: no insets, each line where the layout
// puts it, in the chart's text style under the element's. The layout has no
// fonts to measure with, so it places text by an estimate of its width;
// boxes centre or align their text, so that a wrong guess moves a line
// less than the guess is off.
class ChartText {
public:
    // `chartStyle` is complete: font, size and colour.
    explicit ChartText(const ChartTextStyle &chartStyle);

    // An element's character properties: its own over the chart's, with
    // the element's own size and weight where neither says.
    CharProps style(const ChartTextStyle &element, double defaultSize,
                    bool defaultBold = false) const;

    ShapeModel box(const QRectF &box, std::vector<Paragraph> paragraphs,
                   ParagraphProps::Align align, TextBody::Anchor anchor,
                   TextBody::Flow flow = TextBody::Flow::Horizontal, bool wrap = false) const;
    ShapeModel line(const QRectF &box, const QString &text, const CharProps &props,
                    ParagraphProps::Align align, TextBody::Anchor anchor = TextBody::Anchor::Middle,
                    bool wrap = false) const;

private:
    CharProps m_chart;
    std::shared_ptr<const ListStyle> m_levels;
};

// Estimates in EMU, as the usual sans-serif faces run: the width of a line
// of text and the height of a line; and the text's em, its size.
double estimatedWidth(QStringView text, const CharProps &props);
double lineHeight(const CharProps &props);
double emOf(const CharProps &props);

// Text paragraphs of one line each, with the properties given.
std::vector<Paragraph> paragraphsOf(const QString &text, const CharProps &props);
// A title's paragraphs, its runs' own properties over `style`; the
// automatic text when it has none of its own.
std::vector<Paragraph> titleParagraphs(const ChartTitle &title, const CharProps &style,
                                       const QString &automatic);

} // namespace calvenne
