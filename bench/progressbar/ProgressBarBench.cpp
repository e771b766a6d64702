// The pacing timer writes Value up to 1000 times a second and every write
// redraws, so one drawing of the main window's 163 x 18 bar has to stay well
// under a millisecond; the goal is under 100 microseconds.

#include "DesignFileParser.h"
#include "GradientPrimitives.h"
#include "ProgressBar.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

using namespace calvenne::progressbar;

namespace {

std::unique_ptr<ProgressBar> mainWindowBar()
{
    auto bar = std::make_unique<ProgressBar>();
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->resize(163, 18);
    if (const auto design =
            DesignFileParser::parseFile(QString::fromLatin1(DesignFileParser::kMainWindowDesign)))
        bar->UserControl_ReadProperties(*design);
    return bar;
}

void BM_DrawBar(benchmark::State &state)
{
    const auto bar = mainWindowBar();
    bar->setValue(50);
    for (auto _ : state) {
        bar->DrawBar();
        benchmark::DoNotOptimize(bar->backBuffer().constBits());
    }
    state.counters["draws/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawBar)->Unit(benchmark::kMicrosecond);

// A pacing step as the timer makes it: a Value write, its notification and
// its redraw.
void BM_PacingStep(benchmark::State &state)
{
    const auto bar = mainWindowBar();
    int value = 0;
    for (auto _ : state) {
        value = value >= 100 ? 0 : value + 1;
        bar->setValue(value);
    }
}
BENCHMARK(BM_PacingStep)->Unit(benchmark::kMicrosecond);

void BM_GradientTwoColour(benchmark::State &state)
{
    QImage image(163, 18, QImage::Format_RGB32);
    for (auto _ : state) {
        GradientPrimitives::GradientTwoColour(image, 1, 0xDFFBDF, 0x6CFF6C, 0, 0, 163, 9);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GradientTwoColour)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
