/*
 * Shape reads that go through a writer's SkippingSteps, plus the fixed texts that headings and
 * status lines are built from.
 */
#include "SlideText.h"

#include "FixedTexts.h"

namespace calvenne::writers {

QString readShapeText(automation::Presentation &presentation, const SkippingSteps &steps, int slide,
                      int shape)
{
    QString text;
    // text stays empty when the shape has no text frame, or when the step fails while skipping.
    steps([&] {
        if (presentation.HasTextFrame(slide, shape))
            text = presentation.ShapeText(slide, shape);
    });
    return text;
}

int readShapeCount(automation::Presentation &presentation, const SkippingSteps &steps, int slide)
{
    int count = 0;
    // count stays 0 when the step fails while skipping, so the shape loop runs no times.
    steps([&] { count = presentation.ShapesCount(slide); });
    return count;
}

QString shapeStatus(const QString &path, int slide, int shape)
{
    return state::FixedTexts::convertingStatus(path) + QStringLiteral(",处理 第 ")
           + QString::number(slide) + QStringLiteral("页 ,") + QStringLiteral("第")
           + QString::number(shape) + QStringLiteral("部分,请稍等...");
}

QString slideHeading(int slide, const QString &shapeText)
{
    return QStringLiteral("第 ") + QString::number(slide) + QStringLiteral(" 页：") + shapeText;
}

QString ruleLine(QChar mark)
{
    return QString(50, mark);
}

QString shortenHeading(const QString &heading)
{
    if (heading.size() <= kMaxHeadingLength)
        return heading;
    // Example: a 46-character heading comes back as its first 25 characters and "...", 28 in all.
    return heading.left(25) + QStringLiteral("...");
}

} // namespace calvenne::writers
