#pragma once

#include "PresentationApp.h"

#include <memory>

namespace calvenne::app {

// A presentation that passes every member on to another one: the base of
// one that changes or watches a single member.
class ForwardingPresentation : public automation::Presentation {
public:
    explicit ForwardingPresentation(std::unique_ptr<automation::Presentation> presentation)
        : m_presentation(std::move(presentation))
    {
    }
    int SlidesCount() override { return m_presentation->SlidesCount(); }
    int ShapesCount(int slide) override { return m_presentation->ShapesCount(slide); }
    bool HasTextFrame(int slide, int shape) override
    {
        return m_presentation->HasTextFrame(slide, shape);
    }
    QString ShapeText(int slide, int shape) override
    {
        return m_presentation->ShapeText(slide, shape);
    }
    void Export(int slide, const QString &path, const QString &filter) override
    {
        m_presentation->Export(slide, path, filter);
    }
    void ExportAsFixedFormat(const QString &path, const QList<int> &slides) override
    {
        m_presentation->ExportAsFixedFormat(path, slides);
    }
    void Close() override { m_presentation->Close(); }

private:
    std::unique_ptr<automation::Presentation> m_presentation;
};

} // namespace calvenne::app
