#include "CalvenneRun.h"
#include "QtPrinters.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Converts a copy of `deck` with the command line; returns the output folder.
QString convert(const QTemporaryDir &folder, const QString &deck, const QStringList &options)
{
    const QString copy = folder.filePath(deck.section(u'/', -1));
    QFile::remove(copy);
    QFile::copy(deck, copy);
    const CalvenneRun run =
        runCalvenne(QStringList{QStringLiteral("convert"), copy, QStringLiteral("-q")} + options);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return copy.left(copy.lastIndexOf(u'.'));
}

struct TargetCase {
    const char *keyword;
    const char *fileName;
    const char *signature;
    bool utf8Text; // the headings and footer can be found as UTF-8 text
};

class DocumentTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(DocumentTargets, WriteTheirFileForTheSampleDeck)
{
    QTemporaryDir folder;
    const QString output =
        convert(folder, QStringLiteral(CALVENNE_SOURCE_DIR "/assets/sample-deck/sample.ppt"),
                {QStringLiteral("--to"), QString::fromLatin1(GetParam().keyword)});
    const QByteArray bytes =
        readFileOrMissing(output + QLatin1Char('/') + QLatin1String(GetParam().fileName));
    ASSERT_FALSE(bytes.isEmpty()) << GetParam().fileName;
    EXPECT_TRUE(bytes.contains(GetParam().signature));
    if (GetParam().utf8Text) {
        const QString text = QString::fromUtf8(bytes);
        EXPECT_TRUE(text.contains(QStringLiteral("第 1 页：Calvenne")));
        EXPECT_TRUE(text.contains(QStringLiteral("第 3 页：欢迎使用 Calvenne")));
        EXPECT_TRUE(text.contains(QStringLiteral("第 4 页：A text box and a pi...")));
        EXPECT_TRUE(text.contains(QStringLiteral("您好，以上的内容是由 Calvenne 内部定制维护版")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, DocumentTargets,
    testing::Values(TargetCase{"doc", "sample.doc", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", false},
                    TargetCase{"htm", "sample.htm", "<html", true},
                    TargetCase{"html", "sample.html", "<html", true},
                    TargetCase{"csshtml", "sample.html", "<html", true},
                    TargetCase{"mht", "sample.mht", "multipart/related", false},
                    TargetCase{"mhtml", "sample.mhtml", "multipart/related", false},
                    TargetCase{"stxt", "sample.txt", "", true},
                    TargetCase{"rtf", "sample.rtf", "{\\rtf1", false},
                    TargetCase{"xml", "sample.xml", "w:wordDocument", true}),
    [](const auto &info) { return std::string(info.param.keyword); });

using Rgb = std::tuple<int, int, int>;

struct ColouredRun {
    QString text;
    Rgb colour;
};

// The text runs of one of our RTF files with their colours: each run is
// written as {\plain<controls> <text>}, its colour a \cfN into the table.
std::vector<ColouredRun> rtfRuns(const QString &rtf, QList<Rgb> *table)
{
    const QRegularExpression colourTable(QStringLiteral("\\\\colortbl;([^}]*)\\}"));
    const QRegularExpression entry(QStringLiteral("\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+)"));
    table->clear();
    table->append({-1, -1, -1}); // index 0: automatic
    for (const QString &item : colourTable.match(rtf).captured(1).split(u';', Qt::SkipEmptyParts)) {
        const auto m = entry.match(item);
        table->append({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()});
    }
    std::vector<ColouredRun> runs;
    const QRegularExpression run(QStringLiteral("\\{\\\\plain([^ {}]*) ([^{}]*)\\}"));
    const QRegularExpression cf(QStringLiteral("\\\\cf(\\d+)"));
    for (auto it = run.globalMatch(rtf); it.hasNext();) {
        const auto m = it.next();
        const int index = cf.match(m.captured(1)).captured(1).toInt();
        runs.push_back({m.captured(2), table->value(index, {-1, -1, -1})});
    }
    return runs;
}

std::vector<ColouredRun> htmlRuns(const QString &html)
{
    QMap<QString, Rgb> classes;
    const QRegularExpression rule(QStringLiteral("\\.(c\\d+) \\{[^}]*color: #([0-9A-Fa-f]{6})"));
    for (auto it = rule.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const uint rgb = m.captured(2).toUInt(nullptr, 16);
        classes[m.captured(1)] = {int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)};
    }
    std::vector<ColouredRun> runs;
    const QRegularExpression span(QStringLiteral("<span class=\"(c\\d+)\">([^<]*)</span>"));
    for (auto it = span.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        runs.push_back({m.captured(2), classes.value(m.captured(1), {-1, -1, -1})});
    }
    return runs;
}

// Two slides whose first shapes read "Intro": heading "第 1 页：Intro" (11
// characters) and its rule line, in the gradient from the default colours.
void expectGradient(const std::vector<ColouredRun> &runs)
{
    std::vector<Rgb> headingO, asterisks;
    for (const ColouredRun &run : runs) {
        if (run.text == QLatin1String("o"))
            headingO.push_back(run.colour);
        if (run.text == QLatin1String("*") && asterisks.size() < 50)
            asterisks.push_back(run.colour);
    }
    ASSERT_EQ(headingO.size(), 2u);
    ASSERT_EQ(asterisks.size(), 50u);
    // The heading's last character: blue clamped from 276.
    EXPECT_EQ(headingO[0], Rgb(111, 111, 255));
    EXPECT_EQ(headingO[1], Rgb(111, 111, 255));
    // The rule line runs in steps of -3, -3 and 5 from the heading's mark.
    EXPECT_EQ(asterisks.front(), Rgb(249, 249, 10));
    EXPECT_EQ(asterisks.back(), Rgb(102, 102, 255));
}

TEST(GradientHeadings, ComeOutExactlyInTheSavedRtf)
{
    QTemporaryDir folder;
    const QString output =
        convert(folder, QStringLiteral(CALVENNE_FIXTURES_DIR "/gradient-headings.ppt"),
                {QStringLiteral("--to"), QStringLiteral("rtf"), QStringLiteral("--headings"),
                 QStringLiteral("gradient")});
    const QString rtf =
        QString::fromLatin1(readFileOrMissing(output + QStringLiteral("/gradient-headings.rtf")));
    QList<Rgb> table;
    const auto runs = rtfRuns(rtf, &table);
    expectGradient(runs);
    // The first position of the second heading's range is the paragraph mark
    // in front of it, which carries the first step.
    EXPECT_TRUE(table.contains(Rgb(243, 243, 23)));
}

TEST(GradientHeadings, ComeOutExactlyInTheSavedHtml)
{
    QTemporaryDir folder;
    const QString output =
        convert(folder, QStringLiteral(CALVENNE_FIXTURES_DIR "/gradient-headings.ppt"),
                {QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("--headings"),
                 QStringLiteral("gradient")});
    const auto runs = htmlRuns(
        QString::fromUtf8(readFileOrMissing(output + QStringLiteral("/gradient-headings.html"))));
    expectGradient(runs);
    // Position 0 does not exist, so the first heading's first character
    // already carries two steps.
    ASSERT_FALSE(runs.empty());
    const auto first = std::find_if(runs.begin(), runs.end(),
                                    [](const ColouredRun &run) { return run.text == u"第"; });
    ASSERT_NE(first, runs.end());
    EXPECT_EQ(first->colour, Rgb(231, 231, 46));
}

} // namespace
