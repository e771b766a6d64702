// calvenne-run against a real `calvenne serve` on a socket of its own: what
// a served run prints, writes and ends with is what a direct run of calvenne
// gives; without a server, or where its run could differ, the client runs
// calvenne itself; signals and a killed client end the run cleanly, and the
// server outlives its runs.
#include "CalvenneRun.h"
#include "QtPrinters.h"
#include "ServedRequest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace calvenne::app;

namespace {

struct Ended {
    bool crashed = false;
    int code = -1; // the exit status, or the signal when crashed
    QString out;
    QString err;
    bool operator==(const Ended &) const = default;
};

std::ostream &operator<<(std::ostream &stream, const Ended &ended)
{
    return stream << (ended.crashed ? "signal " : "exit ") << ended.code
                  << "\nout: " << ended.out.toStdString() << "\nerr: " << ended.err.toStdString();
}

Ended endOf(QProcess &process)
{
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::CrashExit, process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

bool answers(const QString &socketPath)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const bool connected =
        ::connect(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// Waits up to 30 s (the sanitizers are slow) for `ready`.
bool waitFor(const std::function<bool()> &ready)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > 30000)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// The hidden staging folders of unfinished output in `folder`.
QStringList stagingIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.calvenne-*")},
                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

class ServeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_socket = m_dir.filePath(QStringLiteral("socket"));
        startServer();
    }

    void TearDown() override
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_server.processId()), SIGTERM);
        EXPECT_TRUE(m_server.waitForFinished(30000));
        EXPECT_EQ(m_server.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_server.exitCode(), 0) << serverLog().toStdString();
        EXPECT_FALSE(QFile::exists(m_socket));
    }

    void startServer()
    {
        m_server.setStandardErrorFile(m_dir.filePath(QStringLiteral("serve.log")),
                                      QIODevice::Append);
        m_server.start(QStringLiteral(CALVENNE_BINARY),
                       {QStringLiteral("serve"), QStringLiteral("--socket"), m_socket});
        ASSERT_TRUE(m_server.waitForStarted());
        ASSERT_TRUE(waitFor(
            [this] { return answers(m_socket) || m_server.state() == QProcess::NotRunning; }));
        ASSERT_EQ(m_server.state(), QProcess::Running) << serverLog().toStdString();
    }

    QString serverLog()
    {
        return QString::fromUtf8(readFileOrMissing(m_dir.filePath(QStringLiteral("serve.log"))));
    }

    // Starts calvenne-run in `folder` with the environment of this test
    // (and of its server) but `changed`.
    void startClient(QProcess &client, const QStringList &arguments, const QString &folder,
                     const QStringList &changed = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CALVENNE_SOCKET"), m_socket);
        for (const QString &entry : changed)
            environment.insert(entry.section(QLatin1Char('='), 0, 0),
                               entry.section(QLatin1Char('='), 1));
        client.setProcessEnvironment(environment);
        client.setWorkingDirectory(folder);
        client.start(QStringLiteral(CALVENNE_RUN_BINARY), arguments);
    }

    Ended runClient(const QStringList &arguments, const QString &folder,
                    const QStringList &changed = {})
    {
        QProcess client;
        startClient(client, arguments, folder, changed);
        return endOf(client);
    }

    Ended runDirect(const QStringList &arguments, const QString &folder)
    {
        QProcess direct;
        direct.setWorkingDirectory(folder);
        direct.start(QStringLiteral(CALVENNE_BINARY), arguments);
        return endOf(direct);
    }

    // The runs the server has going: its children.
    QList<pid_t> runs()
    {
        const qint64 server = m_server.processId();
        QList<pid_t> children;
        const QByteArray listed =
            readFileOrMissing(QStringLiteral("/proc/%1/task/%1/children").arg(server));
        for (const QByteArray &pid : listed.trimmed().split(' '))
            if (!pid.isEmpty() && listed != "<missing>")
                children << pid_t(pid.toInt());
        return children;
    }

    // A folder holding a deck that converts and, after it in the run, one
    // that hangs: a pipe nobody writes to.
    QString folderWithHangingDeck()
    {
        const QString folder = m_dir.filePath(QStringLiteral("hanging"));
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(QStringLiteral(CALVENNE_FIXTURES_DIR "/text-order.ppt"),
                                folder + QStringLiteral("/a.ppt")));
        EXPECT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/b.ppt")), 0600), 0);
        return folder;
    }

    // Whether the run in folderWithHangingDeck() has reached the deck that
    // hangs: the first one is done, the second one's output begun.
    static bool hangs(const QString &folder)
    {
        return QFile::exists(folder + QStringLiteral("/a/a.txt")) && !stagingIn(folder).isEmpty();
    }

    const QStringList m_hangingRun{QStringLiteral("convert"), QStringLiteral("a.ppt"),
                                   QStringLiteral("b.ppt"), QStringLiteral("--to"),
                                   QStringLiteral("txt")};

    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_server;
};

