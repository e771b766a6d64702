// Our .doc files read back by antiword and wv, which take the text out of a
// Word 97-2003 document the way they find it: through the FIB, the piece
// table and the paragraph marks.
#include "ExternalReader.h"
#include "SavedDocumentFixture.h"

#include <QStringDecoder>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne::wordprocessor {
namespace {

struct ReaderCase {
    const char *name;
    ExternalReader reader;
    // wv shows the headers and footers after the body.
    bool showsHeaderAndFooter;
};

class DocReadBackTest : public testing::TestWithParam<ReaderCase> {};

// What the plain-text format of the same document holds.
QStringList plainTextLines(const SavedDocumentFixture &saved)
{
    QStringDecoder decoder(QStringConverter::System);
    return comparableLines(decoder.decode(saved.file(2)));
}

TEST_P(DocReadBackTest, GivesTheTextOfThePlainTextFormat)
{
    const ReaderCase &reader = GetParam();
    if (!reader.reader.isInstalled())
        GTEST_SKIP() << reader.reader.program.toStdString()
                     << " is not installed (scripts/install-deps.sh)";
    const SavedDocumentFixture &saved = SavedDocumentFixture::instance();
    QString error;
    const auto lines = reader.reader.read(saved.path(0), &error);
    ASSERT_TRUE(lines) << error.toStdString();
    const QStringList body = plainTextLines(saved);
    EXPECT_EQ(lines->mid(0, body.size()), body);
    QStringList afterBody = lines->mid(body.size());
    afterBody.removeAll(QString());
    // The page-number field shows its last result until a reader updates it.
    const QStringList headerAndFooter{SampleDocument::kHeaderText.trimmed(), QStringLiteral("1")};
    for (QString &line : afterBody)
        line = line.trimmed();
    EXPECT_EQ(afterBody, reader.showsHeaderAndFooter ? headerAndFooter : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Readers, DocReadBackTest,
    testing::Values(ReaderCase{"antiword",
                               {QStringLiteral("antiword"),
                                {QStringLiteral("-w"), QStringLiteral("0"), QStringLiteral("-m"),
                                 QStringLiteral("UTF-8.txt")}},
                               false},
                    ReaderCase{
                        "wvText", {QStringLiteral("wvText"), {QStringLiteral("%out")}}, true}),
    [](const testing::TestParamInfo<ReaderCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace calvenne::wordprocessor
