#pragma once

class QWidget;

namespace calvenne::window {

// Makes `window` see-through where it shows the colour key and translucent
// elsewhere: every pixel of exactly that colour is cut out of the window's
// shape (so the desktop beneath is seen and clicked there), and the rest is
// drawn at the opacity alpha / 255. The window paints its own background in
// the colour key: set through the palette, the colour would pass on to the
// frames of its text box and list, and cut holes there. A window with a
// translucent background (under a compositor) loses its fully transparent
// pixels from the shape as well.
// Throws std::out_of_range for an alpha outside 0..255.
void hideshow(QWidget &window, int alpha);

// Rebuilds the shape alone, after something in the window changed colour.
void applyColourKey(QWidget &window);

} // namespace calvenne::window
