#include "ConversionRequest.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

// The window's list and the help text show the keywords in this order.
TEST(TargetTable, ListsEveryKeywordOnceInTheWindowsOrder)
{
    EXPECT_EQ(state::targetKeywordList(),
              QStringLiteral("jpg doc htm html txt stxt mht mhtml csshtml rtf xml"));
}

TEST(TargetTable, FindsEveryListedKeywordAndOnlyInItsOwnCase)
{
    for (const QString &keyword : state::targetKeywordList().split(u' ')) {
        const state::TargetType *row = state::findTargetType(keyword);
        ASSERT_TRUE(row) << keyword.toStdString();
        EXPECT_EQ(QLatin1String(row->keyword), keyword);
        EXPECT_TRUE(state::isTargetKeyword(keyword));
    }
    for (const char *other : {"DOC", "Jpg", "", "pdf", "doc "})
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

} // namespace
