#include "PictureLabel.h"
#include "WindowHarness.h"
#include "WordColour.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::window;
using namespace calvenne::window::testing;

namespace {

TEST(OpenFileDialog, CancelGivesTheFileChosenLastOrNothing)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.form.Text1->setText("/decks");
    h.form.Command2->click(); // Cancel before any file was chosen
    EXPECT_EQ(h.form.Text1->text(), "");

    h.platform.files = {QStringLiteral("/decks/talk.ppt"), std::nullopt};
    h.form.Command2->click();
    EXPECT_EQ(h.form.Text1->text(), "/decks/talk.ppt");
    h.form.Text1->setText("/elsewhere");
    h.form.Command2->click();
    EXPECT_EQ(h.form.Text1->text(), "/decks/talk.ppt");
}

TEST(FolderBrowser, EnterOpensItAndCancelKeepsTheInput)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.platform.folders = {QStringLiteral("/decks"), std::nullopt};

    QTest::keyClick(&h.form, Qt::Key_Return);
    EXPECT_EQ(h.platform.folderTitles, QStringList({"1.选择ppt文件所在的目录:"}));
    EXPECT_EQ(h.form.Text1->text(), "/decks");

    h.form.Command5->click();
    EXPECT_EQ(h.platform.folderTitles.size(), 2);
    EXPECT_EQ(h.form.Text1->text(), "/decks");
}

TEST(ViewResults, OpensTheInputFolderOnlyWhenItExists)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.form.Command1->click();
    EXPECT_TRUE(h.platform.openedFolders.isEmpty()) << "before any conversion";

    QTemporaryDir folder;
    h.form.state().InputFolder = folder.path();
    h.form.Command1->click();
    EXPECT_EQ(h.platform.openedFolders, QStringList({folder.path()}));

    h.form.state().InputFolder = folder.filePath("gone");
    h.form.Command1->click();
    EXPECT_EQ(h.platform.openedFolders.size(), 1);
}

TEST(Swatches, RefuseBlackAndReuseThePickersLastColour)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    Form1 &f = h.form;
    const QColor initial = f.Label1->palette().color(QPalette::Window);

    h.platform.colours = {WordColor(0), WordColor(0x123456), std::nullopt};
    f.Swatch_Click(*f.Label1); // black: nothing changes
    EXPECT_EQ(f.Label1->palette().color(QPalette::Window), initial);
    EXPECT_EQ(f.state().TitleColor, 0xFF98CCu);

    f.Swatch_Click(*f.Label1);
    EXPECT_EQ(f.state().TitleColor, 0x123456u);
    EXPECT_EQ(f.Label1->palette().color(QPalette::Window), toQColor(0x123456));

    // Cancelled, but the picker still holds its last colour.
    f.Swatch_Click(*f.Label2);
    EXPECT_EQ(f.state().GradientColor2, 0x123456u);
    EXPECT_EQ(f.state().GradientColor1, 0x00FFFFu);
    EXPECT_EQ(h.platform.colourStarts, (std::vector<WordColor>{0, 0, 0x123456}));
}

TEST(Swatches, AClickOnTheSwatchOpensThePicker)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.platform.colours = {WordColor(0x0000FF)};
    QTest::mouseClick(h.form.Label3, Qt::LeftButton);
    EXPECT_EQ(h.form.state().GradientColor1, 0x0000FFu);
}

TEST(OptionPair, ChoosesHowHeadingsAreColoured)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.form.Option2->click();
    EXPECT_FALSE(h.form.Option1->isChecked());
    EXPECT_EQ(h.form.state().Headings, state::HeadingColouring::Gradient);
    h.form.Option1->click();
    EXPECT_FALSE(h.form.Option2->isChecked());
    EXPECT_EQ(h.form.state().Headings, state::HeadingColouring::Single);
}

} // namespace
