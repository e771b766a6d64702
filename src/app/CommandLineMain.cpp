#include "CommandLineMain.h"

#include "CommandLineOptions.h"
#include "ConvertCommand.h"
#include "FileNameBytes.h"
#include "TerminalText.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace calvenne::app {

namespace {

// Returns whether the whole text was written.
bool print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream)
                         == std::size_t(bytes.size());
    return std::fflush(stream) == 0 && written;
}

// Help and version are the output asked for: one that cannot be written is
// a failure.
int printAnswer(const QString &text)
{
    if (print(stdout, text))
        return 0;
    print(stderr, QStringLiteral("calvenne: standard output cannot be written: %1\n")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return 1;
}

// The arguments after the program name. Not QCoreApplication::arguments():
// it turns every byte that is not valid UTF-8 into U+FFFD, and a file name
// must come through as it was, to be named as it was.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << frontend::decodeFileName(QByteArray(argv[i]));
    return arguments;
}

// Replaces this process with the window program, which lies beside this one.
// The window lives in its own program so that this one links no GUI library
// (see below); exec, not a shell, so nothing in the path is interpreted.
// Returns only when the window cannot be started.
int openWindow(char **argv)
{
    const QString window =
        QCoreApplication::applicationDirPath() + QStringLiteral("/calvenne-window");
    const QByteArray path = QFile::encodeName(window);
    argv[0] = const_cast<char *>(path.constData());
    ::execv(path.constData(), argv);
    print(stderr, QStringLiteral("calvenne: cannot start the window %1: %2\n")
                      .arg(window, QString::fromLocal8Bit(std::strerror(errno))));
    return 1;
}

} // namespace

int runCommandLine(int argc, char **argv)
{
    // The converter links no GUI library: the GUI libraries are bound eagerly
    // at load time, and their start-up would dominate a folder run started
    // once per file.
    QCoreApplication application(argc, argv);
    const ParsedCommandLine parsed = parseCommandLine(argumentsOf(argc, argv));

    switch (parsed.action) {
    case ParsedCommandLine::Action::OpenWindow: return openWindow(argv);
    case ParsedCommandLine::Action::Help: return printAnswer(usageText());
    case ParsedCommandLine::Action::Version:
        return printAnswer(QStringLiteral("calvenne " CALVENNE_VERSION "\n"));
    case ParsedCommandLine::Action::UsageError:
        print(stderr, QStringLiteral("calvenne: ") + escapedText(parsed.error)
                          + QStringLiteral("\n\n") + usageText());
        return 2;
    case ParsedCommandLine::Action::Convert: break;
    }
    return runConvertCommand(parsed.convert);
}

} // namespace calvenne::app
