#include "MhtSaver.h"

#include "HtmlSaver.h"

#include <QFileInfo>
#include <QUrl>

namespace calvenne::wordprocessor {

namespace {

// A boundary that base64 text can never contain: base64 has no '-', '=' only
// at the end of the data, and no '_'.
constexpr char kBoundary[] = "----=_NextPart_000_Calvenne_Archive";

// An RFC 2047 encoded word, so that a non-ASCII title survives in a header.
QByteArray encodedWord(const QString &text)
{
    return "=?utf-8?B?" + text.toUtf8().toBase64() + "?=";
}

} // namespace

QByteArray MhtSaver::render(const DocumentTree &tree, const QString &fileName)
{
    const QFileInfo info(fileName);
    const QByteArray page = HtmlSaver::renderWebPage(tree, fileName);
    // The root part's own address: the page as it would be beside the
    // archive. Readers resolve relative references against it.
    const QString pagePath = info.absolutePath() + u'/' + info.completeBaseName() + ".htm";
    const QByteArray location = QUrl::fromLocalFile(pagePath).toEncoded();

    QByteArray out;
    out += "MIME-Version: 1.0\r\n";
    out += "Subject: " + encodedWord(info.completeBaseName()) + "\r\n";
    out += "Content-Type: multipart/related; type=\"text/html\";\r\n\tboundary=\"";
    out += kBoundary;
    out += "\"\r\n\r\nThis is a multi-part message in MIME format.\r\n\r\n--";
    out += kBoundary;
    out += "\r\nContent-Type: text/html; charset=\"utf-8\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Location: " + location + "\r\n\r\n";
    const QByteArray encoded = page.toBase64();
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out += encoded.mid(i, 76);
        out += "\r\n";
    }
    out += "\r\n--";
    out += kBoundary;
    out += "--\r\n";
    return out;
}

} // namespace calvenne::wordprocessor
