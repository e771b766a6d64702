#include "ConversionRun.h"
#include "Harness.h"
#include "InputResolution.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::fakes;

namespace {

class RecordingObserver final : public PresentationObserver {
public:
    void converted(const QString &path, const QString &folder) override {
        lines << QStringLiteral("ok ") + path + QStringLiteral(" ") + folder;
    }
    void failed(const QString &path, const QString &) override {
        lines << QStringLiteral("failed ") + path;
    }
    QStringList lines;
};

void touch(const QString &path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

const FakeDeck OneSlide{{{QStringLiteral("hello")}}};

TEST(ConversionRun, EmptyInputShowsTheNoInputMessageAndStartsNothing) {
    Harness h;
    const RunSummary summary = runConversion(h.state, {QString(), QStringLiteral("txt")});
    EXPECT_EQ(summary.outcome, RunSummary::Outcome::NoInput);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].title, QStringLiteral("Calvenne：无输入文件"));
    EXPECT_EQ(h.messages.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(h.log.count(QStringLiteral("CreatePresentationApp")), 0);
}

TEST(ConversionRun, InputThatIsNeitherFolderNorPresentationStartsNothing) {
    Harness h;
    const RunSummary summary =
        runConversion(h.state, {h.path(QStringLiteral("missing-folder")), QStringLiteral("txt")});
    EXPECT_EQ(summary.outcome, RunSummary::Outcome::InvalidInput);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].title, QStringLiteral("Calvenne：文件填写非法"));
    EXPECT_EQ(h.messages.shown[0].text,
              QStringLiteral("您输入的文件或文件夹填写不符合程序要求，请单击 “文件夹” "
                             "或“文件”来添加转换文件！"));
    EXPECT_EQ(h.messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(h.log.count(QStringLiteral("CreatePresentationApp")), 0);
}

TEST(ConversionRun, FolderRunTakesPptFilesInAnyCaseInNameOrderAndNothingBelow) {
    Harness h;
    for (const char *name : {"b.PPT", "a.ppt", "c.pptx", "notes.txt"})
        touch(h.path(QString::fromLatin1(name)));
    QDir(h.folder.path()).mkpath(QStringLiteral("sub"));
    touch(h.path(QStringLiteral("sub/d.ppt")));
    h.decks[h.path(QStringLiteral("a.ppt"))] = OneSlide;
    h.decks[h.path(QStringLiteral("b.PPT"))] = OneSlide;
    RecordingObserver observer;

    const RunSummary summary =
        runConversion(h.state, {h.folder.path(), QStringLiteral("txt")}, &observer);

    EXPECT_EQ(summary.converted, 2);
    EXPECT_EQ(summary.failed, 0);
    EXPECT_EQ(observer.lines,
              (QStringList{QStringLiteral("ok ") + h.path(QStringLiteral("a.ppt")) +
                               QStringLiteral(" ") + h.path(QStringLiteral("a")),
                           QStringLiteral("ok ") + h.path(QStringLiteral("b.PPT")) +
                               QStringLiteral(" ") + h.path(QStringLiteral("b"))}));
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("a/a.txt"))));
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("b/b.txt"))));
    EXPECT_FALSE(QFile::exists(h.path(QStringLiteral("c"))));
    EXPECT_EQ(h.log.callsOf({QStringLiteral("CreatePresentationApp"), QStringLiteral("SetVisible"),
                             QStringLiteral("FindFrameWindow"), QStringLiteral("HideWindow"),
                             QStringLiteral("Close"), QStringLiteral("Quit")}),
              (QStringList{QStringLiteral("CreatePresentationApp"), QStringLiteral("SetVisible(true)"),
                           QStringLiteral("FindFrameWindow"), QStringLiteral("HideWindow(0)"),
                           QStringLiteral("Close"), QStringLiteral("Close"), QStringLiteral("Quit")}));
    EXPECT_EQ(h.status.StatusText(), QStringLiteral("恭喜您!") + h.path(QStringLiteral("b.PPT")) +
                                         QStringLiteral("转换完成."));
    EXPECT_EQ(h.status.Value(), 100);
}

TEST(ConversionRun, AFailingPresentationIsReportedAndTheRunGoesOn) {
    Harness h;
    for (const char *name : {"1.ppt", "2.ppt", "3.ppt"})
        touch(h.path(QString::fromLatin1(name)));
    h.decks[h.path(QStringLiteral("1.ppt"))] = OneSlide;
    h.decks[h.path(QStringLiteral("3.ppt"))] = OneSlide;
    RecordingObserver observer;

    const RunSummary summary =
        runConversion(h.state, {h.folder.path(), QStringLiteral("txt")}, &observer);

    EXPECT_EQ(summary.converted, 2);
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(observer.lines[1], QStringLiteral("failed ") + h.path(QStringLiteral("2.ppt")));
    // The folder is made before the open that fails.
    EXPECT_TRUE(QFileInfo(h.path(QStringLiteral("2"))).isDir());
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].title, QStringLiteral("Calvenne: Microsoft Office安装错误"));
    EXPECT_EQ(h.messages.shown[0].text,
              QStringLiteral("Calvenne 内部定制维护版\r\n注意：您正在使用的计算机未完全安装 "
                             "Microsoft Office,或使用了非合法授权的办公软件，或已遭到计算机病毒破坏，"
                             "您需要重新安装 Microsoft Office，再重新运行 Calvenne内部定制维护版"));
    EXPECT_EQ(h.log.count(QStringLiteral("Quit")), 1);
}

