#include "TextPainter.h"

#include "AutoNumber.h"
#include "FieldText.h"
#include "FontMapper.h"
#include "SymbolFonts.h"
#include "TextStyleResolver.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

#include <climits>
#include <cmath>
#include <memory>
#include <optional>

namespace calvenne::render {

namespace {

// Wide enough for any line that is not to wrap.
constexpr double kUnwrappedWidth = 1e6;

Qt::Alignment alignmentOf(deck::ParagraphProps::Align align)
{
    switch (align) {
    case deck::ParagraphProps::Align::Centre: return Qt::AlignHCenter;
    case deck::ParagraphProps::Align::Right: return Qt::AlignRight;
    case deck::ParagraphProps::Align::Justify:
    case deck::ParagraphProps::Align::Distributed: return Qt::AlignJustify;
    case deck::ParagraphProps::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// Qt measures tab stops from where a line starts, the presentation program
// from the text area's left edge: the stops (in pixels) are moved by where
// the paragraph's first line starts, and the default ones, from the left
// margin every `defaultSize` after the last set one, are listed up to the
// area's right edge.
QList<QTextOption::Tab> tabsOf(const std::vector<deck::TabStop> &stops, double defaultSize,
                               double lineStart, double leftMargin, double areaWidth)
{
    QList<QTextOption::Tab> tabs;
    double last = 0;
    for (const deck::TabStop &stop : stops) {
        const QTextOption::TabType type =
            stop.align == deck::TabStop::Align::Centre    ? QTextOption::CenterTab
            : stop.align == deck::TabStop::Align::Right   ? QTextOption::RightTab
            : stop.align == deck::TabStop::Align::Decimal ? QTextOption::DelimiterTab
                                                          : QTextOption::LeftTab;
        if (stop.position > lineStart && stop.position > last)
            tabs.append(QTextOption::Tab(stop.position - lineStart, type,
                                         type == QTextOption::DelimiterTab ? QChar('.') : QChar()));
        last = std::max(last, stop.position);
    }
    // The default stops count from the left margin, which is one itself.
    constexpr int kMaxDefaultStops = 256;
    const double first =
        last < leftMargin
            ? leftMargin
            : leftMargin + (std::floor((last - leftMargin) / defaultSize) + 1) * defaultSize;
    for (int n = 0; n < kMaxDefaultStops && first + n * defaultSize < areaWidth + defaultSize;
         ++n) {
        const double at = first + n * defaultSize;
        if (at > lineStart)
            tabs.append(QTextOption::Tab(at - lineStart, QTextOption::LeftTab));
    }
    return tabs;
}

struct BulletMark {
    QString text;
    QFont font;
    QColor colour;
    QPointF baseline; // relative to the text area's top left
};

// A line of single spacing is this many times the largest font size on it,
// whatever the font's own line gap, as the presentation program spaces lines.
constexpr double kSingleLine = 1.2;

// Single spacing per point of font size: kSingleLine, or where the text asks
// for it (table cells, as LibreOffice spaces them) the font's ascent, descent
// and line gap as its horizontal header gives them. Qt's own metrics may come
// from other tables of the font and differ from those by a tenth.
double singleLinePerSize(const deck::TextBody &body, const QFont &font)
{
    if (!body.fontLineHeight)
        return kSingleLine;
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray header = raw.fontTable("hhea");
    if (!raw.isValid() || header.size() < 10 || raw.unitsPerEm() <= 0)
        return kSingleLine;
    const auto at = [&](int offset) {
        return qFromBigEndian<qint16>(reinterpret_cast<const uchar *>(header.constData()) + offset);
    };
    const double height = double(at(4)) - at(6) + at(8);
    return height > 0 ? height / raw.unitsPerEm() : kSingleLine;
}

// The largest font size, in points, of the characters from `start` on for
// `length`; the first run's when the range holds none (an empty line).
double largestSize(const std::vector<std::pair<int, double>> &runStarts, int start, int length,
                   double fallback)
{
    double largest = 0;
    for (std::size_t i = 0; i < runStarts.size(); ++i) {
        const int runStart = runStarts[i].first;
        const int runEnd = i + 1 < runStarts.size() ? runStarts[i + 1].first : INT_MAX;
        if (runStart < start + length && runEnd > start)
            largest = std::max(largest, runStarts[i].second);
    }
    return largest > 0 ? largest : fallback;
}

struct LaidParagraph {
    std::unique_ptr<QTextLayout> layout;
    std::optional<BulletMark> bullet;
    // The same lines with only the runs that have a shadow, in the shadow
    // colour, drawn first and moved by the offset.
    std::unique_ptr<QTextLayout> shadow;
    double shadowOffset = 0;
};

// A text shadow stands this share of the letters' size to the right and
// down.
constexpr double kTextShadowOffset = 0.05;

struct LaidText {
    std::vector<LaidParagraph> paragraphs;
    double height = 0;
    // Down to the last line with text on it: what has to fit when text is
    // shrunk to its box; empty paragraphs after it may run over.
    double inkHeight = 0;
};

// Text shrunk to fit its box is made no smaller than this, and the fit is
// found to within a few hundredths.
constexpr double kSmallestScale = 0.1;
constexpr int kFitSteps = 7;

// The layout's lines again, from the same text, with the given formats.
std::unique_ptr<QTextLayout> copyOfLines(const QTextLayout &layout,
                                         const QList<QTextLayout::FormatRange> &formats,
                                         const QPaintDevice *device)
{
    auto copy = std::make_unique<QTextLayout>(layout.text(), layout.font(), device);
    copy->setFormats(formats);
    copy->setTextOption(layout.textOption());
    copy->beginLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = copy->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(layout.lineAt(i).width());
        line.setPosition(layout.lineAt(i).position());
    }
    copy->endLayout();
    return copy;
}

} // namespace

void TextPainter::draw(QPainter &painter, const deck::TextBody &body, const QRectF &box) const
{
    if (body.flow == deck::TextBody::Flow::Horizontal) {
        layOut(&painter, body, box);
        return;
    }
    // Text on its side is laid out in the box turned a quarter.
    painter.save();
    painter.translate(box.center());
    painter.rotate(body.flow == deck::TextBody::Flow::Downwards ? 90 : -90);
    layOut(&painter, body, QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()));
    painter.restore();
}

double TextPainter::heightFor(const deck::TextBody &body, double width) const
{
    const double s = m_pixelsPerEmu;
    return layOut(nullptr, body, QRectF(0, 0, width, 0)) + (body.insetTop + body.insetBottom) * s;
}

double TextPainter::layOut(QPainter *painter, const deck::TextBody &body, const QRectF &box) const
{
    const double s = m_pixelsPerEmu;
    const double pixelsPerPoint = m_device.logicalDpiY() / 72.0;
    QRectF area = box.adjusted(body.insetLeft * s, body.insetTop * s, -body.insetRight * s,
                               -body.insetBottom * s);
    const bool wrap = body.wrap && area.width() > 1;
    const deck::TextStyleResolver resolver(m_context.textStyles, body);

    const QColor shadowColour =
        m_context.colour(deck::ColourRef::fromScheme(deck::ColourScheme::Shadow));
    // Font sizes and spacing in points are multiplied by `scale`.
    const auto layOutAt = [&](double scale) {
        std::vector<LaidParagraph> paragraphs;
        AutoNumber numbers;
        double y = 0;
        double inkHeight = 0;
        bool first = true;
        for (const deck::Paragraph &paragraph : body.paragraphs) {
            deck::ResolvedParagraph style = resolver.paragraph(paragraph);
            if (style.lineSpacing > 0 && !body.shrinkOnOverflow)
                style.lineSpacing = std::max(style.lineSpacing - body.lineSpacingReduction, 1.0);
            QString text;
            QList<QTextLayout::FormatRange> formats;
            std::vector<std::pair<int, double>> runSizes;  // where each run starts, its size
            QList<QTextLayout::FormatRange> shadowFormats; // shadowed runs show only
            bool anyShadow = false;
            double shadowSize = 0;
            std::optional<deck::ResolvedRun> firstRun;
            QFont firstFont;
            for (const deck::TextRun &run : paragraph.runs) {
                const deck::ResolvedRun resolved = resolver.run(run, paragraph.level);
                QFont font;
                FontMapper::setFamilies(font, resolved.font, resolved.eastAsianFont);
                font.setPointSizeF(
                    std::max(1.0, resolved.size * scale * (resolved.position ? 0.7 : 1.0)));
                font.setBold(resolved.bold);
                font.setItalic(resolved.italic);
                font.setUnderline(resolved.underline);
                font.setHintingPreference(QFont::PreferNoHinting);
                // Qt shapes text that has any letter spacing without
                // ligatures; 100 percent moves no letter.
                if (!m_context.ligatures)
                    font.setLetterSpacing(QFont::PercentageSpacing, 100);
                if (!firstRun) {
                    firstRun = resolved;
                    firstFont = font;
                }
                QString piece =
                    run.field == deck::TextRun::Field::None
                        ? SymbolFonts::toUnicode(run.text, resolved.font, resolved.symbolFont)
                        : fieldText(run.field, m_context.slideNumber, m_context.headerFooter,
                                    QDateTime::currentDateTime());
                if (resolved.capitals)
                    piece = piece.toUpper();
                piece.replace(QChar(0x000B), QChar::LineSeparator);
                QTextCharFormat format;
                format.setFont(font);
                format.setForeground(resolved.filled ? m_context.colour(resolved.colour)
                                                     : QColor(Qt::transparent));
                if (resolved.outlineColour) {
                    format.setTextOutline(QPen(m_context.colour(*resolved.outlineColour),
                                               std::max(0.5, resolved.outlineWidth * s * scale)));
                }
                // Superscripts rise, subscripts sink, by their share of the
                // letters' size.
                if (resolved.position)
                    format.setBaselineOffset(resolved.position);
                formats.append({int(text.size()), int(piece.size()), format});
                runSizes.emplace_back(int(text.size()), font.pointSizeF());
                QTextCharFormat shadowFormat = format;
                shadowFormat.clearProperty(QTextFormat::TextOutline);
                shadowFormat.setForeground(resolved.shadow ? shadowColour
                                                           : QColor(Qt::transparent));
                shadowFormat.setUnderlineColor(shadowFormat.foreground().color());
                shadowFormats.append({int(text.size()), int(piece.size()), shadowFormat});
                if (resolved.shadow) {
                    anyShadow = true;
                    shadowSize = std::max(shadowSize, font.pointSizeF() * pixelsPerPoint);
                }
                text += piece;
            }
            if (!firstRun)
                firstRun = resolver.run(deck::TextRun{}, paragraph.level);

            const double fontPixels = firstRun->size * scale * pixelsPerPoint;
            const double percentBase =
                body.spacingInFontSizes ? fontPixels : fontPixels * kSingleLine;
            const auto spacing = [&](double value) {
                return value >= 0 ? value / 100.0 * percentBase : -value * scale * pixelsPerPoint;
            };
            if (!first)
                y += spacing(style.spaceBefore);
            // An empty paragraph that opens the frame keeps single spacing,
            // however its lines are spaced in proportion, as LibreOffice lays
            // it out: the blank line before a heading stays a whole line.
            const bool emptyOpening = first && text.isEmpty() && style.lineSpacing > 0;
            first = false;

            LaidParagraph laid;

            laid.layout = std::make_unique<QTextLayout>(text, firstFont, &m_device);
            laid.layout->setFormats(formats);
            QTextOption option(alignmentOf(style.align));
            option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                    : QTextOption::NoWrap);
            laid.layout->setCacheEnabled(true);

            // The bullet stands at the indent; the first line's text starts at
            // the left margin, or just after the bullet when that is further.
            std::optional<BulletMark> bullet;
            // An empty paragraph shows no number and leaves the sequence
            // running; one with text but no number ends it.
            QString number;
            if (style.bullet && !text.isEmpty())
                number = numbers.next(paragraph.level, style.numbering, style.numberingStart);
            else if (!text.isEmpty())
                numbers.next(paragraph.level, QString(), 1);
            if (style.bullet && !text.isEmpty()) {
                BulletMark mark;
                mark.text = number.isEmpty() ? QString(FontMapper::bulletCharacter(
                                style.bulletCharacter, style.bulletFont))
                                             : number;
                mark.font = firstFont;
                const bool ownFont =
                    SymbolFonts::isSymbolFont(style.bulletFont) || style.bulletFont.isEmpty();
                FontMapper::setFamilies(mark.font, ownFont ? firstRun->font : style.bulletFont);
                mark.font.setPointSizeF(
                    std::max(1.0, firstRun->size * scale * style.bulletSizePercent / 100.0));
                mark.font.setUnderline(false);
                mark.colour = m_context.colour(style.bulletColour.value_or(firstRun->colour));
                bullet = mark;
            }
            double firstX = style.indent * s;
            if (bullet) {
                const double advance =
                    QFontMetricsF(bullet->font, &m_device).horizontalAdvance(bullet->text);
                firstX = std::max(style.leftMargin * s, firstX + advance);
            }
            const double otherX = style.leftMargin * s;
            std::vector<deck::TabStop> stops = style.tabStops;
            for (deck::TabStop &stop : stops)
                stop.position *= s;
            option.setTabs(tabsOf(stops, std::max(1.0, style.defaultTabSize * s), firstX, otherX,
                                  area.width()));
            laid.layout->setTextOption(option);
            const double singlePerSize = singleLinePerSize(body, firstFont);
            laid.layout->beginLayout();
            for (bool firstLine = true;; firstLine = false) {
                QTextLine line = laid.layout->createLine();
                if (!line.isValid())
                    break;
                const double x = firstLine ? firstX : otherX;
                line.setLineWidth(wrap ? std::max(1.0, area.width() - x) : kUnwrappedWidth);
                const double natural = line.ascent() + line.descent();
                const double single = singlePerSize * pixelsPerPoint
                                      * largestSize(runSizes, line.textStart(), line.textLength(),
                                                    firstFont.pointSizeF());
                const double height = emptyOpening ? single
                                      : style.lineSpacing >= 0
                                          ? single * style.lineSpacing / 100.0
                                          : -style.lineSpacing * scale * pixelsPerPoint;
                double lineX = x;
                if (!wrap && option.alignment() != Qt::AlignLeft) {
                    // An unwrapped line is aligned in the area, not in the
                    // wide line it was laid out in.
                    const double free = area.width() - x - line.naturalTextWidth();
                    lineX += option.alignment() == Qt::AlignHCenter ? free / 2
                             : option.alignment() == Qt::AlignRight ? free
                                                                    : 0;
                    line.setLineWidth(line.naturalTextWidth() + 1);
                }
                line.setPosition(QPointF(lineX, y + height - natural));
                if (firstLine && bullet) {
                    // The bullet keeps its distance from the text: a centred
                    // or right-aligned line takes its bullet along.
                    const double textStart = wrap ? line.cursorToX(line.textStart()) : lineX;
                    bullet->baseline = QPointF(style.indent * s + (textStart - firstX),
                                               y + height - natural + line.ascent());
                    laid.bullet = bullet;
                }
                y += height;
            }
            laid.layout->endLayout();
            if (anyShadow) {
                laid.shadow = copyOfLines(*laid.layout, shadowFormats, &m_device);
                laid.shadowOffset = std::max(1.0, shadowSize * kTextShadowOffset);
            }
            if (!text.isEmpty())
                inkHeight = y;
            y += spacing(style.spaceAfter);
            paragraphs.push_back(std::move(laid));
        }
        return LaidText{std::move(paragraphs), y, inkHeight};
    };

