#pragma once

#include "DocumentTree.h"

#include <QByteArray>
#include <QString>

namespace calvenne::wordprocessor {

enum class HtmlFlavour {
    // Web page (format 8): also carries the markup a word processor reads
    // back as a paged document (Word's section, header/footer and field
    // conventions).
    WordProcessor,
    // Filtered web page (format 10): HTML and CSS only.
    Filtered,
};

// UTF-8 HTML, written as well-formed XML so that any XML reader can check
// it. The document's fonts are CSS classes; the header and footer are shown
// at the top and bottom on screen and become the printed pages' header and
// footer through CSS page margin boxes.
class HtmlSaver {
public:
    static QByteArray render(const DocumentTree &tree, const QString &fileName,
                             HtmlFlavour flavour);
    static QByteArray renderWebPage(const DocumentTree &tree, const QString &fileName)
    {
        return render(tree, fileName, HtmlFlavour::WordProcessor);
    }
    static QByteArray renderFiltered(const DocumentTree &tree, const QString &fileName)
    {
        return render(tree, fileName, HtmlFlavour::Filtered);
    }
};

} // namespace calvenne::wordprocessor
