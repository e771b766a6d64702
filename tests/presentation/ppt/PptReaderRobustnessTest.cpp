#include "AutomationError.h"
#include "PptFixtureBuilder.h"
#include "PptReader.h"

#include <gtest/gtest.h>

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
    return deck({slide, slide});
}

// Reading must end in a deck or an AutomationError, never anything else;
// the sanitizers see what happens on the way.
void readOrFailCleanly(const DeckFixture &fixture)
{
    try {
        readPptDeck(pptFile(fixture));
    } catch (const AutomationError &) {
    }
}

} // namespace

TEST(PptReaderRobustnessTest, EveryTruncationOfTheDocumentStream)
{
    const DeckFixture whole = richDeck();
    for (qsizetype size = 0; size < whole.documentStream.size(); ++size) {
        DeckFixture cut = whole;
        cut.documentStream.truncate(size);
        readOrFailCleanly(cut);
    }
}

TEST(PptReaderRobustnessTest, EveryByteOfTheDocumentStreamSetToExtremes)
{
    const DeckFixture whole = richDeck();
    for (qsizetype at = 0; at < whole.documentStream.size(); ++at) {
        for (char value : {'\x00', '\xFF', '\x7F'}) {
            DeckFixture changed = whole;
            changed.documentStream[at] = value;
            readOrFailCleanly(changed);
        }
    }
}
