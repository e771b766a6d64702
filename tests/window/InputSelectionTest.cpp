/*
 * Tests the window's input controls against the harness's scripted platform: the file and folder
 * pickers, the button that opens the input folder, the colour swatches and the heading option
 * pair. Queued answers are used in order, and std::nullopt or an empty queue answers Cancel. Each
 * test checks that Cancel leaves the existing value unchanged.
 */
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

TEST(OpenFileDialog, CancelKeepsWhatTheInputHolds)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.form.Text1->setText("/decks");
    h.form.Command2->click(); // Cancel before any file was chosen
    EXPECT_EQ(h.form.Text1->text(), "/decks");

    // The next click gets this path and the click after it gets Cancel, so the typed path survives
    // the third click.
    h.platform.files = {QStringLiteral("/decks/talk.ppt"), std::nullopt};
    h.form.Command2->click();
    EXPECT_EQ(h.form.Text1->text(), "/decks/talk.ppt");
    h.form.Text1->setText("/elsewhere/typed.ppt");
    h.form.Command2->click();
    EXPECT_EQ(h.form.Text1->text(), "/elsewhere/typed.ppt");
}

TEST(FolderBrowser, EnterOpensItAndCancelKeepsTheInput)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.platform.folders = {QStringLiteral("/decks"), std::nullopt};

    // Return on the form opens the folder browser with the title shown; Command5 opens it a second
    // time, and that Cancel keeps the folder.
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

    // A folder that does not exist is neither opened nor reported with a message.
    h.form.state().InputFolder = folder.filePath("gone");
    h.form.Command1->click();
    EXPECT_EQ(h.platform.openedFolders.size(), 1);
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST(ViewResults, SaysSoWhenNoFileManagerAnswers)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    QTemporaryDir folder;
    h.form.state().InputFolder = folder.path();
    // When openFolder reports failure, one message naming the folder is shown.
    h.platform.fileManager = false;
    h.form.Command1->click();
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_TRUE(h.messages.shown.front().text.contains(folder.path()));
}

TEST(Swatches, ThePickerStartsAtTheSwatchAndTellsCancelFromBlack)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    Form1 &f = h.form;

    // Each picker call starts from the swatch's current colour and is recorded in colourStarts.
    // Black (0) counts as a pick, while nullopt is Cancel.
    h.platform.colours = {automation::WordColor(0x123456), automation::WordColor(0), std::nullopt};
    f.Swatch_Click(*f.Label1);
    EXPECT_EQ(f.state().TitleColor, 0x123456u);
    EXPECT_EQ(f.Label1->palette().color(QPalette::Window), toQColor(0x123456));

    f.Swatch_Click(*f.Label2); // black is a colour too
    EXPECT_EQ(f.state().GradientColor2, 0u);
    EXPECT_EQ(f.Label2->palette().color(QPalette::Window), toQColor(0));

    const QColor before = f.Label3->palette().color(QPalette::Window);
    f.Swatch_Click(*f.Label3); // cancelled: nothing changes
    EXPECT_EQ(f.state().GradientColor1, 0x00FFFFu);
    EXPECT_EQ(f.Label3->palette().color(QPalette::Window), before);
    // These start colours are the swatches' initial colours, so GradientColor1 keeping 0x00FFFF
    // shows that Cancel changed nothing.
    EXPECT_EQ(h.platform.colourStarts,
              (std::vector<automation::WordColor>{0xFF98CC, 0xFF8080, 0x00FFFF}));
}

TEST(Swatches, AClickOnTheSwatchOpensThePicker)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.platform.colours = {automation::WordColor(0x0000FF)};
    // A real mouse click on the swatch widget reaches the same picker as Swatch_Click.
    QTest::mouseClick(h.form.Label3, Qt::LeftButton);
    EXPECT_EQ(h.form.state().GradientColor1, 0x0000FFu);
}

TEST(OptionPair, ChoosesHowHeadingsAreColoured)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    // The two options exclude each other, and each click sets state().Headings.
    h.form.Option2->click();
    EXPECT_FALSE(h.form.Option1->isChecked());
    EXPECT_EQ(h.form.state().Headings, state::HeadingColouring::Gradient);
    h.form.Option1->click();
    EXPECT_FALSE(h.form.Option2->isChecked());
    EXPECT_EQ(h.form.state().Headings, state::HeadingColouring::Single);
}

} // namespace
