#include "PictureLabel.h"
#include "WindowHarness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::window;
using namespace calvenne::window::testing;

namespace {

// The swatches and the option pair reach the document: a colour picked on
// the window is in the saved file exactly when the chosen option uses it.
struct HeadingCase {
    const char *name;
    bool gradient;             // Option2 instead of Option1
    std::vector<int> swatches; // 1, 2, 3: Label1, Label2, Label3
    bool colourInDocument;
};

class HeadingColours : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingColours, ReachTheDocument)
{
    SampleDeckWindow w;
    ASSERT_TRUE(w.loaded);
    Form1 &form = w.form;

    // Red 86, green 52, blue 18: in none of the initial colours.
    for (int number : GetParam().swatches) {
        w.platform.colours.push_back(automation::WordColor(0x123456));
        form.Swatch_Click(number == 1 ? *form.Label1 : number == 2 ? *form.Label2 : *form.Label3);
    }
    (GetParam().gradient ? form.Option2 : form.Option1)->click();
    form.Text1->setText(w.deck);
    form.Combo1->setCurrentText("rtf");
    form.Command3->click();

    QFile rtf(w.folder.filePath("sample/sample.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_EQ(rtf.readAll().contains("\\red86\\green52\\blue18"), GetParam().colourInDocument);
    EXPECT_TRUE(w.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Window, HeadingColours,
    ::testing::Values(HeadingCase{"SingleColour", false, {1}, true},
                      HeadingCase{"GradientOfOneColour", true, {3, 2}, true},
                      HeadingCase{"SingleIgnoresTheGradientSwatches", false, {3, 2}, false},
                      HeadingCase{"GradientIgnoresTheSingleSwatch", true, {1}, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
