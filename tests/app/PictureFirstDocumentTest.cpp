#include "CalvenneRun.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PictureFirstDocument : public testing::TestWithParam<const char *> {};

// Both slides of the fixture start with a picture, the first one on the
// first slide: each gets the bare heading and an empty body line, and the
// deck is converted, not lost. Read back from the plain-text document.
TEST_P(PictureFirstDocument, GivesEachSlideTheBareHeadingAndAnEmptyLine)
{
    QTemporaryDir folder;
    const QString deck = folder.filePath(QStringLiteral("deck.") + QLatin1String(GetParam()));
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(CALVENNE_FIXTURES_DIR "/picture-first.") + QLatin1String(GetParam()), deck));

    const CalvenneRun run = runCalvenne({QStringLiteral("convert"), deck, QStringLiteral("--to"),
                                         QStringLiteral("stxt"), QStringLiteral("-q")});

    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    const QString rule(50, u'*');
    const QString body =
        QStringLiteral("第 1 页：\r\n") + rule + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Slide one\r\nThe deck starts with a picture\r\n")
        + QStringLiteral("第 2 页：\r\n") + rule + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Slide two starts with a picture\r\ntext after the picture\r\n");
    const QString text =
        QString::fromUtf8(readFileOrMissing(folder.filePath(QStringLiteral("deck/deck.txt"))));
    EXPECT_TRUE(text.startsWith(body)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureFirstDocument, testing::Values("ppt", "pptx"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
