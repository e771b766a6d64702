#include "AutomationError.h"
#include "PptFixtureBuilder.h"
#include "PptReader.h"

#include <gtest/gtest.h>

#include <optional>

using namespace calvenne;
using namespace calvenne::ppt;
using namespace pptfixture;

namespace {

DeckFixture richDeck()
{
    SlideFixture slide;
    slide.outlineTexts = {QStringLiteral("Title"), QStringLiteral("Body")};
    slide.shapes = {
        shape(1, {placeholderData(), outlineTextRef(0)}),
        group({shape(202, {textChars("A")}), group({shape(1, {textBytes("B")})})}, true),
        shape(75, {externalObjectRef(3)})};
    return pptfixture::deck({slide, slide});
}

// How many slides the reader read from the file; nothing when it refused
// the file with an AutomationError (anything else it throws fails the
// test). The sanitizers of the sanitizer build watch each read on the way.
std::optional<std::size_t> slidesRead(const DeckFixture &fixture)
{
    try {
        return readPptDeck(pptFile(fixture)).slides.size();
    } catch (const automation::AutomationError &) {
        return std::nullopt;
    }
}

} // namespace

TEST(PptReaderRobustnessTest, EveryTruncationOfTheDocumentStream)
{
    // The newest edit is the stream's last record: a stream cut anywhere has
    // lost it, and with it the directory of where the slides are.
    const DeckFixture whole = richDeck();
    ASSERT_EQ(slidesRead(whole).value_or(0), 2u);
    for (qsizetype size = 0; size < whole.documentStream.size(); ++size) {
        SCOPED_TRACE(size);
        DeckFixture cut = whole;
        cut.documentStream.truncate(size);
        EXPECT_FALSE(slidesRead(cut).has_value());
    }
}

TEST(PptReaderRobustnessTest, EveryByteOfTheDocumentStreamSetToExtremes)
{
    // Whatever one byte says, the deck has no more slides than the slide
    // list the whole stream holds (most changes still read as a deck).
    const DeckFixture whole = richDeck();
    for (qsizetype at = 0; at < whole.documentStream.size(); ++at) {
        for (char value : {'\x00', '\xFF', '\x7F'}) {
            SCOPED_TRACE(testing::Message() << at << " = " << int(quint8(value)));
            DeckFixture changed = whole;
            changed.documentStream[at] = value;
            EXPECT_LE(slidesRead(changed).value_or(0), 2u);
        }
    }
}
