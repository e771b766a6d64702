// The update that gives Qt's PDF documents their author and bookmarks, read
// back by other programs' PDF readers: qpdf must find the file sound and
// poppler must see what was added.
#include "AutomationError.h"
#include "PdfOutlineUpdate.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::render;

namespace {

// Builds a PDF in memory: one page per title, each with a line of text, written as PDF/A-1b or as
// PDF 1.4.
QByteArray qtDocument(int pages, bool archival, const QString &title)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPdfVersion(archival ? QPagedPaintDevice::PdfVersion_A1b
                                  : QPagedPaintDevice::PdfVersion_1_4);
    writer.setTitle(title);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("page %1").arg(page));
    }
    // Ending the painter finishes the document, so the buffer holds all its bytes before they are
    // returned.
    painter.end();
    return document;
}

// exitCode stays -1 and out stays empty when the program does not finish in time.
struct Tool {
    int exitCode = -1;
    QString out;
};

Tool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A run that takes more than 60 seconds gives the default Tool, so checks on its exit code
    // fail. Standard output and error are joined so that a warning on either stream is searched.
    if (!process.waitForFinished(60'000))
        return {};
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

QString shownObject(const QString &path, const QString &object)
{
    return run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + object, path}).out;
}

// The object number `key` refers to in a dictionary qpdf shows.
QString referenceIn(const QString &dictionary, const char *key)
{
    // For example, "/Root 12 0 R" gives "12"; no match gives an empty string, which the next qpdf
    // call cannot resolve.
    const QRegularExpression entry(QStringLiteral("/%1 (\\d+) 0 R").arg(QLatin1String(key)));
    return entry.match(dictionary).captured(1);
}

// A line of pdfinfo's: the key, spaces up to its column, the value.
QRegularExpression infoLine(const char *key, const QString &value)
{
    // The multiline option anchors ^ and $ at each line of pdfinfo's output. The value is escaped,
    // so the parentheses in the title match literally.
    return QRegularExpression(
        QStringLiteral("^%1: +%2$").arg(QLatin1String(key), QRegularExpression::escape(value)),
        QRegularExpression::MultilineOption);
}

// name becomes the test's suffix; the number of titles also sets the number of pages.
struct OutlineCase {
    const char *name;
    bool archival;
    const char *author;
    QStringList titles;
};

class PdfOutlineUpdate : public testing::TestWithParam<OutlineCase> {};

TEST_P(PdfOutlineUpdate, IsSoundAndReadBack)
{
    // The test is skipped unless both qpdf and pdfinfo are on the path.
    for (const char *tool : {"qpdf", "pdfinfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    const OutlineCase &c = GetParam();
    // The title mixes Chinese characters and parentheses, so it is read back exactly only if its
    // encoding survives.
    const QString title = QStringLiteral("季度报告 (draft)");
    const QByteArray original = qtDocument(int(c.titles.size()), c.archival, title);
    const QByteArray updated =
        withOutline(original, {title, QString::fromUtf8(c.author), c.titles});
    // Qt's bytes must stay an unchanged prefix, with the author and outline added after them.
    ASSERT_TRUE(updated.startsWith(original)) << "Qt's bytes are kept as they are";

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deck.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(updated);
    file.close();

    // qpdf --check must exit with 0 and print no WARNING.
    const Tool check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_FALSE(check.out.contains(QLatin1String("WARNING"))) << check.out.toStdString();

    const Tool info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.out.contains(infoLine("Title", title))) << info.out.toStdString();
    // An empty author must leave no Author line at all.
    if (*c.author)
        EXPECT_TRUE(info.out.contains(infoLine("Author", QString::fromUtf8(c.author))))
            << info.out.toStdString();
    else
        EXPECT_FALSE(info.out.contains(QLatin1String("Author:"))) << info.out.toStdString();

    // qpdf's JSON, limited to the outlines key: destpageposfrom1 is the 1-based page a bookmark
    // opens, so the title at index i must open page i + 1.
    const Tool json = run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"),
                                                   QStringLiteral("--json-key=outlines"), path});
    const QJsonArray outlines = QJsonDocument::fromJson(json.out.toUtf8())
                                    .object()
                                    .value(QLatin1String("outlines"))
                                    .toArray();
    ASSERT_EQ(outlines.size(), c.titles.size()) << json.out.toStdString();
    for (qsizetype i = 0; i < c.titles.size(); ++i) {
        const QJsonObject item = outlines[i].toObject();
        EXPECT_EQ(item.value(QLatin1String("title")).toString(), c.titles[i]);
        EXPECT_EQ(item.value(QLatin1String("destpageposfrom1")).toInt(), i + 1);
    }

    // Follows the trailer to the catalogue and then to its Metadata stream, decoded. The author
    // must appear XML-escaped: & as &amp; and < > as &lt; &gt;.
    if (c.archival && *c.author) {
        // PDF/A wants the metadata to name the author the dictionary names.
        const QString root = referenceIn(shownObject(path, QStringLiteral("trailer")), "Root");
        const QString metadata = referenceIn(shownObject(path, root), "Metadata");
        const Tool xmp =
            run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + metadata,
                                         QStringLiteral("--filtered-stream-data"), path});
        EXPECT_TRUE(xmp.out.contains(QStringLiteral("<rdf:li>Zoë &amp; &lt;Co&gt;</rdf:li>")))
            << xmp.out.toStdString();
    }
}

// The plain case has titles with Chinese characters, parentheses and a backslash; the archival
// case has an author with & and angle brackets; the last case has no author.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfOutlineUpdate,
    testing::Values(
        OutlineCase{"plain", false, "Ann O'Neil", {"Intro", "数据 (2024) \\ back", "第3页"}},
        OutlineCase{"archival", true, "Zoë & <Co>", {"One", "Two"}},
        OutlineCase{"noAuthor", false, "", {"Only"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A page count that is not the slides' is our fault, not a document to
// bookmark wrongly; bytes that are no document Qt wrote are refused too.
TEST(PdfOutlineUpdateErrors, RefusesWhatItCannotFollow)
{
    // A document of two pages with only one title must throw.
    const QByteArray document = qtDocument(2, false, QStringLiteral("t"));
    EXPECT_THROW(withOutline(document, {QStringLiteral("t"), {}, {QStringLiteral("only one")}}),
                 automation::AutomationError);
    // Bytes that start like a PDF but hold no objects must throw, even with an empty title, author
    // and outline.
    EXPECT_THROW(withOutline(QByteArrayLiteral("%PDF-1.4\nno objects\n"), {{}, {}, {}}),
                 automation::AutomationError);
}

} // namespace