TEST_F(ServeTest, ServedRunEndsAsADirectRun)
{
    const struct {
        const char *name;
        QStringList arguments;
    } cases[] = {
        {"a deck that converts", {"convert", "deck.ppt", "--to", "txt"}},
        {"a deck that fails", {"convert", "broken.ppt", "deck.ppt", "-t", "doc"}},
        {"bad usage", {"convert", "deck.ppt", "--to", "gif"}},
        {"a missing input", {"convert", "missing.ppt"}},
        {"the version", {"--version"}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString folder = m_dir.filePath(QString::fromLatin1(testCase.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CALVENNE_FIXTURES_DIR "/text-order.ppt"),
                                folder + QStringLiteral("/deck.ppt")));
        QFile broken(folder + QStringLiteral("/broken.ppt"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a presentation");
        broken.close();
        const auto before = filesBelow(folder);

        const Ended direct = runDirect(testCase.arguments, folder);
        const auto directFiles = filesBelow(folder);
        ASSERT_TRUE(QDir(folder + QStringLiteral("/deck")).removeRecursively());
        ASSERT_TRUE(QDir(folder + QStringLiteral("/broken")).removeRecursively());
        ASSERT_EQ(filesBelow(folder), before);

        const Ended served = runClient(testCase.arguments, folder);
        EXPECT_EQ(served, direct);
        EXPECT_EQ(filesBelow(folder), directFiles);
    }
    // Each was served, none run by the client itself.
    EXPECT_FALSE(serverLog().contains(QStringLiteral("runs calvenne itself")))
        << serverLog().toStdString();
}

TEST_F(ServeTest, ClientRunsCalvenneItselfWhereAServedRunCouldDiffer)
{
    const struct {
        const char *name;
        QStringList changed;
        bool stopServer;
        const char *logged;
    } cases[] = {
        {"another locale", {"LANG=C"}, false, "in LANG"},
        {"another variable the run reads", {"QT_NO_FT_CACHE=1"}, false, "in QT_NO_FT_CACHE"},
        {"no server", {}, true, nullptr},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.stopServer)
            TearDown();
        const QString folder = m_dir.filePath(QString::fromLatin1(testCase.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CALVENNE_FIXTURES_DIR "/text-order.ppt"),
                                folder + QStringLiteral("/deck.ppt")));
        const Ended ended = runClient({QStringLiteral("convert"), QStringLiteral("deck.ppt"),
                                       QStringLiteral("-q"), QStringLiteral("--to=txt")},
                                      folder, testCase.changed);
        EXPECT_EQ(ended,
                  (Ended{false, 0, QStringLiteral("ok\t%1/deck.ppt\t%1/deck\n").arg(folder), {}}));
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/deck/deck.txt")));
        if (testCase.logged) {
            EXPECT_TRUE(serverLog().contains(QLatin1String(testCase.logged)))
                << serverLog().toStdString();
        }
    }
}

// A signal to the client reaches its run, which drops its unfinished output
// and ends by that signal, as a direct run does; whole output stays.
TEST_F(ServeTest, SignalToTheClientEndsTheRunAsADirectRun)
{
    const QString folder = folderWithHangingDeck();
    Ended endings[2];
    for (const bool served : {false, true}) {
        SCOPED_TRACE(served ? "served" : "direct");
        QProcess run;
        if (served) {
            startClient(run, m_hangingRun, folder);
        } else {
            run.setWorkingDirectory(folder);
            run.start(QStringLiteral(CALVENNE_BINARY), m_hangingRun);
        }
        // Signalled only once it has also said it began the deck that hangs:
        // the staging folder can come a moment before that line.
        run.setReadChannel(QProcess::StandardError);
        ASSERT_TRUE(waitFor([&] {
            run.waitForReadyRead(10);
            return hangs(folder) && run.peek(1 << 16).contains("b.ppt");
        }));
        ::kill(pid_t(run.processId()), SIGTERM);
        endings[served] = endOf(run);
        EXPECT_EQ(stagingIn(folder), QStringList());
        EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("a")});
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/a/a.txt")));
        ASSERT_TRUE(QDir(folder + QStringLiteral("/a")).removeRecursively());
    }
    EXPECT_EQ(endings[true], endings[false]);
    EXPECT_EQ(endings[true].crashed, true);
    EXPECT_EQ(endings[true].code, SIGTERM);
}

