/*
 * Runs conversion::runConversion end to end against a Harness that bundles fake engines, a call
 * log, a message recorder and a status display, with real files in a temporary folder. A run takes
 * one presentation or a folder's .ppt and .pptx files. It creates the presentation application
 * once and converts each deck into a folder named after it. It also reports each outcome to an
 * optional observer and quits the application at the end. Slides come from the FakeDeck registered
 * by path in h.decks, and a file with no entry there fails to convert. The tests cover runs that
 * stop before converting, the choice and order of files in a folder, failures in the middle of a
 * run, and how re-runs replace, keep or protect earlier output.
 */
#include "ConversionRun.h"
#include "FakeWordApp.h"
#include "Harness.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::fakes;

namespace {

// Records outcomes in the order the run reports them, so tests can check which presentations
// succeeded and which output folder each one got; the failure reason is ignored.
class RecordingObserver final : public conversion::PresentationObserver {
public:
    void converted(const QString &path, const QString &folder) override
    {
        lines << QStringLiteral("ok ") + path + QStringLiteral(" ") + folder;
    }
    void failed(const QString &path, const QString &) override
    {
        lines << QStringLiteral("failed ") + path;
    }
    QStringList lines;
};

// Creates an empty file so the path exists on disk; the slides themselves come from h.decks.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// One slide whose only text is hello.
const FakeDeck kOneSlide{{{QStringLiteral("hello")}}};

struct StoppedRunCase {
    const char *name;
    const char *input; // inside the test folder; empty for no input at all
    // false clears the presentation-application factory, so the run's attempt to create the
    // application fails.
    bool engineStarts;
    conversion::RunSummary::Outcome outcome;
    int appStarts; // attempts to start the presentation application
    QString title;
    automation::MessageIcon icon;
    QString text; // not checked when empty
};

class StoppedRun : public testing::TestWithParam<StoppedRunCase> {};

// A run that cannot begin shows one message and converts nothing.
TEST_P(StoppedRun, ShowsItsOneMessageAndConvertsNothing)
{
    const StoppedRunCase &c = GetParam();
    Harness h;
    QString input;
    // An input ending in .ppt is created on disk; any other name, such as missing-folder, stays
    // absent, so it is neither a folder nor a presentation.
    if (*c.input) {
        input = h.path(QString::fromLatin1(c.input));
        if (input.endsWith(QLatin1String(".ppt")))
            touch(input);
    }
    if (!c.engineStarts)
        h.engines.presentationApp = nullptr;

    // The options are the input path and the target kind, and no observer is passed.
    const conversion::RunSummary summary =
        conversion::runConversion(h.state, {input, QStringLiteral("txt")});

    EXPECT_EQ(summary.outcome, c.outcome);
    // Nothing counts as converted or failed, whether the run stopped before starting the
    // application or after trying to.
    EXPECT_EQ(summary.converted + summary.failed, 0);
    // Empty and invalid input stop before any attempt to start the application, giving 0 attempts;
    // in the engine case it is tried exactly once.
    EXPECT_EQ(h.log.count(QStringLiteral("CreatePresentationApp")), c.appStarts);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].title, c.title);
    EXPECT_EQ(h.messages.shown[0].icon, c.icon);
    if (!c.text.isEmpty()) {
        EXPECT_EQ(h.messages.shown[0].text, c.text);
    }
}

