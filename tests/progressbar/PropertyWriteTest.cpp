/*
 * Checks what ProgressBar's setters store and report. Writes to Value, Max and Min are clamped so
 * that Max ≥ 1, Min ≥ 0, Min < Max and Min ≤ Value ≤ Max. Each change is notified through
 * propertyChanged and brings one barDrawn, with Value named first when a range write moves it.
 * WriteRecorder collects these signals, and the range test clears it before each write so only the
 * last write is judged. Other setters store their values unchecked, UserControl_InitProperties
 * sets the designer values, and properties can be reached through Qt's meta-object.
 */
#include "BarTestSupport.h"

#include <QMetaClassInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace calvenne::progressbar;

namespace {

enum class Range { Value, Max, Min };

// Expected Max, Min and Value after all the writes, and the names notified by the last write only.
struct WriteCase {
    const char *name;
    std::vector<std::pair<Range, int>> writes; // applied to a new bar (0..100, Value 50)
    int max;
    int min;
    int value;
    QStringList lastWriteNotifies; // in order, each with one redraw
};

void write(ProgressBar &bar, Range which, int v)
{
    switch (which) {
    case Range::Value: bar.setValue(v); break;
    case Range::Max: bar.setMax(v); break;
    case Range::Min: bar.setMin(v); break;
    }
}

// Follows what the host sees of a bar: notifications and redraws.
struct WriteRecorder {
    QStringList notified;
    int draws = 0;

    // The lambdas capture this without a context object, so the recorder must stay alive as long
    // as the bar can emit.
    explicit WriteRecorder(ProgressBar &bar)
    {
        QObject::connect(&bar, &ProgressBar::propertyChanged,
                         [this](const QString &name) { notified << name; });
        QObject::connect(&bar, &ProgressBar::barDrawn, [this] { ++draws; });
    }
};

class RangeWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(RangeWriteTest, ClampsNotifiesAndRedrawsOnEveryWrite)
{
    const auto &c = GetParam();
    const auto bar = makeBar();
    WriteRecorder recorder(*bar);
    QStringList &notified = recorder.notified;
    int &draws = recorder.draws;

    for (const auto &[which, v] : c.writes) {
        // Cleared before each write, so only the final write's notifications and redraws are left
        // to check.
        notified.clear();
        draws = 0;
        write(*bar, which, v);
    }

