#include "VirtualDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRgb>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using namespace calvenne::window::testing;

namespace {

// Where the window's controls are, in its own pixels (twips / 15, centred).
constexpr QPoint kRedBall(47, 31);
constexpr QPoint kConvert(328, 244);

// The fade-in is 85 steps of 10 ms. A busy machine delivers the timer late,
// which only slows the fade; a fade that waits for input never ends.
constexpr int kFadeBoundMs = 8000;

struct Sample {
    qint64 ms;
    int level;
};

// The window program, started on the desktop.
class WindowProgram {
public:
    WindowProgram(const VirtualDesktop &desktop, const QStringList &arguments = {})
        : m_desktop(desktop)
    {
        m_process.setProcessEnvironment(desktop.environment());
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(CALVENNE_WINDOW_BINARY), arguments);
        m_process.waitForStarted();
        if (const auto window = desktop.windowOf(m_process.processId(), 20000))
            m_window = *window;
    }
    ~WindowProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    const QString &window() const { return m_window; }
    QProcess &process() { return m_process; }
    // What it has written to its standard error so far.
    QString errors()
    {
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_errors;
    }

    // Reads the opacity over time until `enough` holds for the last sample,
    // the window is gone or `ms` have passed.
    std::vector<Sample> watch(const std::function<bool(int)> &enough, int ms)
    {
        std::vector<Sample> samples;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            // One read may fall between the server's answers; the window is
            // gone when a few in a row find nothing.
            std::optional<int> level;
            for (int attempt = 0; attempt < 3 && !level; ++attempt)
                level = m_desktop.opacity(m_window);
            if (!level)
                break;
            samples.push_back({clock.elapsed(), *level});
            if (enough(*level))
                break;
            QThread::msleep(10);
        }
        return samples;
    }

private:
    const VirtualDesktop &m_desktop;
    QProcess m_process;
    QString m_window;
    QString m_errors;
};

// Each level seen, with when it was first seen, and the last sample.
std::string describe(const std::vector<Sample> &samples)
{
    std::string text;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i == 0 || i + 1 == samples.size() || samples[i].level != samples[i - 1].level)
            text += std::to_string(samples[i].ms) + "ms:" + std::to_string(samples[i].level) + " ";
    }
    return text;
}

int distinctLevels(const std::vector<Sample> &samples)
{
    int distinct = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        distinct += i == 0 || samples[i].level != samples[i - 1].level;
    return distinct;
}

bool monotonic(const std::vector<Sample> &samples, int direction)
{
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i].level - samples[i - 1].level) * direction < 0)
            return false;
    }
    return true;
}

const DesktopKind kBareServer{"BareServer", false, false};
const DesktopKind kCompositor{"Xcompmgr", true, false};
const DesktopKind kWindowManagerAndCompositor{"OpenboxAndXcompmgr", true, true};

class OnADesktop : public testing::TestWithParam<DesktopKind> {
protected:
    void SetUp() override
    {
        if (!desktop.problem().isEmpty())
            GTEST_SKIP() << desktop.problem().toStdString();
    }
    VirtualDesktop desktop{GetParam()};
};

std::string nameOf(const testing::TestParamInfo<DesktopKind> &info)
{
    return info.param.name;
}

class UnderACompositor : public OnADesktop {};
INSTANTIATE_TEST_SUITE_P(Desktops, UnderACompositor,
                         testing::Values(kCompositor, kWindowManagerAndCompositor), nameOf);

TEST_P(UnderACompositor, TheWindowFadesInAndOutWithoutInput)
{
    WindowProgram program(desktop);
    ASSERT_FALSE(program.window().isEmpty()) << "the window never showed";

    // Nothing touches the window while it fades in.
    const auto in = program.watch([](int level) { return level == 255; }, kFadeBoundMs);
    ASSERT_FALSE(in.empty());
    EXPECT_EQ(in.back().level, 255) << describe(in);
    EXPECT_TRUE(monotonic(in, +1)) << describe(in);
    EXPECT_GE(distinctLevels(in), 5) << "a jump, not a fade: " << describe(in);

    desktop.click(program.window(), kRedBall.x(), kRedBall.y());
    // Read until the window is gone: the last levels go by faster than xprop
    // reads them.
    const auto out = program.watch([](int) { return false; }, kFadeBoundMs * 2);
    ASSERT_FALSE(out.empty());
    EXPECT_LE(out.back().level, 60) << describe(out);
    EXPECT_TRUE(monotonic(out, -1)) << describe(out);
    EXPECT_GE(distinctLevels(out), 5) << "a jump, not a fade: " << describe(out);
    ASSERT_TRUE(program.process().waitForFinished(10000)) << "the program did not end";
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);

    // A virtual desktop has no sound device: one line of ours says so, and
    // none of Qt's audio back ends.
    const QString errors = program.errors();
    const QStringList lines = errors.split(QLatin1Char('\n'));
    EXPECT_LE(lines.filter(QLatin1String("sound")).size(), 1) << errors.toStdString();
    for (const char *backEnd : {"PulseAudio", "pa_context", "ALSA"})
        EXPECT_FALSE(errors.contains(QLatin1String(backEnd))) << errors.toStdString();
}

int maxDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

class WithOrWithoutACompositor : public OnADesktop {};
INSTANTIATE_TEST_SUITE_P(Desktops, WithOrWithoutACompositor,
                         testing::Values(kBareServer, kCompositor, kWindowManagerAndCompositor),
                         nameOf);