// Each row stops at a different point. An empty input gives NoInput with an information icon. A
// path that does not exist gives InvalidInput with an error icon. A presentation whose application
// cannot start gives AppFailed, again with an information icon.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoppedRun,
    testing::Values(
        StoppedRunCase{"emptyInput", "", true, conversion::RunSummary::Outcome::NoInput, 0,
                       QStringLiteral("Calvenne：无输入文件"), automation::MessageIcon::Information,
                       QString()},
        StoppedRunCase{"neitherFolderNorPresentation", "missing-folder", true,
                       conversion::RunSummary::Outcome::InvalidInput, 0,
                       QStringLiteral("Calvenne：文件填写非法"), automation::MessageIcon::Error,
                       QStringLiteral("您输入的文件或文件夹填写不符合程序要求，请单击 “文件夹” "
                                      "或“文件”来添加转换文件！")},
        // The office-suite advice is for an engine that cannot start at all.
        StoppedRunCase{
            "engineCannotStart", "talk.ppt", false, conversion::RunSummary::Outcome::AppFailed, 1,
            QStringLiteral("Calvenne: Microsoft Office安装错误"),
            automation::MessageIcon::Information,
            QStringLiteral("Calvenne 内部定制维护版\r\n注意：您正在使用的计算机未完全安装 "
                           "Microsoft Office,或使用了非合法授权的办公软件，或已遭到计算机病毒破坏，"
                           "您需要重新安装 Microsoft Office，再重新运行 Calvenne内部定制维护版")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConversionRun, FolderRunTakesPptAndPptxFilesInAnyCaseInNameOrderAndNothingBelow)
{
    Harness h;
    // b.PPT and c.Pptx show that the extension is matched in any case; notes.txt and sub/d.ppt
    // show that other kinds and sub-folders are skipped.
    for (const char *name : {"b.PPT", "a.ppt", "c.Pptx", "notes.txt"})
        touch(h.path(QString::fromLatin1(name)));
    QDir(h.folder.path()).mkpath(QStringLiteral("sub"));
    touch(h.path(QStringLiteral("sub/d.ppt")));
    h.decks[h.path(QStringLiteral("a.ppt"))] = kOneSlide;
    h.decks[h.path(QStringLiteral("b.PPT"))] = kOneSlide;
    h.decks[h.path(QStringLiteral("c.Pptx"))] = kOneSlide;
    RecordingObserver observer;

    // The observer sees a, b, c in name order. Each output folder is the deck's path without its
    // extension, so b.PPT goes to b.
    const conversion::RunSummary summary =
        conversion::runConversion(h.state, {h.folder.path(), QStringLiteral("txt")}, &observer);

    EXPECT_EQ(summary.converted, 3);
    EXPECT_EQ(summary.failed, 0);
    EXPECT_EQ(observer.lines,
              (QStringList{QStringLiteral("ok ") + h.path(QStringLiteral("a.ppt"))
                               + QStringLiteral(" ") + h.path(QStringLiteral("a")),
                           QStringLiteral("ok ") + h.path(QStringLiteral("b.PPT"))
                               + QStringLiteral(" ") + h.path(QStringLiteral("b")),
                           QStringLiteral("ok ") + h.path(QStringLiteral("c.Pptx"))
                               + QStringLiteral(" ") + h.path(QStringLiteral("c"))}));
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("a/a.txt"))));
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("b/b.txt"))));
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("c/c.txt"))));
    EXPECT_FALSE(QFile::exists(h.path(QStringLiteral("d"))));
    // callsOf keeps only the listed names from the log, in order. The application is created, made
    // visible and has its frame window hidden once, each of the three decks is closed, and Quit
    // comes once at the end.
    EXPECT_EQ(
        h.log.callsOf({QStringLiteral("CreatePresentationApp"), QStringLiteral("SetVisible"),
                       QStringLiteral("FindFrameWindow"), QStringLiteral("HideWindow"),
                       QStringLiteral("Close"), QStringLiteral("Quit")}),
        (QStringList{QStringLiteral("CreatePresentationApp"), QStringLiteral("SetVisible(true)"),
                     QStringLiteral("FindFrameWindow"), QStringLiteral("HideWindow(0)"),
                     QStringLiteral("Close"), QStringLiteral("Close"), QStringLiteral("Close"),
                     QStringLiteral("Quit")}));
    // The success text names the last deck in order, c.Pptx, and the bar ends at 100.
    EXPECT_EQ(h.status.StatusText(), QStringLiteral("恭喜您!") + h.path(QStringLiteral("c.Pptx"))
                                         + QStringLiteral("转换完成."));
    EXPECT_EQ(h.status.Value(), 100);
}

TEST(ConversionRun, AFailingPresentationIsReportedAndTheRunGoesOn)
{
    Harness h;
    for (const char *name : {"1.ppt", "2.ppt", "3.ppt"})
        touch(h.path(QString::fromLatin1(name)));
    h.decks[h.path(QStringLiteral("1.ppt"))] = kOneSlide;
    // 2.ppt has no registered deck, so it fails while 1.ppt and 3.ppt convert.
    h.decks[h.path(QStringLiteral("3.ppt"))] = kOneSlide;
    RecordingObserver observer;

    const conversion::RunSummary summary =
        conversion::runConversion(h.state, {h.folder.path(), QStringLiteral("txt")}, &observer);

    EXPECT_EQ(summary.converted, 2);
    EXPECT_EQ(summary.failed, 1);
    // Index 1 is the second presentation in name order.
    EXPECT_EQ(observer.lines[1], QStringLiteral("failed ") + h.path(QStringLiteral("2.ppt")));
    // A presentation that fails leaves no output folder behind.
    EXPECT_FALSE(QFileInfo::exists(h.path(QStringLiteral("2"))));
    // No entry whose name contains the staging marker is left in the input folder, hidden entries
    // included.
    EXPECT_EQ(QDir(h.folder.path())
                  .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                  .filter(QStringLiteral(".calvenne-")),
              QStringList());
    // The message gives the reader's reason, under the application's title.
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].title, QString());
    EXPECT_EQ(h.messages.shown[0].icon, automation::MessageIcon::Error);
    // The text begins with a fixed prefix, the deck's path and CRLF; the reason after it is not
    // checked exactly.
    EXPECT_TRUE(h.messages.shown[0].text.startsWith(
        QStringLiteral("转换失败：") + h.path(QStringLiteral("2.ppt")) + QStringLiteral("\r\n")))
        << h.messages.shown[0].text.toStdString();
    // Even after a failure, Quit is logged exactly once.
    EXPECT_EQ(h.log.count(QStringLiteral("Quit")), 1);
}

