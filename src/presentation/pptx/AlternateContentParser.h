#pragma once

#include <functional>

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

// mc:AlternateContent: offers the same content in several forms. We read
// the first mc:Choice whose required namespaces a current presentation
// program understands, else the mc:Fallback, as the program itself does;
// taking the fallback of a chart or an equation would report the stand-in
// that only old programs show.
class AlternateContentParser {
public:
    // The reader stands on mc:AlternateContent; readBranch is called with
    // the reader on the chosen branch and must consume it.
    static void read(drawingml::PartXmlReader &reader, const std::function<void()> &readBranch);

private:
    static bool isUnderstood(const drawingml::PartXmlReader &reader);
};

} // namespace calvenne::pptx
