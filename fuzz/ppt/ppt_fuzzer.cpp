#include "AutomationError.h"
#include "DrawSlides.h"
#include "PptReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    calvenne::fuzzing::startGui(argc, argv);
    return 0;
}

// Any input must end in a deck or an AutomationError, and the deck's slides
// must draw or fail with one; everything else (a crash, a sanitizer report,
// another exception, a hang) is a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        calvenne::fuzzing::drawSlides(calvenne::ppt::readPptDeck(bytes));
    } catch (const calvenne::AutomationError &) {
    }
    return 0;
}
