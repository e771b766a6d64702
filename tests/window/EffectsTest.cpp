/*
 * Checks the window's visual effects by calling its handlers directly through a WindowHarness, so
 * each call stands for one timer tick. The effects covered are the FadeState step sequence on its
 * own, the fade driven by Timer1 ticks, the progress bar paced by Timer2, dragging the window by
 * its picture, and the window's mask with and without a compositor. The fade tests rely on this
 * order: Form_Load or loadShown first, then Timer1_Timer ticks, with close requests in between.
 */
#include "FadeState.h"
#include "PictureLabel.h"
#include "ProgressBar.h"
#include "WindowHarness.h"
#include "WordColour.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::window;
using namespace calvenne::window::testing;

namespace {

// Collects each step's level until the fade stops or asks to unload. The stopping level is
// included, but an Unload step adds no level. There is no step limit, so the fade must reach one
// of these two actions.
std::vector<int> levelsUntilStopOrUnload(FadeState &fade)
{
    std::vector<int> levels;
    for (;;) {
        const FadeState::Step step = fade.step();
        if (step.action == FadeState::Step::Action::Unload)
            return levels;
        levels.push_back(step.level);
        if (step.action == FadeState::Step::Action::ShowAndStop)
            return levels;
    }
}

TEST(Fade, InTakes85StepsEndingAt255)
{
    FadeState fade;
    fade.startIn();
    const std::vector<int> levels = levelsUntilStopOrUnload(fade);
    // The fade rises 3 per step: 3, 6, …, 252 at index 83 (84 × 3), then 255 at index 84 (85 × 3).
    ASSERT_EQ(levels.size(), 85u);
    EXPECT_EQ(levels.front(), 3);
    EXPECT_EQ(levels[83], 252);
    EXPECT_EQ(levels.back(), 255);
}

TEST(Fade, OutFrom255Shows127LevelsThenUnloads)
{
    FadeState fade;
    fade.startIn();
    levelsUntilStopOrUnload(fade);
    // A close request during or after fade-in is refused with false and starts the fade-out; it is
    // granted only once outFinished is true.
    EXPECT_FALSE(fade.requestClose());
    const std::vector<int> levels = levelsUntilStopOrUnload(fade);
    // Fade-out falls 2 per step from 255: 253, 251, …, 1 makes 127 levels (255 − 2 × 127 = 1). The
    // step after level 1 unloads instead of showing 0.
    ASSERT_EQ(levels.size(), 127u);
    EXPECT_EQ(levels.front(), 253);
    EXPECT_EQ(levels.back(), 1);
    EXPECT_TRUE(fade.outFinished());
    EXPECT_TRUE(fade.requestClose());
}

TEST(FadeInWindow, Reaches255In85TicksAndStopsTheTimer)
{
    WindowHarness h;
    ASSERT_TRUE(h.form.Form_Load());
    // Ticks 1 to 84 raise the level to 84 × 3 = 252 and the timer stays active; the 85th tick
    // reaches 255 and stops it.
    for (int tick = 1; tick < 85; ++tick)
        h.form.Timer1_Timer();
    EXPECT_TRUE(h.form.Timer1->isActive());
    EXPECT_DOUBLE_EQ(h.form.windowOpacity(), 252 / 255.0);
    h.form.Timer1_Timer();
    EXPECT_FALSE(h.form.Timer1->isActive());
    EXPECT_EQ(h.form.fade().level(), 255);
    EXPECT_DOUBLE_EQ(h.form.windowOpacity(), 1.0);
}

TEST(FadeInWindow, CloseAt99TurnsAroundWithoutReaching255)
{
    WindowHarness h;
    ASSERT_TRUE(h.form.Form_Load());
    // 33 ticks of 3 give level 99. After close, each tick subtracts 2 from that level rather than
    // restarting from 255.
    for (int tick = 0; tick < 33; ++tick)
        h.form.Timer1_Timer();
    ASSERT_EQ(h.form.fade().level(), 99);

    EXPECT_FALSE(h.form.close());
    EXPECT_TRUE(h.form.Timer1->isActive());
    h.form.Timer1_Timer();
    EXPECT_EQ(h.form.fade().level(), 97);
    h.form.Timer1_Timer();
    EXPECT_EQ(h.form.fade().level(), 95);
    EXPECT_DOUBLE_EQ(h.form.windowOpacity(), 95 / 255.0);
}

TEST(FadeOut, StartsFrom253AfterTheAboutBoxSetOpacity64)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    // The queued text "64" answers the dialog that Image4_Click opens, which sets the opacity to
    // 64/255.
    h.platform.texts.push_back(QStringLiteral("64"));
    h.form.Image4_Click();
    ASSERT_DOUBLE_EQ(h.form.windowOpacity(), 64 / 255.0);