TEST(ConversionRun, AWriterFailureKeepsTheSuccessTextAndTheFullBarAway) {
    Harness h;
    touch(h.path(QStringLiteral("talk.ppt")));
    h.decks[h.path(QStringLiteral("talk.ppt"))] = OneSlide;
    h.log.failOn(QStringLiteral("SlidesCount"));

    const RunSummary summary =
        runConversion(h.state, {h.path(QStringLiteral("talk.ppt")), QStringLiteral("txt")});

    EXPECT_EQ(summary.failed, 1);
    EXPECT_FALSE(h.status.StatusText().startsWith(QStringLiteral("恭喜您!")));
    EXPECT_NE(h.status.Value(), 100);
    EXPECT_EQ(h.log.count(QStringLiteral("Close")), 0);
    EXPECT_EQ(h.log.count(QStringLiteral("Quit")), 1);
}

TEST(ConversionRun, FolderWithoutPresentationsStillStartsAndQuitsTheApplication) {
    Harness h;
    touch(h.path(QStringLiteral("notes.txt")));
    const RunSummary summary = runConversion(h.state, {h.folder.path(), QStringLiteral("txt")});
    EXPECT_EQ(summary.converted + summary.failed, 0);
    EXPECT_EQ(h.log.count(QStringLiteral("CreatePresentationApp")), 1);
    EXPECT_EQ(h.log.count(QStringLiteral("Quit")), 1);
    EXPECT_TRUE(h.status.values.empty());
}

TEST(ConversionRun, ApplicationThatCannotStartFailsTheRun) {
    Harness h;
    touch(h.path(QStringLiteral("talk.ppt")));
    h.engines.presentationApp = nullptr;
    const RunSummary summary =
        runConversion(h.state, {h.path(QStringLiteral("talk.ppt")), QStringLiteral("txt")});
    EXPECT_EQ(summary.outcome, RunSummary::Outcome::AppFailed);
    EXPECT_EQ(h.messages.shown.size(), 1u);
}

TEST(ConversionRun, AnExistingOutputFolderIsReusedAsItIs) {
    Harness h;
    touch(h.path(QStringLiteral("talk.ppt")));
    QDir(h.folder.path()).mkdir(QStringLiteral("talk"));
    touch(h.path(QStringLiteral("talk/keep.me")));
    h.decks[h.path(QStringLiteral("talk.ppt"))] = OneSlide;
    runConversion(h.state, {h.path(QStringLiteral("talk.ppt")), QStringLiteral("txt")});
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("talk/keep.me"))));
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("talk/talk.txt"))));
}

struct ResolveCase {
    const char *name;
    QString input;
    ResolvedInput::Kind kind;
    QString inputFolder;
};

class ResolveInput : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveInput, NamesTheFolderOutputsGoTo) {
    LocalFileSystem fileSystem;
    const ResolvedInput resolved = resolveInput(fileSystem, GetParam().input);
    EXPECT_EQ(resolved.kind, GetParam().kind);
    EXPECT_EQ(resolved.inputFolder, GetParam().inputFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveInput,
    testing::Values(
        ResolveCase{"single", QStringLiteral("/decks/talk.ppt"), ResolvedInput::Kind::Presentation,
                    QStringLiteral("/decks")},
        ResolveCase{"upperCase", QStringLiteral("/D/TALK.PPT"), ResolvedInput::Kind::Presentation,
                    QStringLiteral("/D")},
        ResolveCase{"pptx", QStringLiteral("/x/talk.pptx"), ResolvedInput::Kind::Presentation,
                    QStringLiteral("/x")},
        ResolveCase{"atRoot", QStringLiteral("/talk.ppt"), ResolvedInput::Kind::Presentation,
                    QStringLiteral("/")},
        ResolveCase{"bareName", QStringLiteral("talk.ppt"), ResolvedInput::Kind::Presentation,
                    QStringLiteral(".")},
        ResolveCase{"existingFolder", QStringLiteral("/"), ResolvedInput::Kind::Folder,
                    QStringLiteral("/")},
        ResolveCase{"missingFolder", QStringLiteral("/no/such/folder"), ResolvedInput::Kind::Invalid,
                    QString()},
        ResolveCase{"empty", QString(), ResolvedInput::Kind::Empty, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConversionRun, ANameWithSeveralDotsKeepsAllButTheLastInItsFolderName) {
    Harness h;
    touch(h.path(QStringLiteral("q3.final.ppt")));
    h.decks[h.path(QStringLiteral("q3.final.ppt"))] = OneSlide;
    runConversion(h.state, {h.path(QStringLiteral("q3.final.ppt")), QStringLiteral("txt")});
    EXPECT_TRUE(QFile::exists(h.path(QStringLiteral("q3.final/q3.final.txt"))));
}

} // namespace
