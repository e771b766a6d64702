#pragma once

namespace calvenne::render {

// What a program that draws slides asks of Qt before it makes its
// QGuiApplication (Qt reads these settings from the environment).
//
// Qt keeps FreeType's glyphs in a cache of FreeType's own by default, and
// what comes out of it depends on what the thread drew before: the same
// slide's bullets moved by a fraction of a pixel after some other deck, or
// when another thread drew the slide before it. Qt's own glyph cache gives
// the same pixels whatever came before, so that is the one used.
//
// How it happens (Qt 6.4): a glyph bigger than 64 pixels is drawn as a path
// from FreeType's outline, and that outline is shifted by the sub-pixel
// offset at which the face last loaded a glyph. Without FreeType's cache,
// laying text out loads each of its glyphs again, at no offset, so the offset
// a path picks up comes from the same slide; with the cache, it is left over
// from whatever the thread drew last. Drawing bigger glyphs from Qt's cache
// instead (QT_MAX_CACHED_GLYPH_SIZE) is no way out: with FreeType's cache on,
// such glyphs come out blank. Going without FreeType's cache costs about 8%
// more processor time a slide.
void prepareSlideDrawing();

} // namespace calvenne::render
