#pragma once

#include "ChartModel.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace calvenne::pptx {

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
    deck::CharProps style(const ChartTextStyle &element, double defaultSize,
                          bool defaultBold = false) const;

    deck::ShapeModel box(const QRectF &box, std::vector<deck::Paragraph> paragraphs,
                         deck::ParagraphProps::Align align, deck::TextBody::Anchor anchor,
                         deck::TextBody::Flow flow = deck::TextBody::Flow::Horizontal,
                         bool wrap = false) const;
    deck::ShapeModel line(const QRectF &box, const QString &text, const deck::CharProps &props,
                          deck::ParagraphProps::Align align,
                          deck::TextBody::Anchor anchor = deck::TextBody::Anchor::Middle,
                          bool wrap = false) const;

private:
    deck::CharProps m_chart;
    std::shared_ptr<const deck::ListStyle> m_levels;
};

// Estimates in EMU, as the usual sans-serif faces run: the width of a line
// of text and the height of a line; and the text's em, its size.
double estimatedWidth(QStringView text, const deck::CharProps &props);
double lineHeight(const deck::CharProps &props);
double emOf(const deck::CharProps &props);

// Text paragraphs of one line each, with the properties given.
std::vector<deck::Paragraph> paragraphsOf(const QString &text, const deck::CharProps &props);
// A title's paragraphs, its runs' own properties over `style`; the
// automatic text when it has none of its own.
std::vector<deck::Paragraph> titleParagraphs(const ChartTitle &title, const deck::CharProps &style,
                                             const QString &automatic);

} // namespace calvenne::pptx
