/*
 * Checks, against the real local file system, how a command-line input becomes either a list of
 * presentations to convert or a resolved input with its kind and output folder. The listing test
 * fills a temporary folder with empty files and expects only names whose last extension is .ppt or
 * .pptx, in any letter case. The parameterised test feeds each path to resolveInput and compares
 * the kind and the folder that outputs go to.
 */
#include "InputResolution.h"
#include "LocalFileSystem.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

// A folder run of the window takes what the command line takes: .ppt and
// .pptx in any case, and nothing that only starts like one.
TEST(ListPresentations, TakesBothFormatsInAnyCase)
{
    // QTemporaryDir deletes the folder and everything in it when the test ends, so files need no
    // cleanup.
    QTemporaryDir folder;
    for (const char *name :
         {"a.ppt", "b.PPTX", "c.Pptx", "d.pptm", "e.ppt.bak", "f.txt", "g.PPT"}) {
        // Opening for writing creates an empty file, and it is closed when QFile leaves scope at
        // the end of each pass; "d.pptm" and "e.ppt.bak" show that a name merely starting like a
        // presentation extension is refused.
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    automation::LocalFileSystem fileSystem;

    // The expectation is an exact QStringList, so it fixes the order (a, b, c, g) as well as the
    // members.
    EXPECT_EQ(conversion::listPresentations(fileSystem, folder.path()),
              (QStringList{folder.filePath(QStringLiteral("a.ppt")),
                           folder.filePath(QStringLiteral("b.PPTX")),
                           folder.filePath(QStringLiteral("c.Pptx")),
                           folder.filePath(QStringLiteral("g.PPT"))}));
}

// The name becomes the test's suffix through the lambda below, so each must be unique and usable
// as a gtest name.
struct ResolveCase {
    const char *name;
    QString input;
    conversion::ResolvedInput::Kind kind;
    QString inputFolder;
};

class ResolveInput : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveInput, NamesTheFolderOutputsGoTo)
{
    automation::LocalFileSystem fileSystem;
    const conversion::ResolvedInput resolved =
        conversion::resolveInput(fileSystem, GetParam().input);
    EXPECT_EQ(resolved.kind, GetParam().kind);
    EXPECT_EQ(resolved.inputFolder, GetParam().inputFolder);
}

// The presentation paths need not exist, because they are expected to resolve as presentations
// anyway; a bare name resolves to ".", and "/talk.ppt" to "/". "/" serves as a folder that always
// exists, while a missing folder and an empty input both leave inputFolder empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveInput,
    testing::Values(
        ResolveCase{"single", QStringLiteral("/decks/talk.ppt"),
                    conversion::ResolvedInput::Kind::Presentation, QStringLiteral("/decks")},
        ResolveCase{"upperCase", QStringLiteral("/D/TALK.PPT"),
                    conversion::ResolvedInput::Kind::Presentation, QStringLiteral("/D")},
        ResolveCase{"pptx", QStringLiteral("/x/talk.pptx"),
                    conversion::ResolvedInput::Kind::Presentation, QStringLiteral("/x")},
        ResolveCase{"atRoot", QStringLiteral("/talk.ppt"),
                    conversion::ResolvedInput::Kind::Presentation, QStringLiteral("/")},
        ResolveCase{"bareName", QStringLiteral("talk.ppt"),
                    conversion::ResolvedInput::Kind::Presentation, QStringLiteral(".")},
        ResolveCase{"existingFolder", QStringLiteral("/"), conversion::ResolvedInput::Kind::Folder,
                    QStringLiteral("/")},
        ResolveCase{"missingFolder", QStringLiteral("/no/such/folder"),
                    conversion::ResolvedInput::Kind::Invalid, QString()},
        ResolveCase{"empty", QString(), conversion::ResolvedInput::Kind::Empty, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
