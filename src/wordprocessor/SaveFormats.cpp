/*
 * Holds the fixed table of save formats, one row per object-model number with a display name and a
 * renderer. all() exposes the whole table, and find() scans it for a number, returning nullptr
 * when no row matches.
 */
#include "SaveFormats.h"

#include "DocSaver.h"
#include "HtmlSaver.h"
#include "MhtSaver.h"
#include "PlainTextSaver.h"
#include "RtfSaver.h"
#include "WordXmlSaver.h"

#include <array>

namespace calvenne::wordprocessor {

namespace {

constexpr std::array kFormats{
    SaveFormat{SaveFormats::kDefaultFormat, "Word 97-2003 document", &DocSaver::render},
    SaveFormat{2, "plain text", &PlainTextSaver::render},
    SaveFormat{6, "rich text (RTF)", &RtfSaver::render},
    SaveFormat{8, "web page", &HtmlSaver::renderWebPage},
    SaveFormat{9, "single-file web archive (MHT)", &MhtSaver::render},
    SaveFormat{10, "filtered web page", &HtmlSaver::renderFiltered},
    SaveFormat{11, "XML document (WordprocessingML 2003)", &WordXmlSaver::render},
};

} // namespace

std::span<const SaveFormat> SaveFormats::all()
{
    // The table has static storage, so this span and the pointers find returns stay valid for the
    // whole program.
    return kFormats;
}

const SaveFormat *SaveFormats::find(std::int16_t number)
{
    for (const SaveFormat &format : kFormats) {
        if (format.number == number)
            return &format;
    }
    return nullptr;
}

} // namespace calvenne::wordprocessor
