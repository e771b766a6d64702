// libFuzzer entry: any bytes must either read or raise AutomationError, and
// every slide read (the first few, at a few pixels an inch) must draw or
// fail with an AutomationError; anything else (a crash, a sanitizer report,
// another exception, a hang) is a bug.
#include "AutomationError.h"
#include "PictureCache.h"
#include "PptxReader.h"
#include "SlidePainter.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

// Drawing needs an application object (fonts); made once, on the offscreen
// platform.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr int kSlidesDrawn = 16;
    constexpr int kDpi = 9;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    try {
        const calvenne::DeckModel deck = calvenne::readPptxDeck(bytes);
        calvenne::PictureCache pictures;
        for (int slide = 0; slide < int(deck.slides.size()) && slide < kSlidesDrawn; ++slide) {
            try {
                calvenne::SlidePainter::render(deck, slide, kDpi, pictures);
            } catch (const calvenne::AutomationError &) {
            }
        }
    } catch (const calvenne::AutomationError &) {
    }
    return 0;
}
