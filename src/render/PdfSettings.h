#pragma once

namespace calvenne::render {

// How PDF documents are made: archival (PDF/A-1b, as far as Qt's PDF
// writer makes it) or plain PDF.
struct PdfSettings {
    bool archival = false;
};

} // namespace calvenne::render
