/*
 * Tests Form1's start-up through Form_Load over the WindowHarness fakes: the order and choice of
 * targets, the word-processor probe as the call log records it, the sound handed to the platform,
 * the window's geometry, texts, colours and state, and the two timers it starts. A parameterised
 * suite makes each probe call fail in turn and checks that one message is shown and that nothing
 * after the probe runs. The theme test draws from a seeded generator, so its outcome repeats on
 * every run.
 */
#include "FixedTexts.h"
#include "PictureLabel.h"
#include "ProgressBar.h"
#include "StartupTheme.h"
#include "WindowHarness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

using namespace calvenne;
using namespace calvenne::window;
using namespace calvenne::window::testing;

namespace {

// Collects the item texts in index order, so a whole list is checked in one comparison; an empty
// combo gives an empty list.
QStringList comboItems(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// The colour under the palette's Window role, which is where the colour checks below read a
// label's background.
QColor background(const QWidget &widget)
{
    return widget.palette().color(QPalette::Window);
}

TEST(Startup, OffersTheTargetsInListOrderWithJpgChosen)
{
    WindowHarness h;
    ASSERT_TRUE(h.form.Form_Load());
    // Not alphabetical: the order of the list the keywords come from.
    EXPECT_EQ(comboItems(*h.form.Combo1), QStringList({"jpg", "doc", "htm", "html", "txt", "stxt",
                                                       "mht", "mhtml", "csshtml", "rtf", "xml"}));
    EXPECT_EQ(h.form.Combo1->currentText(), "jpg");
    EXPECT_FALSE(h.form.Combo1->isEditable());
}

TEST(Startup, ProbesTheWordProcessorAndPlaysTheSound)
{
    WindowHarness h;
    ASSERT_TRUE(h.form.Form_Load());
    // The probe creates the word processor, sets it invisible and quits it, in that order.
    EXPECT_EQ(h.log.callsOf({"CreateWordApp", "Word.Visible", "Word.Quit"}),
              QStringList({"CreateWordApp", "Word.Visible=false", "Word.Quit"}));
    ASSERT_EQ(h.platform.sounds.size(), 1);
    // The one sound played is the form's own StartupSound bytes, which begin with the RIFF tag of
    // a wave file.
    EXPECT_TRUE(h.platform.sounds.front().startsWith("RIFF"));
    EXPECT_EQ(h.platform.sounds.front(), h.form.StartupSound());
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST(Startup, SetsTextsSizesAndColours)
{
    WindowHarness h;
    // Text1 is given text before the load so that the later empty check shows Form_Load clears it.
    h.form.Text1->setText("left over");
    ASSERT_TRUE(h.form.Form_Load());
    Form1 &f = h.form;

    EXPECT_EQ(f.size(), QSize(419, 327));
    EXPECT_EQ(f.windowTitle(), "Calvenne 内部定制维护版");
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    // The picture is larger than the 419x327 window and starts above and to the left of it, so it
    // overhangs every side.
    EXPECT_EQ(f.Image1->geometry(), QRect(-28, -18, 480, 384));
    EXPECT_EQ(f.ProgressBar1->geometry(), QRect(77, 22, 163, 18));
    EXPECT_EQ(f.ProgressBar1->Text(), "欢迎您回来");
    EXPECT_EQ(f.ProgressBar1->Value(), 0);
    // The theme is drawn at random, so only its range is checked.
    EXPECT_GE(f.ProgressBar1->Theme(), 1);
    EXPECT_LE(f.ProgressBar1->Theme(), 9);
    EXPECT_EQ(f.Command3->geometry(), QRect(288, 232, 80, 25));
    EXPECT_EQ(f.Text1->geometry(), QRect(40, 104, 329, 21));

    EXPECT_EQ(f.Label4->text(), "1 添加文件或文件夹：");
    EXPECT_EQ(f.Label5->text(), "2.选择要转换的文件类型：");
    EXPECT_EQ(f.Label6->text(), "3.选择转换后标题的颜色：");
    EXPECT_EQ(f.Command5->text(), "文件夹");
    EXPECT_EQ(f.Command2->text(), "文件");
    EXPECT_EQ(f.Command1->text(), "查看结果");
    EXPECT_EQ(f.Command3->text(), "转换");
    EXPECT_EQ(f.Option1->text(), "标题单色");
    EXPECT_EQ(f.Option2->text(), "渐变色");
    EXPECT_EQ(f.Image4->toolTip(), "关于");
    EXPECT_EQ(f.Image3->toolTip(), "关闭程序");
    EXPECT_TRUE(f.Command5->isDefault());
    EXPECT_TRUE(f.Option1->isChecked());
    EXPECT_FALSE(f.Option2->isChecked());
    EXPECT_TRUE(f.Text1->text().isEmpty());

    EXPECT_EQ(background(*f.Label1), QColor(204, 152, 255));
    EXPECT_EQ(background(*f.Label3), QColor(255, 255, 0));
    EXPECT_EQ(background(*f.Label2), QColor(128, 128, 255));
    // The stored colours hold blue in the high byte: 0xFF98CC is blue FF, green 98, red CC, which
    // is Label1's (204, 152, 255); likewise 0x00FFFF is Label3's yellow and 0xFF8080 is Label2's
    // (128, 128, 255).
    EXPECT_EQ(f.state().TitleColor, 0xFF98CCu);
    EXPECT_EQ(f.state().GradientColor1, 0x00FFFFu);
    EXPECT_EQ(f.state().GradientColor2, 0xFF8080u);
    EXPECT_EQ(f.state().Headings, state::HeadingColouring::Single);

    EXPECT_TRUE(f.Label7->isHidden());
    EXPECT_FALSE(f.Label7->autoFillBackground());
    EXPECT_EQ(f.state().EditionLabel, "内部定制维护版");
    EXPECT_EQ(f.state().FooterText, state::FixedTexts::footerText("内部定制维护版"));
    // This is the form's own 255 level, not the Qt window opacity, which the fade-in test finds at
    // 0 right after the load.
    EXPECT_EQ(f.WindowOpacity(), 255);
}

TEST(Startup, StartsInvisibleAndFadingIn)
{
    WindowHarness h;
    ASSERT_TRUE(h.form.Form_Load());
    // Timer1 ticks every 10 ms and Timer2 every millisecond, both already running when Form_Load
    // returns.
    EXPECT_TRUE(h.form.Timer1->isActive());
    EXPECT_EQ(h.form.Timer1->interval(), 10);
    EXPECT_TRUE(h.form.Timer2->isActive());
    EXPECT_EQ(h.form.Timer2->interval(), 1);
    EXPECT_TRUE(h.form.fade().fadingIn());
    EXPECT_EQ(h.form.fade().level(), 0);
    EXPECT_EQ(h.form.windowOpacity(), 0.0);
}

TEST(Startup, EveryOneOfTheNineThemesCanBeDrawn)
{
    // Seed 11 makes the 500 draws the same on every run, so the check that all nine themes appear
    // cannot flake.
    QRandomGenerator random(11);
    std::set<int> drawn;
    for (int start = 0; start < 500; ++start)
        drawn.insert(startupTheme(random));
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The word processor failing anywhere in the probe ends the start-up with
// the Office message, the edition label still empty.
class FailingProbe : public ::testing::TestWithParam<const char *> {};

TEST_P(FailingProbe, ShowsTheMessageWithoutEditionAndEnds)
{
    WindowHarness h;
    // The call named by the parameter fails in the fake word processor.
    h.log.failOn(GetParam());
    EXPECT_FALSE(h.form.Form_Load());

    ASSERT_EQ(h.messages.shown.size(), 1u);
    const fakes::ShownMessage &message = h.messages.shown.front();
    EXPECT_EQ(message.title, "Calvenne: Microsoft Office安装错误");
    EXPECT_TRUE(message.text.startsWith("Calvenne \r\n注意："));
    // The failure text is built with an empty edition, since the probe fails before the edition
    // label is set.
    EXPECT_EQ(message.text, state::FixedTexts::officeFailureText(QString()));
    EXPECT_EQ(message.icon, automation::MessageIcon::Information);
    EXPECT_EQ(message.buttons, automation::MessageButtons::OkCancel);
    // Nothing after the probe ran: no fade-in, no sound.
    EXPECT_FALSE(h.form.Timer1->isActive());
    EXPECT_TRUE(h.platform.sounds.isEmpty());
}

// One case per probe call, each failing a different step.
INSTANTIATE_TEST_SUITE_P(Window, FailingProbe,
                         ::testing::Values("CreateWordApp", "Word.Visible", "Word.Quit"));

} // namespace