TEST(ConversionRun, AWriterFailureKeepsTheSuccessTextAndTheFullBarAway)
{
    Harness h;
    touch(h.path(QStringLiteral("talk.ppt")));
    h.decks[h.path(QStringLiteral("talk.ppt"))] = kOneSlide;
    // failOn makes the logged SlidesCount call fail, so writing the only deck fails.
    h.log.failOn(QStringLiteral("SlidesCount"));

    const conversion::RunSummary summary = conversion::runConversion(
        h.state, {h.path(QStringLiteral("talk.ppt")), QStringLiteral("txt")});

    EXPECT_EQ(summary.failed, 1);
    // A failed deck leaves neither the success text nor a full bar, and no Close is logged, yet
    // the application still quits once.
    EXPECT_FALSE(h.status.StatusText().startsWith(QStringLiteral("恭喜您!")));
    EXPECT_NE(h.status.Value(), 100);
    EXPECT_EQ(h.log.count(QStringLiteral("Close")), 0);
    EXPECT_EQ(h.log.count(QStringLiteral("Quit")), 1);
}

TEST(ConversionRun, FolderWithoutPresentationsStillStartsAndQuitsTheApplication)
{
    Harness h;
    touch(h.path(QStringLiteral("notes.txt")));
    const conversion::RunSummary summary =
        conversion::runConversion(h.state, {h.folder.path(), QStringLiteral("txt")});
    EXPECT_EQ(summary.converted + summary.failed, 0);
    // Even with no presentation in the folder, the application is created and quit once, and the
    // bar never receives a value.
    EXPECT_EQ(h.log.count(QStringLiteral("CreatePresentationApp")), 1);
    EXPECT_EQ(h.log.count(QStringLiteral("Quit")), 1);
    EXPECT_TRUE(h.status.values.empty());
}

QStringList entriesOf(const QString &folder)
{
    // Sorted by name and including hidden entries, so a leftover staging folder would show up.
    return QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

const FakeDeck kThreeSlides{
    {{QStringLiteral("one")}, {QStringLiteral("two")}, {QStringLiteral("three")}}};

// A re-run's output replaces the earlier one's whole: for pictures, those
// of slides the new deck does not have go; files of other names stay.
TEST(ConversionRun, ARerunLeavesExactlyItsOwnPicturesAndTheUsersFiles)
{
    Harness h;
    const QString deck = h.path(QStringLiteral("talk.ppt"));
    touch(deck);
    h.decks[deck] = kThreeSlides;
    // The first run writes three pictures; the user then adds notes.txt and a picture named
    // 第1页.jpg, which lacks the run's padded numbering.
    conversion::runConversion(h.state, {deck, QStringLiteral("jpg")});
    touch(h.path(QStringLiteral("talk/notes.txt")));
    touch(h.path(QStringLiteral("talk/第1页.jpg")));

    // The second run has one slide. Its picture replaces the first, and the pictures of slides two
    // and three go. 第1页.jpg stays although it ends in .jpg, so ownership rests on more than the
    // extension.
    h.decks[deck] = kOneSlide;
    const conversion::RunSummary summary =
        conversion::runConversion(h.state, {deck, QStringLiteral("jpg")});

    EXPECT_EQ(summary.converted, 1);
    EXPECT_EQ(entriesOf(h.path(QStringLiteral("talk"))),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("第00001页.jpg"),
                           QStringLiteral("第1页.jpg")}));
    // No staging folder remains beside the deck.
    EXPECT_EQ(entriesOf(h.folder.path()),
              (QStringList{QStringLiteral("talk"), QStringLiteral("talk.ppt")}));
}

// Two decks of one base name in a folder run each get a folder of their own.
TEST(ConversionRun, DecksOfOneBaseNameGetAFolderEach)
{
    Harness h;
    for (const char *name : {"a.ppt", "a.PPT"})
        touch(h.path(QString::fromLatin1(name)));
    // In name order a.PPT comes first, since P sorts before p, and takes the folder a. a.ppt then
    // gets a_ppt, its extension joined to the base name by an underscore.
    h.decks[h.path(QStringLiteral("a.PPT"))] = FakeDeck{{{QStringLiteral("upper")}}};
    h.decks[h.path(QStringLiteral("a.ppt"))] = FakeDeck{{{QStringLiteral("lower")}}};

    const conversion::RunSummary summary =
        conversion::runConversion(h.state, {h.folder.path(), QStringLiteral("txt")});

    EXPECT_EQ(summary.converted, 2);
    QFile upper(h.path(QStringLiteral("a/a.txt")));
    QFile lower(h.path(QStringLiteral("a_ppt/a.txt")));
    ASSERT_TRUE(upper.open(QIODevice::ReadOnly));
    ASSERT_TRUE(lower.open(QIODevice::ReadOnly));
    // The distinct texts show that each deck's output landed in its own folder.
    EXPECT_TRUE(upper.readAll().contains("upper"));
    EXPECT_TRUE(lower.readAll().contains("lower"));
}

