#include "TextPainter.h"

#include "AutoNumber.h"
#include "FontMapper.h"
#include "TextStyleResolver.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace calvenne {

namespace {

// Wide enough for any line that is not to wrap.
constexpr double kUnwrappedWidth = 1e6;

Qt::Alignment alignmentOf(ParagraphProps::Align align)
{
    switch (align) {
    case ParagraphProps::Align::Centre: return Qt::AlignHCenter;
    case ParagraphProps::Align::Right: return Qt::AlignRight;
    case ParagraphProps::Align::Justify:
    case ParagraphProps::Align::Distributed: return Qt::AlignJustify;
    case ParagraphProps::Align::Left: break;
    }
    return Qt::AlignLeft;
}

struct BulletMark {
    QString text;
    QFont font;
    QColor colour;
    QPointF baseline;   // relative to the text area's top left
};

struct LaidParagraph {
    std::unique_ptr<QTextLayout> layout;
    std::optional<BulletMark> bullet;
};

} // namespace

void TextPainter::draw(QPainter &painter, const TextBody &body, const QRectF &box) const
{
    if (body.flow == TextBody::Flow::Horizontal) {
        layOut(&painter, body, box);
        return;
    }
    // Text on its side is laid out in the box turned a quarter.
    painter.save();
    painter.translate(box.center());
    painter.rotate(body.flow == TextBody::Flow::Downwards ? 90 : -90);
    layOut(&painter, body, QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()));
    painter.restore();
}

double TextPainter::heightFor(const TextBody &body, double width) const
{
    const double s = m_pixelsPerEmu;
    return layOut(nullptr, body, QRectF(0, 0, width, 0)) + (body.insetTop + body.insetBottom) * s;
}

