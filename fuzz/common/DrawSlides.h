#pragma once

// What the reader fuzzers share: an application object for drawing, and
// drawing the first slides of a deck at a few pixels an inch.

#include "AutomationError.h"
#include "DeckModel.h"
#include "PictureCache.h"
#include "SlidePainter.h"

#include <QGuiApplication>

namespace calvenne::fuzzing {

// Drawing needs an application object (fonts); made once, on the offscreen
// platform, with the fuzzers' own small font set unless FONTCONFIG_FILE
// names another.
inline void startGui(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", CALVENNE_FUZZ_FONTS_CONF);
    static QGuiApplication app(*argc, *argv);
}

// Every slide drawn (the first few, small) must draw or fail with an
// AutomationError; anything else is a finding.
inline void drawSlides(const DeckModel &deck)
{
    constexpr int kSlidesDrawn = 16;
    constexpr int kDpi = 9;
    PictureCache pictures;
    for (int slide = 0; slide < int(deck.slides.size()) && slide < kSlidesDrawn; ++slide) {
        try {
            SlidePainter::render(deck, slide, kDpi, pictures);
        } catch (const AutomationError &) {
        }
    }
}

} // namespace calvenne::fuzzing