    // The fade-out counts from the fade's own level, 255, rather than from the window's opacity,
    // so the first tick gives 253. WindowOpacity() still reports the 64 set earlier.
    h.form.close();
    h.form.Timer1_Timer();
    EXPECT_EQ(h.form.fade().level(), 253);
    EXPECT_DOUBLE_EQ(h.form.windowOpacity(), 253 / 255.0);
    EXPECT_EQ(h.form.WindowOpacity(), 64);
}

TEST(FadeOut, UnloadsOnceAtTheEndAndFurtherClosesChangeNothing)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    QSignalSpy unloaded(&h.form, &Form1::unloaded);
    h.form.close();
    for (int tick = 0; tick < 10; ++tick)
        h.form.Timer1_Timer();
    h.form.close(); // a second request while fading out
    // Ten ticks down from 255 give 255 − 20 = 235; the second close leaves that level unchanged.
    EXPECT_EQ(h.form.fade().level(), 235);
    // Ticks until the fade stops the timer itself; unloaded must have fired exactly once over the
    // whole fade-out.
    while (h.form.Timer1->isActive())
        h.form.Timer1_Timer();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_TRUE(h.form.fade().outFinished());
}

TEST(Pacing, StepsTheBarUpToTheTargetAndNeverBack)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.form.Timer2->stop(); // ticks are given by hand
    h.form.ProgressBar1->setValue(10);
    for (int tick = 0; tick < 5; ++tick)
        h.form.Timer2_Timer();
    EXPECT_EQ(h.form.ProgressBar1->Value(), 10) << "no target set yet";

    // From 10, each tick moves the bar up by 1 toward ProgressTarget: 29 ticks give 39, the 30th
    // gives 40, and later ticks hold it there.
    h.form.state().ProgressTarget = 40;
    for (int tick = 0; tick < 29; ++tick)
        h.form.Timer2_Timer();
    EXPECT_EQ(h.form.ProgressBar1->Value(), 39);
    h.form.Timer2_Timer();
    EXPECT_EQ(h.form.ProgressBar1->Value(), 40);
    h.form.Timer2_Timer();
    EXPECT_EQ(h.form.ProgressBar1->Value(), 40);

    // A target below the current value is ignored; the bar never moves back.
    h.form.state().ProgressTarget = 20;
    h.form.Timer2_Timer();
    EXPECT_EQ(h.form.ProgressBar1->Value(), 40);
}

// Delivers a synthetic mouse event at a widget-local point. The event's own button is cleared for
// moves, and the held buttons are cleared only on release, so a move after a press reports the
// button as held.
void sendMouse(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

class Drag : public ::testing::TestWithParam<Qt::MouseButton> {};

TEST_P(Drag, MovesOnlyBetweenPressAndRelease)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.form.move(100, 100);
    PictureLabel &picture = *h.form.Image1;

    // The window follows the pointer's offset from the press point: a press at (50, 50) and a move
    // to (57, 45) shift it by (+7, −5), from (100, 100) to (107, 95). The same holds for both
    // buttons.
    sendMouse(picture, QEvent::MouseMove, {60, 60}, GetParam());
    EXPECT_EQ(h.form.pos(), QPoint(100, 100)) << "a move before any press";

    sendMouse(picture, QEvent::MouseButtonPress, {50, 50}, GetParam());
    sendMouse(picture, QEvent::MouseMove, {57, 45}, GetParam());
    EXPECT_EQ(h.form.pos(), QPoint(107, 95));

    sendMouse(picture, QEvent::MouseButtonRelease, {57, 45}, GetParam());
    sendMouse(picture, QEvent::MouseMove, {80, 80}, GetParam());
    EXPECT_EQ(h.form.pos(), QPoint(107, 95)) << "a move after the release";
}

