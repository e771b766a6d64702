/*
 * Checks that conv2pdf exports a deck's selected slides in one ExportAsFixedFormat call into a PDF
 * named after the deck, and that it throws without exporting when no slide would be in it.
 */
#include "Conv2Pdf.h"
#include "AutomationError.h"
#include "Harness.h"

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::fakes;

namespace {

TEST(Conv2Pdf, ExportsTheSelectedSlidesAsOneDocumentNamedAfterTheDeck)
{
    Harness h;
    h.openForWriter(FakeDeck::ofSlides(5), QStringLiteral("talk"));
    // Slides 6 to 9 are past the five-slide deck, so the export gets 1 4 5 in ascending order.
    h.state.Slides = *state::SlideSelection::parse(QStringLiteral("4-9,1"));

    writers::conv2pdf(h.state, h.path(QStringLiteral("talk.ppt")));

    EXPECT_EQ(h.log.callsOf({QStringLiteral("ExportAsFixedFormat")}),
              QStringList{QStringLiteral("ExportAsFixedFormat(%1,1 4 5)")
                              .arg(h.path(QStringLiteral("talk/talk.pdf")))});
}

// A PDF document has pages: a deck without slides, or without any of those
// asked for, fails.
TEST(Conv2Pdf, NoSlideToPutInItFails)
{
    // An empty deck with the default selection, and a three-slide deck asked only for slide 4.
    for (const auto &[slides, selection] : {std::pair{0, ""}, std::pair{3, "4"}}) {
        Harness h;
        h.openForWriter(FakeDeck::ofSlides(slides));
        if (*selection)
            h.state.Slides = *state::SlideSelection::parse(QString::fromLatin1(selection));
        EXPECT_THROW(writers::conv2pdf(h.state, h.path(QStringLiteral("deck.ppt"))),
                     automation::AutomationError)
            << selection;
        EXPECT_TRUE(h.log.callsOf({QStringLiteral("ExportAsFixedFormat")}).isEmpty());
    }
}

} // namespace
