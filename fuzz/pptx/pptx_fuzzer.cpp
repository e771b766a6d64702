// libFuzzer entry: any bytes must either read or raise AutomationError;
// anything else (a crash, a sanitizer report, another exception) is a bug.
#include "AutomationError.h"
#include "PptxReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    try {
        calvenne::readPptxDeck(bytes);
    } catch (const calvenne::AutomationError &) {
    }
    return 0;
}
