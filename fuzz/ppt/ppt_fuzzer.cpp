#include "AutomationError.h"
#include "PictureCache.h"
#include "PptReader.h"
#include "SlidePainter.h"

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

// Any input must end in a deck or an AutomationError, and every slide of the
// deck (the first few, at a few pixels an inch) must draw or fail with an
// AutomationError; everything else (a crash, a sanitizer report, another
// exception, a hang) is a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr int kSlidesDrawn = 16;
    constexpr int kDpi = 9;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const calvenne::DeckModel deck = calvenne::readPptDeck(bytes);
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
