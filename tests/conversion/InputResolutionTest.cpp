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
    QTemporaryDir folder;
    for (const char *name :
         {"a.ppt", "b.PPTX", "c.Pptx", "d.pptm", "e.ppt.bak", "f.txt", "g.PPT"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    LocalFileSystem fileSystem;

    EXPECT_EQ(listPresentations(fileSystem, folder.path()),
              (QStringList{folder.filePath(QStringLiteral("a.ppt")),
                           folder.filePath(QStringLiteral("b.PPTX")),
                           folder.filePath(QStringLiteral("c.Pptx")),
                           folder.filePath(QStringLiteral("g.PPT"))}));
}

} // namespace
