#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace calvenne::automation {

// One open presentation, seen through the members the conversion reads.
// Every member may throw AutomationError. Slides and shapes are numbered
// from 1, as the object model numbers them.
class Presentation {
public:
    virtual ~Presentation() = default;

    // Slides.Count
    virtual int SlidesCount() = 0;
    // Slides(slide).Shapes.Count
    virtual int ShapesCount(int slide) = 0;
    // Slides(slide).Shapes(shape).HasTextFrame: false for a picture, a line,
    // a chart, ...
    virtual bool HasTextFrame(int slide, int shape) = 0;
    // Slides(slide).Shapes(shape).TextFrame.TextRange.Text: paragraphs end
    // with U+000D, line breaks are U+000B. Throws for a shape without a text
    // frame.
    virtual QString ShapeText(int slide, int shape) = 0;
    // Slides(slide).Export(path, filter): writes a picture of the slide.
    virtual void Export(int slide, const QString &path, const QString &filter) = 0;
    // ExportAsFixedFormat(path, PDF) over the slides `slides` names, in that
    // order: one page a slide.
    virtual void ExportAsFixedFormat(const QString &path, const QList<int> &slides) = 0;
    // Close
    virtual void Close() = 0;
};

// The presentation application of one conversion run.
class PresentationApp {
public:
    virtual ~PresentationApp() = default;

    virtual void SetVisible(bool visible) = 0;
    // Finds the application's frame window and hides it; 0 when there is none.
    virtual quintptr FindFrameWindow() = 0;
    virtual void HideWindow(quintptr window) = 0;
    // Presentations.Open(path)
    virtual std::unique_ptr<Presentation> Open(const QString &path) = 0;
    virtual void Quit() = 0;
};

} // namespace calvenne::automation