    // Autofit as stored scales the text from the start. Text shrunk to fit
    // is fitted afresh from its full size, as LibreOffice does, whatever
    // scale the file stored: that was found with the fonts of the program
    // that wrote it.
    const double storedScale =
        body.shrinkOnOverflow ? 1.0 : std::clamp(body.fontScale, 1.0, 100.0) / 100.0;
    LaidText text = layOutAt(storedScale);
    if (painter && body.shrinkOnOverflow && text.inkHeight > area.height()) {
        // The largest scale at which the text fits, halving the interval
        // from what surely fits to what does not.
        double fits = kSmallestScale * storedScale, overflows = storedScale;
        std::optional<LaidText> fitting; // the layout at `fits`, once a trial fitted
        for (int step = 0; step < kFitSteps; ++step) {
            const double scale = (fits + overflows) / 2;
            LaidText tried = layOutAt(scale);
            if (tried.inkHeight <= area.height()) {
                fits = scale;
                fitting = std::move(tried);
            } else {
                overflows = scale;
            }
        }
        text = fitting ? std::move(*fitting) : layOutAt(fits);
    }
    if (!painter)
        return text.height;

    double offset = 0;
    if (body.anchor == deck::TextBody::Anchor::Middle)
        offset = (area.height() - text.height) / 2;
    else if (body.anchor == deck::TextBody::Anchor::Bottom)
        offset = area.height() - text.height;
    const QPointF origin = area.topLeft() + QPointF(0, offset);
    for (const LaidParagraph &laid : text.paragraphs) {
        if (laid.shadow)
            laid.shadow->draw(painter, origin + QPointF(laid.shadowOffset, laid.shadowOffset));
        laid.layout->draw(painter, origin);
        if (laid.bullet) {
            painter->setFont(laid.bullet->font);
            painter->setPen(laid.bullet->colour);
            painter->drawText(origin + laid.bullet->baseline, laid.bullet->text);
        }
    }
    return text.height;
}

} // namespace calvenne::render