struct FailedRerunCase {
    const char *target;
    // Given to failOn together with occurrence, so that the second run fails partway through
    // writing its files.
    const char *failingCall; // fails the second run after some of its files are written
    int occurrence;
    const char *kept; // a file of the first run's output
};

class FailedRerun : public testing::TestWithParam<FailedRerunCase> {};

// A re-run that fails after writing part of its output leaves the earlier,
// complete output as it was, and nothing of its own.
TEST_P(FailedRerun, LeavesTheEarlierOutputAsItWas)
{
    Harness h;
    // Installs a FakeWordApp built on the same log as the other fakes, so failOn can make its
    // calls fail too.
    h.engines.wordApp = [&h] { return std::make_unique<FakeWordApp>(h.log); };
    const QString deck = h.path(QStringLiteral("talk.ppt"));
    touch(deck);
    h.decks[deck] = kThreeSlides;
    // The first run must succeed, so that there is complete earlier output to protect.
    ASSERT_EQ(conversion::runConversion(h.state, {deck, QString::fromLatin1(GetParam().target)})
                  .converted,
              1);
    // The listing and the bytes of one file are saved for comparison after the failing run.
    const QStringList before = entriesOf(h.path(QStringLiteral("talk")));
    const QString kept = h.path(QStringLiteral("talk/") + QString::fromUtf8(GetParam().kept));
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    const QByteArray earlier = keptFile.readAll();
    keptFile.close();

    // Two slides instead of three, so any partial write of the new output would change the listing
    // or the kept file.
    h.decks[deck] = FakeDeck{{{QStringLiteral("new one")}, {QStringLiteral("new two")}}};
    h.log.failOn(QString::fromLatin1(GetParam().failingCall), GetParam().occurrence);
    const conversion::RunSummary summary =
        conversion::runConversion(h.state, {deck, QString::fromLatin1(GetParam().target)});

    EXPECT_EQ(summary.failed, 1);
    // The listing matches exactly: nothing new was added, and nothing earlier was removed, even
    // though the new deck has fewer slides.
    EXPECT_EQ(entriesOf(h.path(QStringLiteral("talk"))), before);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), earlier);
    // The failed run left no staging folder beside the deck.
    EXPECT_EQ(entriesOf(h.folder.path()),
              (QStringList{QStringLiteral("talk"), QStringLiteral("talk.ppt")}));
}

// Each case is named after its target, so the targets must be unique.
INSTANTIATE_TEST_SUITE_P(Targets, FailedRerun,
                         testing::Values(FailedRerunCase{"jpg", "Export", 2, "第00001页.jpg"},
                                         FailedRerunCase{"txt", "Close", 0, "talk.txt"},
                                         FailedRerunCase{"rtf", "Close", 0, "talk.rtf"}),
                         [](const auto &info) { return std::string(info.param.target); });

TEST(ConversionRun, AnExistingOutputFolderIsReusedAsItIs)
{
    Harness h;
    touch(h.path(QStringLiteral("talk.ppt")));
    QDir(h.folder.path()).mkdir(QStringLiteral("talk"));
    touch(h.path(QStringLiteral("talk/keep.me")));
    h.decks[h.path(QStringLiteral("talk.ppt"))] = kOneSlide;
    // The folder talk exists before the run, holding a user file; the run writes into it and keeps
    // keep.me.
    conversion::runConversion(h.state, {h.path(QStringLiteral("talk.ppt")), QStringLiteral("txt")});
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("talk/keep.me"))));
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("talk/talk.txt"))));
}

TEST(ConversionRun, ANameWithSeveralDotsKeepsAllButTheLastInItsFolderName)
{
    Harness h;
    touch(h.path(QStringLiteral("q3.final.ppt")));
    h.decks[h.path(QStringLiteral("q3.final.ppt"))] = kOneSlide;
    // Only the last extension is dropped: q3.final.ppt goes to the folder q3.final, with
    // q3.final.txt inside.
    conversion::runConversion(h.state,
                              {h.path(QStringLiteral("q3.final.ppt")), QStringLiteral("txt")});
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("q3.final/q3.final.txt"))));
}

} // namespace
