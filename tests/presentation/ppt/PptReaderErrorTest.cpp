/*
 * Checks that readPptDeck refuses damaged or foreign files with an AutomationError whose
 * description contains an expected phrase, and that it reads two valid layouts. Each ErrorCase
 * pairs a name with a function that builds the file bytes from the fixture helpers, and the
 * parameterised test runs every entry of kCases. PrintTo and the name generator put each case's
 * name into failure output and test names. The last two tests expect one slide holding one shape
 * whose text is "x": one file has no Current User stream, and the other keeps its deck under
 * PP97_DUALSTORAGE.
 */
#include "AutomationError.h"
#include "ObjectModelText.h"
#include "PptFixtureBuilder.h"
#include "PptReader.h"

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::ppt;
using namespace pptfixture;

namespace {

// The bytes are built by a function pointer, so each file is made only when its test runs.
// Captureless lambdas convert to this pointer type.
struct ErrorCase {
    const char *name;
    QByteArray (*bytes)();
    const char *description; // a part of the error's description
};

// Every successful read below checks for this single shape and its text "x".
DeckFixture oneSlideDeck()
{
    SlideFixture slide;
    slide.shapes = {shape(202, {textChars("x")})};
    return pptfixture::deck({slide});
}

// Current User comes first and PowerPoint Document second, with any extra streams appended after
// them. A case can therefore replace either stream or add one.
QByteArray withStreams(const QByteArray &currentUser, const QByteArray &document,
                       const QList<std::pair<QString, QByteArray>> &more = {})
{
    QList<std::pair<QString, QByteArray>> streams{{"Current User", currentUser},
                                                  {"PowerPoint Document", document}};
    return compoundFile(streams + more);
}

// Each description is matched as a substring of the error's description, not as the whole message.
const ErrorCase kCases[] = {
    {"Empty", [] { return QByteArray(); }, "not an OLE2 compound file"},
    {"ZipPackage", [] { return QByteArray("PK\x03\x04 rest of a zip"); },
     "not an OLE2 compound file"},
    {"TruncatedContainer", [] { return pptFile(oneSlideDeck()).left(600); },
     "OLE2 container cannot be read"},
    {"WordDocument",
     [] {
         // The container is valid but holds no PowerPoint Document stream.
         return compoundFile({{"WordDocument", QByteArray(512, 'w')}});
     },
     "no PowerPoint Document stream"},
    {"EncryptedToken",
     [] {
         const DeckFixture fixture = oneSlideDeck();
         // The edit offset is unchanged, so only the second argument differs from a readable file.
         return withStreams(currentUserStream(fixture.newestEditOffset, 0xF3D1C4DF),
                            fixture.documentStream);
     },
     "encrypted"},
    {"EncryptedSummaryStream",
     [] {
         const DeckFixture fixture = oneSlideDeck();
         return withStreams(fixture.currentUser, fixture.documentStream,
                            {{"EncryptedSummary", QByteArray(64, 'e')}});
     },
     "encrypted"},
    {"PowerPoint95",
     [] {
         // These top-level streams match the ones in the dual-storage test, but without the
         // PP97_DUALSTORAGE part the reader must refuse them.
         return withStreams(QByteArray("\x0b\0\0\0Daniel Noll", 15), QByteArray(4096, 'p'),
                            {{"Header", QByteArray("Microsoft (R) PowerPoint (R) Windows")}});
     },
     "PowerPoint 95 or older"},
    {"NoUserEdit", [] { return withStreams(currentUserStream(0), QByteArray(4096, '\0')); },
     "no user edit"},
    {"DocumentNotInDirectory",
     [] {
         // The fixture is not const so that its document stream can be patched in place before
         // pptFile packs it.
         DeckFixture fixture = oneSlideDeck();
         // The user edit names persist object 99 as the document.
         fixture.documentStream[fixture.newestEditOffset + 8 + 16] = 99;
         return pptFile(fixture);
     },
     "document record"},
};

// gtest finds this overload by argument-dependent lookup, so a failing case prints its name rather
// than the struct's raw bytes.
void PrintTo(const ErrorCase &errorCase, std::ostream *out)
{
    *out << errorCase.name;
}

class PptReaderErrorTest : public testing::TestWithParam<ErrorCase> {};

} // namespace

TEST_P(PptReaderErrorTest, RaisesAutomationErrorWithAClearDescription)
{
    const ErrorCase &errorCase = GetParam();
    // If readPptDeck returns, FAIL reports the missing error. Any exception other than
    // AutomationError escapes the catch, and gtest fails the test.
    try {
        readPptDeck(errorCase.bytes());
        FAIL() << "no error raised";
    } catch (const automation::AutomationError &error) {
        EXPECT_TRUE(error.description().contains(QLatin1String(errorCase.description)))
            << error.what();
    }
}

// Test names come from the case names, so those names must be unique and made only of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, PptReaderErrorTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PptReaderTest, MissingCurrentUserStreamFallsBackToTheLastEdit)
{
    const DeckFixture fixture = oneSlideDeck();
    // The compound file holds only the PowerPoint Document stream, so the reader must find the
    // newest edit without a Current User stream.
    const QByteArray file = compoundFile({{"PowerPoint Document", fixture.documentStream}});
    const deck::DeckModel model = readPptDeck(file);
    ASSERT_EQ(model.slides.size(), 1u);
    ASSERT_EQ(model.slides[0].shapes.size(), 1u);
    // The second argument is the slide number, which objectModelText uses for slide-number fields.
    // "x" contains no such field.
    EXPECT_EQ(objectModelText(model.slides[0].shapes[0], model.slides[0].number),
              QStringLiteral("x"));
}

TEST(PptReaderTest, DualStoragePresentationIsReadFromItsPowerPoint97Part)
{
    // PowerPoint 97's "save for 95 too" layout: the 95 file at the top.
    const DeckFixture fixture = oneSlideDeck();
    // The top-level streams cannot be read as a deck, so the single slide can only come from the
    // PP97_DUALSTORAGE streams.
    const QByteArray file =
        compoundFile({{"Header", QByteArray("Microsoft (R) PowerPoint (R) Windows")},
                      {"Current User", QByteArray("\x0b\0\0\0Daniel Noll", 15)},
                      {"PowerPoint Document", QByteArray(4096, 'p')},
                      {"PP97_DUALSTORAGE/Current User", fixture.currentUser},
                      {"PP97_DUALSTORAGE/PowerPoint Document", fixture.documentStream}});
    const deck::DeckModel model = readPptDeck(file);
    ASSERT_EQ(model.slides.size(), 1u);
    ASSERT_EQ(model.slides[0].shapes.size(), 1u);
    EXPECT_EQ(objectModelText(model.slides[0].shapes[0], model.slides[0].number),
              QStringLiteral("x"));
}
