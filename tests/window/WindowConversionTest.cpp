#include "FakePresentationApp.h"
#include "FixedTexts.h"
#include "ProgressBar.h"
#include "ScriptedPlatform.h"
#include "WindowHarness.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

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

// A run on a deck of many slides, long enough for the window's events to
// come in between its status writes.
struct RunningHarness : WindowHarness {
    RunningHarness()
    {
        fakes::FakeDeck deck;
        for (int slide = 0; slide < 400; ++slide)
            deck.slides.push_back({QStringLiteral("Slide %1").arg(slide)});
        decks[folder.filePath("talk.ppt")] = deck;
        engines.presentationApp = [this] {
            return std::make_unique<fakes::FakePresentationApp>(log, decks);
        };
    }
    QTemporaryDir folder;
    QMap<QString, fakes::FakeDeck> decks;
};

TEST(WindowConversion, ASecondClickDuringARunIsRefused)
{
    RunningHarness h;
    ASSERT_TRUE(h.loadShown());
    h.form.Text1->setText(h.folder.filePath("talk.ppt"));
    h.form.Combo1->setCurrentText("txt");

    // A real click arrives while the run holds the thread, and the handler
    // is also called again directly.
    QPushButton *convert = h.form.Command3;
    const QPointF centre = QRectF(convert->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            convert,
            new QMouseEvent(type, centre, convert->mapToGlobal(centre), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
    bool calledDuringRun = false;
    QTimer::singleShot(0, &h.form, [&] {
        calledDuringRun = h.form.converting();
        h.form.Command3_Click();
    });
    h.form.Command3_Click();
    QCoreApplication::processEvents(); // anything still waiting after the run

    EXPECT_TRUE(calledDuringRun);
    EXPECT_EQ(h.log.count("CreatePresentationApp"), 1);
    EXPECT_EQ(h.form.Label7->text(),
              state::FixedTexts::completedStatus(h.folder.filePath("talk.ppt")));
}

TEST(WindowConversion, TheWindowKeepsPacingDuringARun)
{
    RunningHarness h;
    ASSERT_TRUE(h.loadShown());
    h.form.Text1->setText(h.folder.filePath("talk.ppt"));
    h.form.Combo1->setCurrentText("txt");
    int paced = 0;
    QObject::connect(h.form.Timer2, &QTimer::timeout, [&] { paced += h.form.converting(); });
    h.form.Command3_Click();
    EXPECT_GT(paced, 0);
}

TEST(WindowConversion, ACloseDuringARunWaitsForItsEnd)
{
    RunningHarness h;
    ASSERT_TRUE(h.loadShown());
    QSignalSpy unloaded(&h.form, &Form1::unloaded);
    h.form.Text1->setText(h.folder.filePath("talk.ppt"));
    h.form.Combo1->setCurrentText("txt");
    QTimer::singleShot(0, &h.form, [&] {
        h.form.close();
        while (h.form.Timer1->isActive())
            h.form.Timer1_Timer();
        EXPECT_EQ(unloaded.count(), 0) << "unloaded in the middle of the run";
    });
    h.form.Command3_Click();
    EXPECT_EQ(unloaded.count(), 1);
}

} // namespace
