#include "AutomationError.h"
#include "DrawSlides.h"
#include "PptxReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    calvenne::fuzzing::startGui(argc, argv);
    return 0;
}

// Any bytes must either read or raise AutomationError, and the deck's slides
// must draw or fail with one; anything else (a crash, a sanitizer report,
// another exception) is a bug.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        calvenne::fuzzing::drawSlides(calvenne::readPptxDeck(bytes));
    } catch (const calvenne::AutomationError &) {
    }
    return 0;
}