double TextPainter::layOut(QPainter *painter, const TextBody &body, const QRectF &box) const
{
    const double s = m_pixelsPerEmu;
    const double pixelsPerPoint = m_device.logicalDpiY() / 72.0;
    QRectF area = box.adjusted(body.insetLeft * s, body.insetTop * s, -body.insetRight * s,
                               -body.insetBottom * s);
    const bool wrap = body.wrap && area.width() > 1;
    const TextStyleResolver resolver(m_context.textStyles, body);
    // Autofit as stored: smaller fonts, tighter lines.
    const double fontScale = std::clamp(body.fontScale, 1.0, 100.0) / 100.0;
    const auto runStyle = [&](const TextRun &run, int level) {
        ResolvedRun resolved = resolver.run(run, level);
        resolved.size *= fontScale;
        return resolved;
    };

    std::vector<LaidParagraph> paragraphs;
    AutoNumber numbers;
    double y = 0;
    bool first = true;
    for (const Paragraph &paragraph : body.paragraphs) {
        ResolvedParagraph style = resolver.paragraph(paragraph);
        if (style.lineSpacing > 0)
            style.lineSpacing = std::max(style.lineSpacing - body.lineSpacingReduction, 1.0);
        QString text;
        QList<QTextLayout::FormatRange> formats;
        std::optional<ResolvedRun> firstRun;
        QFont firstFont;
        for (const TextRun &run : paragraph.runs) {
            const ResolvedRun resolved = runStyle(run, paragraph.level);
            QFont font;
            font.setFamilies(FontMapper::familiesFor(resolved.font, resolved.eastAsianFont));
            font.setPointSizeF(std::max(1.0, resolved.size * (resolved.position ? 0.7 : 1.0)));
            font.setBold(resolved.bold);
            font.setItalic(resolved.italic);
            font.setUnderline(resolved.underline);
            font.setHintingPreference(QFont::PreferNoHinting);
            if (!firstRun) {
                firstRun = resolved;
                firstFont = font;
            }
            QString piece = run.field == TextRun::Field::SlideNumber
                ? QString::number(m_context.slideNumber)
                : run.text;
            piece.replace(QChar(0x000B), QChar::LineSeparator);
            if (resolved.capitals)
                piece = piece.toUpper();
            QTextCharFormat format;
            format.setFont(font);
            format.setForeground(m_context.colour(resolved.colour));
            formats.append({int(text.size()), int(piece.size()), format});
            text += piece;
        }
        if (!firstRun)
            firstRun = runStyle(TextRun{}, paragraph.level);

        const double fontPixels = firstRun->size * pixelsPerPoint;
        const auto spacing = [&](double value) {
            return value >= 0 ? value / 100.0 * fontPixels * 1.2 : -value * pixelsPerPoint;
        };
        if (!first)
            y += spacing(style.spaceBefore);
        first = false;

        LaidParagraph laid;
        laid.layout = std::make_unique<QTextLayout>(text, firstFont, &m_device);
        laid.layout->setFormats(formats);
        QTextOption option(alignmentOf(style.align));
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        // Tab stops every inch, the presentation program's default.
        option.setTabStopDistance(m_device.logicalDpiX());
        laid.layout->setTextOption(option);
        laid.layout->setCacheEnabled(true);

        // The bullet stands at the indent; the first line's text starts at
        // the left margin, or just after the bullet when that is further.
        std::optional<BulletMark> bullet;
        const QString number = style.bullet && !text.isEmpty()
            ? numbers.next(paragraph.level, style.numbering, style.numberingStart)
            : numbers.next(paragraph.level, QString(), 1);
        if (style.bullet && !text.isEmpty()) {
            BulletMark mark;
            mark.text = number.isEmpty()
                ? QString(FontMapper::bulletCharacter(style.bulletCharacter, style.bulletFont))
                : number;
            mark.font = firstFont;
            const bool symbolFont =
                style.bulletFont.startsWith(u"Wingdings") || style.bulletFont == u"Symbol";
            mark.font.setFamilies(
                FontMapper::familiesFor(symbolFont || style.bulletFont.isEmpty() ? firstRun->font
                                                                                 : style.bulletFont));
            mark.font.setPointSizeF(std::max(1.0, firstRun->size * style.bulletSizePercent / 100.0));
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
        laid.layout->beginLayout();
        for (bool firstLine = true;; firstLine = false) {
            QTextLine line = laid.layout->createLine();
            if (!line.isValid())
                break;
            const double x = firstLine ? firstX : otherX;
            line.setLineWidth(wrap ? std::max(1.0, area.width() - x) : kUnwrappedWidth);
            const double natural = line.ascent() + line.descent();
            // A single line is at least 1.2 times the font size, as the
            // presentation program sets it whatever the font's own leading.
            const double single = std::max(natural, 1.2 * fontPixels);
            const double height = style.lineSpacing >= 0
                ? single * style.lineSpacing / 100.0
                : -style.lineSpacing * pixelsPerPoint;
            double lineX = x;
            if (!wrap && option.alignment() != Qt::AlignLeft) {
                // An unwrapped line is aligned in the area, not in the
                // wide line it was laid out in.
                const double free = area.width() - x - line.naturalTextWidth();
                lineX += option.alignment() == Qt::AlignHCenter ? free / 2
                    : option.alignment() == Qt::AlignRight     ? free
                                                               : 0;
                line.setLineWidth(line.naturalTextWidth() + 1);
            }
            line.setPosition(QPointF(lineX, y + height - natural));
            if (firstLine && bullet) {
                bullet->baseline = QPointF(style.indent * s, y + height - natural + line.ascent());
                laid.bullet = bullet;
            }
            y += height;
        }
        laid.layout->endLayout();
        y += spacing(style.spaceAfter);
        paragraphs.push_back(std::move(laid));
    }

    if (!painter)
        return y;
    double offset = 0;
    if (body.anchor == TextBody::Anchor::Middle)
        offset = (area.height() - y) / 2;
    else if (body.anchor == TextBody::Anchor::Bottom)
        offset = area.height() - y;
    const QPointF origin = area.topLeft() + QPointF(0, offset);
    for (const LaidParagraph &laid : paragraphs) {
        laid.layout->draw(painter, origin);
        if (laid.bullet) {
            painter->setFont(laid.bullet->font);
            painter->setPen(laid.bullet->colour);
            painter->drawText(origin + laid.bullet->baseline, laid.bullet->text);
        }
    }
    return y;
}

} // namespace calvenne