// Under a compositor the window is ARGB and its rounded corners blend into
// the desktop; without one, its 1-bit shape shows either the one or the
// other. The shape stays in both, so that clicks outside the outline reach
// the desktop.
TEST_P(WithOrWithoutACompositor, TheOutlineIsAntialiasedWhereItCanBe)
{
    const bool composited = GetParam().compositor;
    WindowProgram program(desktop);
    ASSERT_FALSE(program.window().isEmpty()) << "the window never showed";
    if (composited)
        program.watch([](int level) { return level == 255; }, kFadeBoundMs);
    const VirtualDesktop::WindowLook look = desktop.look(program.window());
    EXPECT_EQ(look.depth, composited ? 32 : 24);
    EXPECT_TRUE(look.shaped);

    // The panel's top-left corner, with a strip of the desktop left of the
    // window; the panel's colour changes from row to row only.
    constexpr int kLeft = -4;
    constexpr int kTop = 12;
    constexpr int kWidth = 28;
    constexpr int kHeight = 24;
    const std::vector<QRgb> corner =
        desktop.screen(look.topLeft + QPoint(kLeft, kTop), kWidth, kHeight);
    ASSERT_EQ(corner.size(), std::size_t(kWidth * kHeight));
    const QRgb outside = corner[0];
    int blended = 0;
    for (int y = 0; y < kHeight; ++y) {
        const QRgb panel = corner[y * kWidth + kWidth - 1];
        for (int x = 0; x < kWidth; ++x) {
            const QRgb pixel = corner[y * kWidth + x];
            blended += maxDifference(pixel, outside) > 3 && maxDifference(pixel, panel) > 3;
        }
    }
    if (composited)
        EXPECT_GE(blended, 3) << "no pixel of the corner blends the panel with the desktop";
    else
        EXPECT_EQ(blended, 0);
    // Just left of the panel's straight edge, the desktop shows.
    const std::vector<QRgb> beside = desktop.screen(look.topLeft + QPoint(3, 150), 1, 1);
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside[0], outside);
}

// The names in a folder besides the decks, hidden ones included.
QStringList outputsIn(const QString &folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeIf(
        [](const QString &name) { return name.endsWith(".ppt") || name.endsWith(".pptx"); });
    return names;
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

const QString kSampleDecks = QStringLiteral(CALVENNE_SOURCE_DIR "/assets/sample-deck/");

// The runs are the same on any desktop: one with a compositor is enough.
class UnderXcompmgr : public OnADesktop {};
INSTANTIATE_TEST_SUITE_P(Desktops, UnderXcompmgr, testing::Values(kCompositor), nameOf);

// A folder of one .ppt and one .pptx, given on the command line as a file
// manager gives it, converted to pictures by a click on the convert button.
TEST_P(UnderXcompmgr, TheWindowConvertsAFolderByItsOwnButton)
{
    QTemporaryDir folder;
    QFile::copy(kSampleDecks + "sample.ppt", folder.filePath("sample.ppt"));
    QFile::copy(kSampleDecks + "sample.pptx", folder.filePath("sample.pptx"));
    WindowProgram program(desktop, {folder.path()});
    ASSERT_FALSE(program.window().isEmpty()) << "the window never showed";
    program.watch([](int level) { return level == 255; }, kFadeBoundMs);

    desktop.click(program.window(), kConvert.x(), kConvert.y());
    const QStringList both{"sample", "sample_pptx"};
    const auto slides = [&](const QString &name) {
        return QDir(folder.filePath(name)).entryList({"*.jpg"}).size();
    };
    EXPECT_TRUE(waitFor(
        [&] { return outputsIn(folder.path()) == both && slides("sample_pptx") == 5; }, 60000))
        << outputsIn(folder.path()).join(", ").toStdString();
    EXPECT_EQ(slides("sample"), 5);
    EXPECT_EQ(slides("sample_pptx"), 5);

    desktop.click(program.window(), kRedBall.x(), kRedBall.y());
    ASSERT_TRUE(program.process().waitForFinished(20000)) << "the program did not end";
    EXPECT_EQ(program.process().exitCode(), 0);
}

// The red ball during a folder run: the run stops, what was done stays,
// nothing half-written is left, the window fades out and the program ends.
TEST_P(UnderXcompmgr, TheRedBallStopsARun)
{
    constexpr int kDecks = 12;
    QTemporaryDir folder;
    for (int i = 0; i < kDecks; ++i)
        QFile::copy(kSampleDecks + "sample.ppt",
                    folder.filePath(QStringLiteral("d%1.ppt").arg(i, 2, 10, QLatin1Char('0'))));
    WindowProgram program(desktop, {folder.path()});
    ASSERT_FALSE(program.window().isEmpty()) << "the window never showed";
    program.watch([](int level) { return level == 255; }, kFadeBoundMs);

    desktop.click(program.window(), kConvert.x(), kConvert.y());
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(folder.filePath("d00")); }, 60000));
    desktop.click(program.window(), kRedBall.x(), kRedBall.y());
    const auto out = program.watch([](int) { return false; }, kFadeBoundMs * 2);
    EXPECT_GE(distinctLevels(out), 5) << "a jump, not a fade: " << describe(out);
    ASSERT_TRUE(program.process().waitForFinished(20000)) << "the program did not end";
    EXPECT_EQ(program.process().exitCode(), 0);

    const QStringList outputs = outputsIn(folder.path());
    EXPECT_LT(outputs.size(), kDecks) << "the run was not stopped";
    for (const QString &name : outputs) {
        EXPECT_FALSE(name.startsWith('.')) << "left behind: " << name.toStdString();
        EXPECT_EQ(QDir(folder.filePath(name)).entryList({"*.jpg"}).size(), 5) << name.toStdString();
    }
    // No worker goes on writing.
    QThread::msleep(1000);
    EXPECT_EQ(outputsIn(folder.path()), outputs);
}

} // namespace
