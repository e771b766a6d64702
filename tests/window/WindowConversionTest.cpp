#include "FixedTexts.h"
#include "PictureLabel.h"
#include "ProgressBar.h"
#include "ScriptedPlatform.h"
#include "WindowHarness.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace calvenne;
using namespace calvenne::window;
using namespace calvenne::window::testing;

namespace {

TEST(WindowConversion, ConvertsTheBundledDeckToText)
{
    SampleDeckWindow w;
    ASSERT_TRUE(w.loaded);
    Form1 &form = w.form;
    const QString &deck = w.deck;

    form.Text1->setText(deck);
    form.Combo1->setCurrentText("txt");
    form.Command3->click();

    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_TRUE(form.Label7->isVisibleTo(&form));
    EXPECT_EQ(form.Label7->text(), state::FixedTexts::completedStatus(deck));
    EXPECT_EQ(form.ProgressBar1->Value(), 100);
    EXPECT_GT(QFileInfo(w.folder.filePath("sample/sample.txt")).size(), 0);
    EXPECT_FALSE(form.converting());

    // View results now opens the deck's folder.
    form.Command1->click();
    EXPECT_EQ(w.platform.openedFolders, QStringList({w.folder.path()}));
}

TEST(WindowConversion, EmptyInputShowsTheNoInputMessage)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.form.Command3->click();
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown.front().title, "Calvenne：无输入文件");
    EXPECT_EQ(h.log.count("CreatePresentationApp"), 0);
}

// Said once for the run, in the command line's words, before any worker is
// tried; for each target's own program.
TEST(WindowConversion, AMissingWorkerProgramIsNamedOnceAndNothingRuns)
{
    for (const auto &[target, program] :
         {std::pair{"jpg", "calvenne-pictures"}, std::pair{"txt", "calvenne"}}) {
        SampleDeckWindow w;
        ASSERT_TRUE(w.loaded);
        QTemporaryDir noPrograms;
        w.form.setWorkerFolder(noPrograms.path());
        w.form.Text1->setText(w.folder.path());
        w.form.Combo1->setCurrentText(target);
        w.form.Command3->click();

        ASSERT_EQ(w.messages.shown.size(), 1u) << target;
        EXPECT_EQ(w.messages.shown.front().text,
                  QStringLiteral("the %1 %2/%3 is missing: reinstall Calvenne")
                      .arg(QLatin1String(target) == "jpg" ? "picture converter" : "converter",
                           noPrograms.path(), QLatin1String(program)));
        EXPECT_FALSE(QFileInfo::exists(w.folder.filePath("sample"))) << target;
        EXPECT_FALSE(w.form.converting());
        EXPECT_FALSE(w.form.RunCount->isVisible());
    }
}

// A folder of copies of the sample deck, a.ppt, b.ppt, ..., converted by
// the worker programs just built.
struct FolderRunWindow : WindowHarness {
    explicit FolderRunWindow(int decks)
    {
        form.setWorkerFolder(builtPrograms());
        for (int i = 0; i < decks; ++i)
            QFile::copy(CALVENNE_SOURCE_DIR "/assets/sample-deck/sample.ppt",
                        folder.filePath(QString(QChar('a' + i)) + ".ppt"));
        loaded = loadShown();
        form.Text1->setText(folder.path());
        form.Combo1->setCurrentText("txt");
    }
    // The names in the folder that are not the decks themselves.
    QStringList outputs() const
    {
        QStringList names =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeIf([](const QString &name) { return name.endsWith(".ppt"); });
        return names;
    }
    // Calls `action` once, from the run's event loop, when `ready` holds.
    void during(std::function<bool()> ready, std::function<void()> action)
    {
        auto *poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, &form, [=] {
            if (!ready())
                return;
            poll->stop();
            action();
        });
        poll->start(5);
    }
    QTemporaryDir folder;
    bool loaded = false;
};

