#include "CalvenneRun.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A temporary folder of files named by their bytes. QTemporaryDir cannot
// remove a name that is not valid UTF-8, so they are removed here.
class ByteNamedFolder {
public:
    ~ByteNamedFolder()
    {
        for (const QByteArray &path : m_made)
            ::unlink(path.constData());
    }
    QString path() const { return m_folder.path(); }
    bool make(const QByteArray &name, const QByteArray &content)
    {
        const QByteArray path = QFile::encodeName(m_folder.path()) + '/' + name;
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        m_made << path;
        const bool written =
            ::write(fd, content.constData(), size_t(content.size())) == content.size();
        ::close(fd);
        return written;
    }

private:
    QTemporaryDir m_folder;
    QList<QByteArray> m_made;
};

// Names that would split a result, forge one, or command the terminal come
// out escaped, so that each line names its file and nothing more; a name
// that is not valid UTF-8 comes out as its bytes, not as U+FFFD.
TEST(ShownNames, ResultsAndMessagesEscapeNames)
{
    ByteNamedFolder folder;
    const QByteArray deck = readFileOrMissing(sampleDeck("sample.ppt"));
    ASSERT_TRUE(folder.make("tab\tname.ppt", deck));
    ASSERT_TRUE(folder.make("forged\nok\t\\x.ppt", deck));
    ASSERT_TRUE(folder.make("red\x1b[31m.ppt", deck));
    ASSERT_TRUE(folder.make("caf\xe9.ppt", deck));
    ASSERT_TRUE(folder.make("notes\xff.txt", {}));

    const CalvenneRun run = runCalvenne(
        {QStringLiteral("convert"), folder.path(), QStringLiteral("-t"), QStringLiteral("txt")});

    const QString top = folder.path() + QLatin1Char('/');
    QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    EXPECT_EQ(lines,
              (QStringList{
                  QStringLiteral("failed\t%1caf\\351.ppt\tthe file name is not valid in the "
                                 "locale's encoding")
                      .arg(top),
                  QStringLiteral("ok\t%1forged\\nok\\t\\\\x.ppt\t%1forged\\nok\\t\\\\x").arg(top),
                  QStringLiteral("ok\t%1red\\033[31m.ppt\t%1red\\033[31m").arg(top),
                  QStringLiteral("ok\t%1tab\\tname.ppt\t%1tab\\tname").arg(top)}))
        << run.out.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("calvenne: %1caf\\351.ppt: the file name").arg(top)))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral(": notes\\377.txt\n"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QChar(0x1b))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QChar::ReplacementCharacter)) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(top + QStringLiteral("tab\tname/tab\tname.txt")));
}

// A name given on the command line comes through with its own bytes too.
TEST(ShownNames, AnInputNotValidInTheLocaleIsShownByItsBytes)
{
    ByteNamedFolder folder;
    ASSERT_TRUE(folder.make("caf\xe9.ppt", "x"));
    ASSERT_TRUE(folder.make("caf\xef\xbf\xbd.ppt", "x")); // what Qt would have read it as

    // The arguments of QProcess are text, so the name's bytes go through printf.
    QProcess process;
    process.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("exec \"$0\" convert -t txt \"$(printf \"$1\")\""),
         QStringLiteral(CALVENNE_BINARY), folder.path() + QStringLiteral("/caf\\351.ppt")});
    ASSERT_TRUE(process.waitForFinished(60000));

    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              QStringLiteral(
                  "failed\t%1/caf\\351.ppt\tthe file name is not valid in the locale's encoding\n")
                  .arg(folder.path()));
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/caf\uFFFD")));
}

} // namespace
