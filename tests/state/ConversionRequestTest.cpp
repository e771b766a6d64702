#include "ConversionRequest.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

// The window's list shows its keywords in this order; the help text adds
// the command line's own after them.
TEST(TargetTable, ListsEveryKeywordOnceInTheWindowsOrder)
{
    QStringList window;
    for (const state::TargetType &row : state::kTargetTypes)
        window << QLatin1String(row.keyword);
    EXPECT_EQ(window.join(u' '),
              QStringLiteral("jpg doc htm html txt stxt mht mhtml csshtml rtf xml"));
    EXPECT_EQ(state::targetKeywordList(), window.join(u' ') + QStringLiteral(" pdf png"));
}

TEST(TargetTable, FindsEveryListedKeywordAndOnlyInItsOwnCase)
{
    for (const QString &keyword : state::targetKeywordList().split(u' ')) {
        const state::TargetType *row = state::findTargetType(keyword);
        ASSERT_TRUE(row) << keyword.toStdString();
        EXPECT_EQ(QLatin1String(row->keyword), keyword);
        EXPECT_TRUE(state::isTargetKeyword(keyword));
    }
    for (const char *other : {"DOC", "Jpg", "", "PDF", "doc ", "tiff"})
        EXPECT_FALSE(state::isTargetKeyword(QString::fromLatin1(other))) << other;
}

// Pictures and plain text are our own writers; every other target is a
// document the word processor saves.
TEST(TargetTable, OnlyPicturesAndTextBypassTheWordProcessor)
{
    EXPECT_EQ(state::findTargetType(QStringLiteral("jpg"))->writer, state::TargetWriter::Pictures);
    EXPECT_EQ(state::findTargetType(QStringLiteral("txt"))->writer, state::TargetWriter::PlainText);
    int documents = 0;
    for (const state::TargetType &row : state::kTargetTypes)
        documents += row.writer == state::TargetWriter::WordDocument ? 1 : 0;
    EXPECT_EQ(documents, int(std::size(state::kTargetTypes)) - 2);
}

// The targets that draw slides take a slide selection and a picture ending.
TEST(TargetTable, TheDrawnTargetsAreThePicturesAndPdf)
{
    QStringList drawn;
    for (const QString &keyword : state::targetKeywordList().split(u' ')) {
        if (state::targetDrawsSlides(keyword))
            drawn << keyword;
    }
    EXPECT_EQ(drawn, (QStringList{"jpg", "pdf", "png"}));
    EXPECT_EQ(QLatin1String(state::findTargetType(QStringLiteral("png"))->ending),
              QLatin1String(".png"));
    EXPECT_EQ(state::findTargetType(QStringLiteral("pdf"))->writer, state::TargetWriter::Pdf);
}

} // namespace
