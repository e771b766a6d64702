#pragma once

#include "PresentationApp.h"
#include "SkippingSteps.h"

namespace calvenne::writers {

// The text of shape `shape` on slide `slide`. A shape without a text frame
// (a picture, a chart) gives the empty text wherever it stands, so a logo in
// front of the first title does not cost the whole deck. Any other failed
// read ends the writer until it skips failures, and then counts as empty too.
QString readShapeText(automation::Presentation &presentation, const SkippingSteps &steps, int slide,
                      int shape);

// The slide's shape count; once skipping, an unreadable count counts as none.
int readShapeCount(automation::Presentation &presentation, const SkippingSteps &steps, int slide);

// "正在转换" + path + ",处理 第 " + i + "页 ," + "第" + j + "部分,请稍等..."
QString shapeStatus(const QString &path, int slide, int shape);

inline const QString kCrLf = QStringLiteral("\r\n");

// "第 " + slide + " 页：" + the shape's text, before its line breaks are tidied.
QString slideHeading(int slide, const QString &shapeText);

// The rule line under every heading.
QString ruleLine(QChar mark);

// Headings longer than this are cut to their first 25 characters and "...".
constexpr int kMaxHeadingLength = 45;
QString shortenHeading(const QString &heading);

} // namespace calvenne::writers