INSTANTIATE_TEST_SUITE_P(Window, Drag, ::testing::Values(Qt::LeftButton, Qt::RightButton));

// With a compositor (true) the window is translucent with a smooth outline;
// the shape is the same, so that clicks outside it reach the desktop.
class Shape : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The compositor answer is set before loadShown so that the loaded window uses it;
        // translucency must match it.
        h.platform.compositor = GetParam();
        ASSERT_TRUE(h.loadShown());
        ASSERT_EQ(h.form.testAttribute(Qt::WA_TranslucentBackground), GetParam());
    }
    WindowHarness h;
};

// Names the two instances Composited and Plain after the parameter.
INSTANTIATE_TEST_SUITE_P(Window, Shape, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Composited" : "Plain"; });

TEST_P(Shape, IsThePanelOfTheBackgroundPicture)
{
    // The mask is probed at single points. The panel's left edge lies between x = 3 and x = 8, and
    // at y = 8 only the tab near x = 300 is inside.
    const QRegion shape = h.form.mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0))) << "outside the panel and the tab";
    EXPECT_FALSE(shape.contains(QPoint(3, 150))) << "left of the panel";
    EXPECT_TRUE(shape.contains(QPoint(8, 150))) << "6 px in from the left edge";
    EXPECT_TRUE(shape.contains(QPoint(200, 150)));
    EXPECT_TRUE(shape.contains(QPoint(300, 8))) << "the tab";
    EXPECT_FALSE(shape.contains(QPoint(100, 8))) << "beside the tab";
}

TEST_P(Shape, BlendsItsCornersOnlyUnderACompositor)
{
    // The panel's top-left corner.
    const QImage look = h.form.grab(QRect(0, 12, 24, 24)).toImage();
    // Counts pixels whose alpha is neither 0 nor 255, that is, partly transparent ones. A
    // compositor must give at least 3 in the corner; without one there must be none.
    int partial = 0;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x)
            partial += qAlpha(look.pixel(x, y)) % 255 != 0;
    if (GetParam())
        EXPECT_GE(partial, 3);
    else
        EXPECT_EQ(partial, 0);
}

TEST_P(Shape, ControlsTakeNothingOfTheColourKey)
{
    // A loose test for magenta-like pixels: high red and blue, low green.
    const auto magenta = [](QRgb pixel) {
        return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) > 180;
    };
    for (QWidget *control : std::initializer_list<QWidget *>{h.form.Text1, h.form.Combo1,
                                                             h.form.Command3, h.form.Option1}) {
        // Each control's whole rectangle must lie inside the mask, and its own rendering must
        // contain no magenta-like pixel.
        EXPECT_TRUE((QRegion(control->geometry()) - h.form.mask()).isEmpty());
        const QImage look = control->grab().toImage();
        int tinted = 0;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                tinted += magenta(look.pixel(x, y));
        EXPECT_EQ(tinted, 0) << control->metaObject()->className();
    }
}

TEST_P(Shape, ASwatchOfTheColourKeyIsAHole)
{
    const QPoint swatchCentre = h.form.Label1->geometry().center();
    ASSERT_TRUE(h.form.mask().contains(swatchCentre));

    // Picking kColourKey for Label1 cuts that swatch out of the mask, while Label2's swatch stays
    // inside.
    h.platform.colours.push_back(toWordColor(QColor::fromRgb(kColourKey)));
    h.form.Swatch_Click(*h.form.Label1);
    EXPECT_FALSE(h.form.mask().contains(swatchCentre));
    EXPECT_TRUE(h.form.mask().contains(h.form.Label2->geometry().center()));
}

} // namespace
