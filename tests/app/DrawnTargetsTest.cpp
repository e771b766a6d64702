// The targets that draw slides beyond the window's pictures: PNG pictures,
// one PDF document, and a selection of slides for them and for JPEG.
#include "CalvenneRun.h"
#include "CommandLineOptions.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

// The name becomes the test's suffix, the arguments follow "convert deck.ppt", and the error is
// compared in full as UTF-8.
struct UsageCase {
    const char *name;
    QStringList arguments;
    const char *error;
};

class DrawnTargetUsage : public testing::TestWithParam<UsageCase> {};

// Only the parser runs, with no process started. Each case must be a UsageError carrying exactly
// its message.
TEST_P(DrawnTargetUsage, IsRefusedWithItsReason)
{
    const app::ParsedCommandLine parsed =
        app::parseCommandLine(QStringList{"convert", "deck.ppt"} + GetParam().arguments);
    EXPECT_EQ(parsed.action, app::ParsedCommandLine::Action::UsageError);
    EXPECT_EQ(parsed.error, QString::fromUtf8(GetParam().error));
}

// The cases are a backward range "3-1", --slides with a text target, --pdfa with png, and --pdfa
// with no --to, which shows the default target is not pdf.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnTargetUsage,
    testing::Values(UsageCase{"badList",
                              {"--to", "pdf", "--slides", "3-1"},
                              "--slides needs slide numbers and ranges, as 1-3,7"},
                    UsageCase{"textTarget",
                              {"--to", "txt", "--slides", "1"},
                              "--slides works with --to jpg, png and pdf"},
                    UsageCase{
                        "pdfaWithoutPdf", {"--to", "png", "--pdfa"}, "--pdfa works with --to pdf"},
                    UsageCase{"pdfaByDefault", {"--pdfa"}, "--pdfa works with --to pdf"}),
    [](const auto &info) { return std::string(info.param.name); });

// Round trip: the parsed options are turned back into worker arguments and parsed again, so every
// option, including the "--to=pdf" form, must survive both steps.
TEST(DrawnTargetOptions, ReachTheWorker)
{
    const app::ParsedCommandLine parsed = app::parseCommandLine(
        {"convert", "deck.ppt", "--to=pdf", "--slides", "1-3,7", "--pdfa", "--dpi", "150"});
    ASSERT_EQ(parsed.action, app::ParsedCommandLine::Action::Convert) << parsed.error.toStdString();
    const app::ParsedCommandLine worker =
        app::parseCommandLine(app::workerArguments(parsed.convert));
    ASSERT_EQ(worker.action, app::ParsedCommandLine::Action::Convert) << worker.error.toStdString();
    EXPECT_EQ(worker.convert.target, QStringLiteral("pdf"));
    // slidesOf(9) expands the selection against a nine-slide deck, so "1-3,7" gives 1, 2, 3 and 7.
    EXPECT_EQ(worker.convert.slides.slidesOf(9), (QList<int>{1, 2, 3, 7}));
    EXPECT_TRUE(worker.convert.pdfa);
    EXPECT_EQ(worker.convert.dpi, 150);
    // Without the options the worker takes every slide and plain PDF.
    const app::ParsedCommandLine plain = app::parseCommandLine(
        app::workerArguments(app::parseCommandLine({"convert", "deck.ppt"}).convert));
    EXPECT_TRUE(plain.convert.slides.isAll());
    EXPECT_FALSE(plain.convert.pdfa);
}

// Hidden entries are listed so that dot-named leftovers would show. Sorting by name keeps the
// comparisons order-independent.
QStringList filesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// On a timeout after 60 s or a non-zero exit, this returns a marker holding the tool's standard
// error. The caller's contains checks then fail with that message shown.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60'000) || tool.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, tool.readAllStandardError());
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// PNG pictures of the slides asked for, under their own numbers; a later
// run replaces them as a set and leaves the JPEG pictures alone.
TEST(DrawnTargets, PngPicturesOfTheSelectedSlidesReplaceOnlyEarlierPng)
{
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("sample"));
    const QStringList deck{QStringLiteral("convert"), sampleDeck("sample.ppt"),
                           QStringLiteral("-o"), folder.path(), QStringLiteral("-q")};

    // The first run uses the default target, which the expected list shows is JPEG, for slide 1
    // only. The second writes PNG for every slide.
    ASSERT_EQ(runCalvenne(deck + QStringList{"--slides", "1"}).exitCode, 0);
    ASSERT_EQ(runCalvenne(deck + QStringList{"--to", "png"}).exitCode, 0);
    // On this five-slide deck, "4-9,2" keeps slides 2, 4 and 5, and each file keeps its slide's
    // number. The PNG of every other slide from the second run must be gone, while the JPEG stays.
    const CalvenneRun run = runCalvenne(deck + QStringList{"--to", "png", "--slides", "4-9,2"});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(filesOf(out),
              (QStringList{"第00001页.jpg", "第00002页.png", "第00004页.png", "第00005页.png"}));
    const QByteArray png = readFileOrMissing(out + QStringLiteral("/第00004页.png"));
    // PNG file signature.
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    // 10 x 7.5 in at 96 dpi: the header's width and height.
    EXPECT_EQ(png.mid(16, 8), QByteArray::fromHex("000003c0000002d0"));
}

// One page a slide asked for, in the slide's size, the text searchable; a
// run that cannot make the document leaves the one before as it was.
TEST(DrawnTargets, PdfHoldsThePagesAskedForAndIsAllOrNothing)
{
    QTemporaryDir folder;
    // With -o folder, the output goes under a folder named by the deck's base name.
    const QString pdf = folder.filePath(QStringLiteral("sample/sample.pdf"));
    const QStringList deck{
        QStringLiteral("convert"), sampleDeck("sample.pptx"), QStringLiteral("-o"), folder.path(),
        QStringLiteral("-q"),      QStringLiteral("--to"),    QStringLiteral("pdf")};

    const CalvenneRun run = runCalvenne(deck + QStringList{"--slides", "2-3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The standard output line is "ok", the input path and the output folder, separated by tabs.
    EXPECT_EQ(run.out,
              QStringLiteral("ok\t%1\t%2\n")
                  .arg(sampleDeck("sample.pptx"), folder.filePath(QStringLiteral("sample"))));
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\n"))))
        << info.toStdString();
    // 720 x 540 points is 10 x 7.5 in at 72 points an inch.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +720 x 540 pts"))))
        << info.toStdString();
    // "-" sends the extracted text to standard output, and text that is not empty shows the pages
    // are searchable.
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_FALSE(text.isEmpty());

    const QByteArray before = readFileOrMissing(pdf);
    // The deck has no slide 40, so no page can be made. The run must fail with exit code 1 and a
    // "failed" line.
    const CalvenneRun none = runCalvenne(deck + QStringList{"--slides", "40"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.startsWith(QStringLiteral("failed\t"))) << none.out.toStdString();
    // The earlier PDF is left byte for byte, and no partial or temporary file remains beside it.
    EXPECT_EQ(readFileOrMissing(pdf), before);
    EXPECT_EQ(filesOf(folder.filePath(QStringLiteral("sample"))), QStringList{"sample.pdf"});
}

} // namespace
