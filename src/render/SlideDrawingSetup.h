#pragma once

namespace calvenne {

// What a program that draws slides asks of Qt before it makes its
// QGuiApplication (Qt reads these settings from the environment).
//
// Qt keeps FreeType's glyphs in a cache of FreeType's own by default, and
// what comes out of it depends on what the thread drew before: the same
// slide's bullets moved by a fraction of a pixel after some other deck, or
// when another thread drew the slide before it. Qt's own glyph cache gives
// the same pixels whatever came before, so that is the one used.
void prepareSlideDrawing();

} // namespace calvenne