TEST(WindowConversion, AFolderRunCountsItsPresentationsAndEndsOnTheLastStatus)
{
    FolderRunWindow w(3);
    ASSERT_TRUE(w.loaded);
    QStringList counts;
    w.during([&] { return w.form.converting(); },
             [&] {
                 auto *watch = new QTimer(&w.form);
                 QObject::connect(watch, &QTimer::timeout, [&] {
                     if (counts.isEmpty() || counts.last() != w.form.RunCount->text())
                         counts << w.form.RunCount->text();
                 });
                 watch->start(1);
             });
    w.form.Command3->click();

    EXPECT_EQ(w.outputs(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(w.form.Label7->text(),
              state::FixedTexts::completedStatus(w.folder.filePath("c.ppt")));
    EXPECT_EQ(w.form.ProgressBar1->Value(), 100);
    EXPECT_TRUE(w.form.RunCount->isVisibleTo(&w.form));
    EXPECT_EQ(w.form.RunCount->text(), "3 / 3");
    EXPECT_TRUE(counts.contains("1 / 3")) << counts.join(", ").toStdString();
    EXPECT_EQ(w.form.state().InputFolder, w.folder.path());
}

// The workers tell each slide's pacing target, and Timer2 paces toward it as
// it did when the writers ran in the window.
TEST(WindowConversion, TheBarIsPacedTowardTheWorkersTargets)
{
    FolderRunWindow w(1);
    ASSERT_TRUE(w.loaded);
    w.form.Combo1->setCurrentText("jpg");
    std::set<int> targets;
    int paced = 0;
    QObject::connect(w.form.Timer2, &QTimer::timeout, &w.form, [&] {
        if (const auto target = w.form.state().ProgressTarget) {
            targets.insert(*target);
            paced += w.form.ProgressBar1->Value() <= *target;
        }
    });
    w.form.Command3->click();
    // The timer only samples the targets, and a busy machine can convert
    // several slides between two of its ticks, so which of them it sees
    // varies; it must see some, each a share of the run, and pace toward them.
    // (0 is the target of a run that has not reached its first slide.)
    ASSERT_FALSE(targets.empty());
    EXPECT_GE(*targets.begin(), 0);
    EXPECT_GT(*targets.rbegin(), 0);
    EXPECT_LE(*targets.rbegin(), 100);
    EXPECT_GT(paced, 0);
}

TEST(WindowConversion, AFailedPresentationShowsItsMessageAndTheRunGoesOn)
{
    FolderRunWindow w(2);
    ASSERT_TRUE(w.loaded);
    QFile damaged(w.folder.filePath("a.ppt"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a presentation");
    damaged.close();
    w.form.Command3->click();

    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_TRUE(w.messages.shown.front().text.contains(w.folder.filePath("a.ppt")));
    EXPECT_EQ(w.outputs(), QStringList({"b"}));
}

TEST(WindowConversion, ASecondClickDuringARunIsRefused)
{
    FolderRunWindow w(2);
    ASSERT_TRUE(w.loaded);
    bool refused = false;
    w.during([&] { return w.form.converting(); },
             [&] {
                 w.form.Command3_Click();
                 // A second run would have run to its end here.
                 refused = w.form.converting();
             });
    w.form.Command3_Click();
    EXPECT_TRUE(refused);
    EXPECT_EQ(w.outputs(), QStringList({"a", "b"}));
}

TEST(WindowConversion, TheRedBallStopsARunWithoutPartialOutput)
{
    FolderRunWindow w(8);
    ASSERT_TRUE(w.loaded);
    QSignalSpy unloaded(&w.form, &Form1::unloaded);
    // The red ball once the first deck is done and the next is under way.
    w.during([&] { return QFileInfo::exists(w.folder.filePath("a")); },
             [&] { QTest::mouseClick(w.form.Image3, Qt::LeftButton); });
    w.form.Command3_Click();

    EXPECT_FALSE(w.form.converting());
    // What was done stays; nothing else is there, not even a staging folder.
    const QStringList outputs = w.outputs();
    EXPECT_TRUE(outputs.contains("a"));
    EXPECT_LT(outputs.size(), 8) << outputs.join(", ").toStdString();
    for (const QString &name : outputs) {
        EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
        EXPECT_TRUE(QFileInfo(w.folder.filePath(name + "/" + name + ".txt")).size() > 0)
            << name.toStdString();
    }
    // The workers are gone: nothing more is written.
    QTest::qWait(500);
    EXPECT_EQ(w.outputs(), outputs);
    // The fade-out runs as when idle, and ends the window.
    EXPECT_FALSE(w.form.fade().fadingIn());
    while (w.form.Timer1->isActive())
        w.form.Timer1_Timer();
    EXPECT_EQ(unloaded.count(), 1);
}

} // namespace
