#include "AutomationError.h"
#include "PptReader.h"

#include <cstddef>
#include <cstdint>

// Any input must end in a deck or an AutomationError; everything else
// (a crash, a sanitizer report, another exception, a hang) is a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        calvenne::readPptDeck(bytes);
    } catch (const calvenne::AutomationError &) {
    }
    return 0;
}