// A client killed outright (a scheduler's SIGKILL) takes its run with it;
// a run that crashes is the client's loss only: the server serves on.
TEST_F(ServeTest, ServerOutlivesKilledClientsAndCrashedRuns)
{
    const QString folder = folderWithHangingDeck();

    QProcess killed;
    startClient(killed, m_hangingRun, folder);
    ASSERT_TRUE(waitFor([&] { return hangs(folder); }));
    ::kill(pid_t(killed.processId()), SIGKILL);
    ASSERT_TRUE(killed.waitForFinished(30000));
    EXPECT_TRUE(waitFor([&] { return runs().isEmpty(); }));
    EXPECT_EQ(stagingIn(folder), QStringList());

    QProcess crashing;
    startClient(crashing, m_hangingRun, folder);
    ASSERT_TRUE(waitFor([&] { return hangs(folder); }));
    ASSERT_EQ(runs().size(), 1);
    // SIGABRT: the address sanitizer turns a SIGSEGV into an exit status.
    ::kill(runs().first(), SIGABRT);
    const Ended crashed = endOf(crashing);
    EXPECT_TRUE(crashed.crashed);
    EXPECT_EQ(crashed.code, SIGABRT);

    ASSERT_EQ(m_server.state(), QProcess::Running);
    const Ended version = runClient({QStringLiteral("--version")}, folder);
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("calvenne "))) << version;
}

// The socket is this user's alone, and one server holds it.
TEST_F(ServeTest, SocketIsRefusedWhereItIsNotOnlyOurs)
{
    QProcess second;
    second.start(QStringLiteral(CALVENNE_BINARY),
                 {QStringLiteral("serve"), QStringLiteral("--socket"), m_socket});
    const Ended refused = endOf(second);
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("already listens"))) << refused;

    const QString open = m_dir.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open), 0755), 0);
    QProcess exposed;
    exposed.start(QStringLiteral(CALVENNE_BINARY),
                  {QStringLiteral("serve"), QStringLiteral("--socket"), open + "/socket"});
    const Ended closed = endOf(exposed);
    EXPECT_EQ(closed.code, 2);
    EXPECT_TRUE(closed.err.contains(QStringLiteral("mode 700"))) << closed;

    // A server killed outright leaves its socket file; the next one takes
    // its place.
    m_server.kill();
    m_server.waitForFinished();
    ASSERT_TRUE(QFile::exists(m_socket));
    startServer();
    EXPECT_EQ(runClient({QStringLiteral("--version")}, m_dir.path()).code, 0);
}

TEST(ServedRequestTest, VariablesThatSteerARunMustMatch)
{
    ServerSide server;
    server.environment = {"LANG=C.UTF-8", "PATH=/usr/bin", "HOME=/home/a"};
    ServedRequest request;
    request.arguments = {"calvenne", "convert", "x.ppt"};
    const struct {
        std::vector<std::string> environment;
        bool served;
    } cases[] = {
        {{"LANG=C.UTF-8", "PATH=/usr/bin", "HOME=/home/a"}, true},
        // A scheduler's own variables, and which server to use, do not matter.
        {{"HOME=/home/a", "SLURM_JOB_ID=7", "CALVENNE_SOCKET=/s", "LANG=C.UTF-8", "PATH=/usr/bin"},
         true},
        {{"LANG=de_DE.UTF-8", "PATH=/usr/bin", "HOME=/home/a"}, false},
        {{"LANG=C.UTF-8", "PATH=/usr/bin"}, false},
        {{"LANG=C.UTF-8", "PATH=/usr/bin", "HOME=/home/a", "LC_ALL=C"}, false},
        {{"LANG=C.UTF-8", "PATH=/usr/bin", "HOME=/home/a", "LD_PRELOAD=x.so"}, false},
        {{"LANG=C.UTF-8", "PATH=/usr/bin", "HOME=/home/a", "CALVENNE_X=1"}, false},
    };
    for (const auto &testCase : cases) {
        request.environment = testCase.environment;
        EXPECT_EQ(!fallBackReason(request, server).has_value(), testCase.served)
            << testCase.environment.back();
    }
    request.environment = server.environment;
    request.arguments = {"calvenne", "serve"};
    EXPECT_TRUE(fallBackReason(request, server).has_value());
}

} // namespace
