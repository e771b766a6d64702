#include "PlainTextSaver.h"

#include <QStringEncoder>

namespace calvenne::wordprocessor {

QByteArray PlainTextSaver::render(const DocumentTree &tree, const QString &)
{
    QString text;
    const auto &paragraphs = tree.body.paragraphs;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        for (const InlineNode &node : paragraphs[i].inlines) {
            switch (node.kind) {
            case InlineKind::Text: text += node.text; break;
            case InlineKind::Tab: text += u'\t'; break;
            case InlineKind::LineBreak: text += u"\r\n"; break;
            case InlineKind::PageNumber: text += u'1'; break;
            }
        }
        // The final paragraph mark ends the document, not a line.
        if (i + 1 < paragraphs.size())
            text += u"\r\n";
    }
    // Characters the locale's encoding lacks become '?', as a text editor
    // saving in that encoding would write them.
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

} // namespace calvenne::wordprocessor
