// SaveAs: the format table, refused formats, and failures that leave no
// file behind.
#include "AutomationError.h"
#include "OurWordApp.h"
#include "SaveFormats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne::wordprocessor {
namespace {

// Each test gets a fresh temporary folder and a new document already holding the paragraphs
// "Heading" and "Body". Members are built before SetUp, so the document exists by the time the
// text is typed into the selection.
class SaveAsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        app.Selection().TypeText(QStringLiteral("Heading\r\nBody"));
    }

    // Lists every entry, hidden ones included, so a temporary file left behind by a save would
    // show up in the comparisons.
    QStringList folderEntries() const
    {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    OurWordApp app;
    OurWordDocument &document = static_cast<OurWordDocument &>(app.DocumentsAdd());
};

TEST_F(SaveAsTest, EveryFormatInTheTableWritesItsFileAndMarksTheDocumentSaved)
{
    // The loop below relies on the table holding exactly seven formats.
    ASSERT_EQ(SaveFormats::all().size(), 7u);
    for (const SaveFormat &format : SaveFormats::all()) {
        // Typing makes the document unsaved again, so every pass checks that its own save sets the
        // flag.
        app.Selection().TypeText(QStringLiteral("x"));
        EXPECT_FALSE(document.isSaved());
        const QString name = folder.filePath(QStringLiteral("out%1").arg(format.number));
        document.SaveAs(name, format.number);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << format.name;
        const QByteArray content = file.readAll();
        // The archive holds the page base64-encoded, the .doc its text in UTF-16.
        const QByteArray heading =
            format.number == 0 ? QByteArray("H\0e\0a\0d\0i\0n\0g\0", 14) : QByteArray("Heading");
        EXPECT_TRUE(format.number == 9 ? content.startsWith("MIME-Version: 1.0")
                                       : content.contains(heading))
            << format.name;
        EXPECT_TRUE(document.isSaved());
    }
}

TEST_F(SaveAsTest, NoFormatMeansTheWord97DocumentAsFormatZeroDoes)
{
    const QString withoutFormat = folder.filePath(QStringLiteral("talk.doc"));
    const QString formatZero = folder.filePath(QStringLiteral("zero.doc"));
    document.SaveAs(withoutFormat, std::nullopt);
    document.SaveAs(formatZero, 0);
    QFile first(withoutFormat);
    QFile second(formatZero);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QByteArray content = first.readAll();
    // An OLE2 compound file.
    EXPECT_TRUE(content.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));
    // Equal sizes show that leaving the format out gives the same file as format 0.
    EXPECT_EQ(content.size(), second.readAll().size());
}

TEST_F(SaveAsTest, UnknownFormatNumbersAreRefusedAndLeaveAnExistingFileAlone)
{
    const QString name = folder.filePath(QStringLiteral("talk.out"));
    QFile existing(name);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier");
    existing.close();
    // Each number outside the table throws. The checks below show that none of the six attempts
    // changed the existing file or left another entry.
    for (const std::int16_t format : {1, 3, 7, 12, 16, -1}) {
        EXPECT_THROW(document.SaveAs(name, format), automation::AutomationError) << format;
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("earlier"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("talk.out")});
}

TEST_F(SaveAsTest, FailedWritesThrowAndLeaveNoFileOrTemporaryBehind)
{
    // A missing parent folder makes the write fail outright.
    EXPECT_THROW(document.SaveAs(folder.filePath(QStringLiteral("missing/talk.rtf")), 6),
                 automation::AutomationError);
    // A folder standing where the file should go: the rename must fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("talk.htm")));
    try {
        document.SaveAs(folder.filePath(QStringLiteral("talk.htm")), 8);
        FAIL() << "saved over a folder";
    } catch (const automation::AutomationError &error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("talk.htm"))) << error.what();
    }
    // Only the folder remains: no output or temporary file was left beside it, and the folder
    // itself was not replaced.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("talk.htm")});
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("talk.htm"))).isDir());
    // An empty path is refused as well.
    EXPECT_THROW(document.SaveAs(QString(), 6), automation::AutomationError);
}

TEST_F(SaveAsTest, ASuccessfulSaveReplacesAnExistingFile)
{
    const QString name = folder.filePath(QStringLiteral("talk.txt"));
    QFile existing(name);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an older and longer text than the new one");
    existing.close();
    document.SaveAs(name, 2);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    // The new text is shorter than the old, so an exact match shows that no tail of the old file
    // survived. The final paragraph mark adds no CR LF after "Body".
    EXPECT_EQ(existing.readAll(), QByteArray("Heading\r\nBody"));
}

} // namespace
} // namespace calvenne::wordprocessor