    EXPECT_EQ(bar->Max(), c.max);
    EXPECT_EQ(bar->Min(), c.min);
    EXPECT_EQ(bar->Value(), c.value);
    EXPECT_EQ(notified, c.lastWriteNotifies);
    // One redraw for each notified name.
    EXPECT_EQ(draws, c.lastWriteNotifies.size());
    // Invariants that every case must end in, whatever its writes.
    EXPECT_GE(bar->Max(), 1);
    EXPECT_GE(bar->Min(), 0);
    EXPECT_LT(bar->Min(), bar->Max());
    EXPECT_GE(bar->Value(), bar->Min());
    EXPECT_LE(bar->Value(), bar->Max());
}

// A range write that moves Value reports Value first, then the property that was written.
const QStringList kValue{"Value"};
const QStringList kValueThenMax{"Value", "Max"};
const QStringList kValueThenMin{"Value", "Min"};

// Examples: Min 10 then Max 5 lifts Max to Min + 1 = 11 and pulls Value 50 down to 11. Min 100
// becomes Max − 1 = 99 and pushes Value 50 up to 99. With Max 1, Min 5 can only become 0 and Value
// 1 stays put, so only Min is notified.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeWriteTest,
    ::testing::Values(
        WriteCase{"ValueAboveMaxStoresMax", {{Range::Value, 150}}, 100, 0, 100, kValue},
        WriteCase{"ValueBelowMinStoresMin", {{Range::Value, -3}}, 100, 0, 0, kValue},
        WriteCase{"ValueInRangeIsKept", {{Range::Value, 37}}, 100, 0, 37, kValue},
        WriteCase{"MaxZeroBecomesOne", {{Range::Max, 0}}, 1, 0, 1, kValueThenMax},
        WriteCase{"MaxNegativeBecomesOne", {{Range::Max, -7}}, 1, 0, 1, kValueThenMax},
        WriteCase{"MaxAtOrBelowMinGoesAboveMin",
                  {{Range::Min, 10}, {Range::Max, 5}},
                  11,
                  10,
                  11,
                  kValueThenMax},
        WriteCase{"MaxBelowValuePullsValueDown",
                  {{Range::Value, 80}, {Range::Max, 50}},
                  50,
                  0,
                  50,
                  kValueThenMax},
        WriteCase{"MaxAboveValueLeavesValue", {{Range::Max, 200}}, 200, 0, 50, {"Max"}},
        WriteCase{"MinAtMaxBecomesMaxLessOne", {{Range::Min, 100}}, 100, 99, 99, kValueThenMin},
        WriteCase{"MinAboveMaxBecomesMaxLessOne", {{Range::Min, 150}}, 100, 99, 99, kValueThenMin},
        WriteCase{"MinNegativeBecomesZero", {{Range::Min, -5}}, 100, 0, 50, {"Min"}},
        WriteCase{"MinAboveValuePushesValueUp",
                  {{Range::Value, 10}, {Range::Min, 30}},
                  100,
                  30,
                  30,
                  kValueThenMin},
        WriteCase{"ValueBelowRaisedMinIsClamped",
                  {{Range::Min, 20}, {Range::Value, 5}},
                  100,
                  20,
                  20,
                  kValue},
        // Min cannot go below zero even when Max is 1.
        WriteCase{"MinWithMaxOneIsZero", {{Range::Max, 1}, {Range::Min, 5}}, 1, 0, 1, {"Min"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Each setter notifies its own name in call order and redraws once, even for values such as a
// negative theme or rounding.
TEST(PropertyWrite, OtherPropertiesAreStoredUncheckedAndEachRedraws)
{
    const auto bar = makeBar();
    WriteRecorder recorder(*bar);
    QStringList &notified = recorder.notified;
    int &draws = recorder.draws;

    bar->setTheme(-1);
    bar->setTextStyle(7);
    bar->setTextAlignment(12);
    bar->setTextEffect(0);
    bar->setRoundedValue(-4);
    bar->setOrientations(3);
    bar->setBarEnabled(false);

    EXPECT_EQ(bar->Theme(), -1);
    EXPECT_EQ(bar->TextStyle(), 7);
    EXPECT_EQ(bar->TextAlignment(), 12);
    EXPECT_EQ(bar->TextEffect(), 0);
    EXPECT_EQ(bar->RoundedValue(), -4);
    EXPECT_EQ(bar->Orientations(), 3);
    EXPECT_FALSE(bar->Enabled());
    EXPECT_TRUE(bar->isEnabled()) << "only the look is greyed, the widget stays enabled";
    EXPECT_EQ(notified, (QStringList{"Theme", "TextStyle", "TextAlignment", "TextEffect",
                                     "RoundedValue", "Orientations", "Enabled"}));
    EXPECT_EQ(draws, 7);
}

// The host's font, set before the bar is built, becomes both TextFont and the widget's font after
// UserControl_InitProperties.
TEST(PropertyWrite, NewInstanceStartsWithTheDesignerValues)
{
    QWidget host;
    QFont hostFont(QStringLiteral("DejaVu Serif"));
    hostFont.setPointSize(11);
    host.setFont(hostFont);
    ProgressBar bar(&host);
    bar.UserControl_InitProperties();

    const BarProperties &p = bar.properties();
    EXPECT_EQ(p.Max, 100);
    EXPECT_EQ(p.Min, 0);
    EXPECT_EQ(p.Value, 50);
    EXPECT_EQ(p.RoundedValue, 5);
    EXPECT_TRUE(p.Enabled);
    EXPECT_EQ(p.Theme, 1);
    EXPECT_EQ(p.TextStyle, 3);
    EXPECT_EQ(p.Orientations, 1);
    EXPECT_EQ(p.TextAlignment, 5);
    EXPECT_EQ(p.Text, QStringLiteral("Ovrel ProgressBar"));
    EXPECT_EQ(p.TextEffectColor, 0xFFFFFFu);
    EXPECT_EQ(p.TextEffect, 5);
    EXPECT_EQ(p.TextForeColor, 0u);
    EXPECT_EQ(p.PBSCustomeColor1, 0u);
    EXPECT_EQ(p.PBSCustomeColor2, 0u);
    EXPECT_EQ(p.TextFont.face, QStringLiteral("DejaVu Serif")) << "the host's font";
    EXPECT_EQ(p.TextFont.pointSize, 11.0);
    EXPECT_EQ(bar.font().family(), QStringLiteral("DejaVu Serif")) << "and the drawing font";
}

TEST(PropertyWrite, PropertiesAreReachableByName)
{
    const auto bar = makeBar();
    // setProperty returns true only for a declared Qt property, so Theme is one; Value reads back
    // through property() as 50.
    EXPECT_TRUE(bar->setProperty("Theme", 7));
    EXPECT_EQ(bar->Theme(), 7);
    EXPECT_EQ(bar->property("Value").toInt(), 50);

    const QMetaObject *meta = bar->metaObject();
    // Value carries a class-info entry whose text is its description.
    const int info = meta->indexOfClassInfo("Value");
    ASSERT_GE(info, 0);
    EXPECT_STREQ(meta->classInfo(info).value(), "Progressbar Value.");
}

} // namespace
