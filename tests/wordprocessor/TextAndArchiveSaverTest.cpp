// Plain text (format 2) and the single-file web archive (format 9).
#include "SavedDocumentFixture.h"

#include <QStringDecoder>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne::wordprocessor {
namespace {

TEST(PlainTextSaverTest, IsTheBodyTextWithCrLfParagraphsInTheLocaleEncoding)
{
    const SavedDocumentFixture &saved = SavedDocumentFixture::instance();
    // The plain-text file is written in the system locale's encoding, so it is decoded the same
    // way.
    QStringDecoder decoder(QStringConverter::System);
    const QString text = decoder.decode(saved.file(2));
    // Every paragraph and line break ends in CR LF; the empty final
    // paragraph adds nothing after the closing paragraph's own CR LF.
    EXPECT_EQ(text, saved.expectedLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_FALSE(text.contains(SampleDocument::kHeaderText)) << "headers are not body text";
}

struct MimePart {
    QByteArray headers;
    QByteArray body;
};

TEST(MhtSaverTest, IsAMultipartRelatedMessageWhoseRootPartIsTheWebPage)
{
    const SavedDocumentFixture &saved = SavedDocumentFixture::instance();
    const QByteArray mht = saved.file(9);
    // The message headers end at the first blank line.
    const qsizetype headerEnd = mht.indexOf("\r\n\r\n");
    ASSERT_GT(headerEnd, 0);
    const QByteArray headers = mht.left(headerEnd);
    EXPECT_TRUE(headers.contains("MIME-Version: 1.0\r\n"));
    EXPECT_TRUE(headers.contains("Content-Type: multipart/related; type=\"text/html\";"));
    const qsizetype b = headers.indexOf("boundary=\"");
    ASSERT_GT(b, 0);
    // Skips the ten characters of boundary=" and takes everything up to the closing quote. The
    // delimiter line is that value after two hyphens.
    const QByteArray boundary = "--" + headers.mid(b + 10, headers.indexOf('"', b + 10) - b - 10);

    const QList<QByteArray> pieces = mht.split('\n');
    int boundaries = 0;
    bool closed = false;
    // Exactly one opening delimiter means the archive holds a single part, and the closing
    // delimiter with its trailing hyphens must also appear.
    for (const QByteArray &line : pieces) {
        if (line.trimmed() == boundary)
            ++boundaries;
        if (line.trimmed() == boundary + "--")
            closed = true;
    }
    EXPECT_EQ(boundaries, 1);
    EXPECT_TRUE(closed);

    // The part's headers start right after the first delimiter line and its CR LF.
    const qsizetype partStart = mht.indexOf(boundary + "\r\n") + boundary.size() + 2;
    const qsizetype partHeaderEnd = mht.indexOf("\r\n\r\n", partStart);
    const QByteArray partHeaders = mht.mid(partStart, partHeaderEnd - partStart);
    EXPECT_TRUE(partHeaders.contains("Content-Type: text/html; charset=\"utf-8\""));
    EXPECT_TRUE(partHeaders.contains("Content-Transfer-Encoding: base64"));
    EXPECT_TRUE(partHeaders.contains("Content-Location: file:///"));
    const qsizetype bodyEnd = mht.indexOf("\r\n" + boundary + "--", partHeaderEnd);
    // The base64 body runs from the blank line after the part headers to the CR LF before the
    // closing delimiter.
    const QByteArray encoded = mht.mid(partHeaderEnd + 4, bodyEnd - partHeaderEnd - 4);
    for (const QByteArray &line : encoded.split('\n'))
        EXPECT_LE(line.trimmed().size(), 76);
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray(encoded).replace("\r\n", ""),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(decoded);
    // Line breaks are removed before decoding, and any invalid base64 makes the decode fail. The
    // decoded page must equal the format-8 file byte for byte.
    EXPECT_EQ(*decoded, saved.file(8));
}

} // namespace
} // namespace calvenne::wordprocessor
