// How many 50-slide documents per second our word processor types and
// saves: composition alone, and composition plus SaveAs in each format
// (0 is the default format, the Word 97-2003 .doc).
#include "OurWordApp.h"
#include "SampleDocument.h"
#include "SaveFormats.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace calvenne::wordprocessor {
namespace {

// The 50-slide sample is built on the first call and then shared by every benchmark and every
// iteration.
const std::vector<SampleSlide> &deck()
{
    static const std::vector<SampleSlide> slides = SampleDocument::deck(50);
    return slides;
}

void reportRate(benchmark::State &state)
{
    // kIsRate divides the iteration count by the elapsed time, giving documents per second.
    state.counters["docs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Compose(benchmark::State &state)
{
    // Each iteration starts a fresh application, composes the sample and quits, so start-up and
    // quitting are part of each measured document.
    for (auto _ : state) {
        const std::unique_ptr<automation::WordApp> app = createWordApp();
        automation::WordDocument &document = SampleDocument::compose(*app, deck());
        // Reading the character count keeps the composed document from being optimized away.
        benchmark::DoNotOptimize(document.CharactersCount());
        app->Quit();
    }
    reportRate(state);
}
BENCHMARK(BM_Compose)->Unit(benchmark::kMillisecond);

void BM_ComposeAndSave(benchmark::State &state)
{
    // One temporary folder per run; every iteration saves over the same file, and the run is
    // labelled with the format's name.
    QTemporaryDir folder;
    const auto format = static_cast<std::int16_t>(state.range(0));
    state.SetLabel(SaveFormats::find(format)->name);
    const QString name = folder.filePath(QStringLiteral("deck.out"));
    for (auto _ : state) {
        const std::unique_ptr<automation::WordApp> app = createWordApp();
        automation::WordDocument &document = SampleDocument::compose(*app, deck());
        document.SaveAs(name, format);
        app->Quit();
    }
    reportRate(state);
}
BENCHMARK(BM_ComposeAndSave)
    ->Arg(0)
    ->Arg(2)
    ->Arg(6)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace calvenne::wordprocessor

BENCHMARK_MAIN();
